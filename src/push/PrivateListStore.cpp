#include "push/PrivateListStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/LittleEndian.h"
#include "common/Strings.h"
#include "log/Log.h"
#include "push/PushEngineImp.h"

namespace QuendrixAPI {
namespace {

constexpr const char* kFileName = "qdrix_privatelist.dat";
constexpr std::size_t kHeaderSize = 9;
constexpr std::size_t kKeySize = 36;
constexpr std::size_t kTopicAndNumberSize = 20;  // the start of a key
constexpr std::size_t kEntrySize = kKeySize + 4;
constexpr std::size_t kEntriesPerRead = 1024;

struct PrivateListRecord {
  std::string key;
  int sequence;
};

// The file's first entry names the broker whose day it holds. No key of a record begins with a letter.
constexpr std::string_view kBrokerMarkHead = "broker ";

std::string BrokerMark(std::string_view broker) {
  std::string mark(kBrokerMarkHead);
  mark += broker.substr(0, kKeySize - 1 - mark.size());
  mark.resize(kEntrySize, '\0');
  return mark;
}

PrivateListRecord MakePrivateListRecord(const PushRecord& record) {
  const OrderKeyFields& at = *OrderKeyFieldsOf(record.topic);
  const int number = record.topic == kTopicTrade ? trade_field::kLocalTradeNo : at.localNumber;
  std::string key = std::to_string(record.topic);
  key += FormatKey(record, number, kKeySize - 1 - key.size());
  return {std::move(key), record.fields.Int(at.sequence)};
}

bool IsNumberedTrade(const PushRecord& record) {
  return record.topic == kTopicTrade && !Trimmed(record.fields.Text(trade_field::kTradeNo)).empty();
}

// Without the business unit, which a snapshot lacks when its order was not in the cache.
std::string IdentityOf(const PushRecord& trade) {
  const CSList& fields = trade.fields;
  return Concat({fields.Text(trade_field::kExchange), "|", std::to_string(fields.Int(trade_field::kLocalOrderNo)), "|",
                 fields.Text(trade_field::kInstrument), "|", Trimmed(fields.Text(trade_field::kTradeNo))});
}

}  // namespace

bool PrivateListStore::Open(const std::string& directory, const StreamIdentity& stream) {
  std::string header(std::string_view(stream.clockTradingDay).substr(0, kHeaderSize - 1));
  header.resize(kHeaderSize, '\0');
  header += BrokerMark(stream.broker);
  const std::string path = directory + kFileName;

  const std::optional<std::string> whyAfresh = Resume(path, header);
  if (!whyAfresh) return true;
  LogFreshStart(stream, *whyAfresh);
  m_held.clear();
  m_keysOfEarlierLogins.clear();
  if (m_file.Open(path, platform::File::Mode::kCreateOrTruncate) && m_file.Append(header)) return true;
  m_file.Close();
  WriteLogAt("Cannot create " + path);
  return false;
}

std::optional<std::string> PrivateListStore::Resume(const std::string& path, std::string_view header) {
  if (!m_file.Open(path, platform::File::Mode::kOpenExisting)) {
    return WhyNotOpened(kFileName, path);
  }
  std::array<char, kHeaderSize + kEntrySize> stored{};
  const std::optional<std::size_t> count = m_file.ReadAt(0, stored);
  if (!count) return Concat({kFileName, " cannot be read"});
  if (*count < kHeaderSize) return Concat({kFileName, " is torn"});
  const std::string_view day(stored.data(), strnlen(stored.data(), kHeaderSize));
  if (std::string_view(stored.data(), kHeaderSize) != header.substr(0, kHeaderSize)) {
    return Concat({kFileName, " is of trading day ", day});
  }
  const char* mark = &stored[kHeaderSize];
  if (*count == stored.size() && std::string_view(mark, kEntrySize) == header.substr(kHeaderSize)) {
    if (!Load(stored.size())) return Concat({kFileName, " cannot be read"});
    return std::nullopt;
  }
  const std::string_view key(mark, strnlen(mark, kKeySize));
  if (!key.starts_with(kBrokerMarkHead)) return Concat({kFileName, " names no broker"});
  if (*count < stored.size()) return Concat({kFileName, " is torn"});
  return Concat({kFileName, " is of broker ", key.substr(kBrokerMarkHead.size())});
}

bool PrivateListStore::Load(std::uint64_t offset) {
  std::vector<char> buffer(kEntriesPerRead * kEntrySize);
  for (;;) {
    const std::optional<std::size_t> count = m_file.ReadAt(offset, buffer);
    if (!count) return false;
    // A torn last entry would shift every later one.
    if (*count < kEntrySize) return *count == 0 || m_file.Truncate(offset);

    for (std::size_t start = 0; start + kEntrySize <= *count; start += kEntrySize, offset += kEntrySize) {
      const char* entry = &buffer[start];
      Held& held = m_held[*m_keysOfEarlierLogins.emplace(entry, strnlen(entry, kKeySize - 1)).first];
      held.highest = std::max<long long>(held.highest, LoadLittleEndian<std::int32_t>(entry + kKeySize));
      held.highestUnnumbered = held.highest;
    }
  }
}

bool PrivateListStore::Filter(const PushRecord& record, bool isOwed) {
  if (m_resumeType < kResumeFromStart || m_resumeType > kResumeFromLogin) return false;
  if (IsTradeRecordedUnderOtherKey(record) && !IsWantedAgain(record)) return false;

  const PrivateListRecord entry = MakePrivateListRecord(record);
  Held& held = m_held[entry.key];
  bool isWanted = false;
  if (IsNumberedTrade(record)) {
    isWanted = !HasDelivered(record) && (entry.sequence > held.highestUnnumbered || IsWantedAgain(record));
    if (isWanted) m_deliveredTrades.emplace(IdentityOf(record), record.fields.Text(trade_field::kBusinessUnit));
  } else {
    isWanted = isOwed || entry.sequence > held.highest || IsWantedAgain(record);
    held.highestUnnumbered = std::max<long long>(held.highestUnnumbered, entry.sequence);
  }

  if (isWanted && Deliver(m_session, record.text)) m_unwritten.emplace_back();
  Record(entry.key, entry.sequence, held);
  return isWanted;
}

bool PrivateListStore::Holds(const PushRecord& record) const {
  return m_held.contains(MakePrivateListRecord(record).key);
}

bool PrivateListStore::HasDelivered(const PushRecord& trade) const {
  const std::string_view unit = trade.fields.Text(trade_field::kBusinessUnit);
  const auto [first, last] = m_deliveredTrades.equal_range(IdentityOf(trade));
  return std::any_of(first, last, [unit](const auto& delivered) {
    return delivered.second == unit || IsBlankString(delivered.second) || IsBlankString(unit);
  });
}

// A key ends with the business unit, which a snapshot lacks when its order was not in the cache.
bool PrivateListStore::IsTradeRecordedUnderOtherKey(const PushRecord& trade) const {
  if (trade.topic != kTopicTrade || !trade.IsSnapshot()) return false;
  const std::string withoutUnit = MakePrivateListRecord(trade).key.substr(
      0, kTopicAndNumberSize + trade.fields.Text(trade_field::kExchange).size());
  if (!trade.fields.IsBlank(trade_field::kBusinessUnit)) return m_keysOfEarlierLogins.contains(withoutUnit + " ");
  const auto next = m_keysOfEarlierLogins.lower_bound(withoutUnit);
  return next != m_keysOfEarlierLogins.end() && next->starts_with(withoutUnit);
}

bool PrivateListStore::IsWantedAgain(const PushRecord& record) const {
  if (!record.IsSnapshot()) return false;
  return m_resumeType == kResumeFromStart ||
         (m_resumeType == kResumeFromLastReceived && record.fields.Text(push_field::kSequenceList) == kRepeatMark);
}

void PrivateListStore::Record(const std::string& key, int sequence, Held& held) {
  if (sequence <= held.highest) return;
  held.highest = sequence;

  std::array<char, kEntrySize> entry{};
  key.copy(entry.data(), kKeySize - 1);
  StoreLittleEndian<std::int32_t>(&entry[kKeySize], sequence);
  if (m_unwritten.empty()) return Write({entry.data(), entry.size()});
  m_unwritten.back().append(entry.data(), entry.size());
}

void PrivateListStore::WriteOldestQueued() {
  if (m_unwritten.empty()) return;
  Write(m_unwritten.front());
  m_unwritten.pop_front();
}

void PrivateListStore::Write(std::string_view entries) {
  if (m_file.IsOpen() && !entries.empty() && !m_file.Append(entries)) WriteLogAt("Cannot write to the private list");
}

}  // namespace QuendrixAPI
