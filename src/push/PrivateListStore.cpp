#include "push/PrivateListStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/LittleEndian.h"
#include "log/Log.h"
#include "push/PushEngineImp.h"

namespace QuendrixAPI {
namespace {

constexpr const char* kFileName = "qdrix_privatelist.dat";
constexpr std::size_t kHeaderSize = 9;
constexpr std::size_t kKeySize = 36;
constexpr std::size_t kEntrySize = kKeySize + 4;
constexpr std::size_t kEntriesPerRead = 1024;

struct PrivateListRecord {
  std::string key;
  int sequence;
};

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

bool PrivateListStore::Open(const std::string& directory, std::string_view tradingDay) {
  std::string header(tradingDay.substr(0, kHeaderSize - 1));
  header.resize(kHeaderSize, '\0');
  const std::string path = directory + kFileName;

  if (m_file.Open(path, platform::File::Mode::kOpenExisting) && Load(header)) return true;
  if (m_file.Open(path, platform::File::Mode::kCreateOrTruncate) && m_file.Append(header)) return true;
  m_file.Close();
  WriteLogAt("Cannot create " + path);
  return false;
}

bool PrivateListStore::Load(std::string_view header) {
  std::array<char, kHeaderSize> stored{};
  if (m_file.ReadAt(0, stored) != kHeaderSize || std::string_view(stored.data(), kHeaderSize) != header) return false;

  std::vector<char> buffer(kEntriesPerRead * kEntrySize);
  for (std::uint64_t offset = kHeaderSize;;) {
    const std::optional<std::size_t> count = m_file.ReadAt(offset, buffer);
    if (!count) return false;
    // A torn last entry would shift every later one.
    if (*count < kEntrySize) return *count == 0 || m_file.Truncate(offset);

    for (std::size_t start = 0; start + kEntrySize <= *count; start += kEntrySize, offset += kEntrySize) {
      const char* entry = &buffer[start];
      Held& held = m_held[std::string(entry, strnlen(entry, kKeySize - 1))];
      held.highest = std::max<long long>(held.highest, LoadLittleEndian<std::int32_t>(entry + kKeySize));
      held.highestUnnumbered = held.highest;
    }
  }
}

bool PrivateListStore::Filter(const PushRecord& record) {
  if (m_resumeType < kResumeFromStart || m_resumeType > kResumeFromLogin) return false;

  const PrivateListRecord entry = MakePrivateListRecord(record);
  Held& held = m_held[entry.key];
  bool isWanted = false;
  if (IsNumberedTrade(record)) {
    isWanted = !HasDelivered(record) && (entry.sequence > held.highestUnnumbered || IsWantedAgain(record));
    if (isWanted) m_deliveredTrades.emplace(IdentityOf(record), record.fields.Text(trade_field::kBusinessUnit));
  } else {
    isWanted = entry.sequence > held.highest || IsWantedAgain(record);
    held.highestUnnumbered = std::max<long long>(held.highestUnnumbered, entry.sequence);
  }

  if (isWanted) Deliver(m_session, record.text);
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

bool PrivateListStore::IsWantedAgain(const PushRecord& record) const {
  if (!record.IsSnapshot()) return false;
  return m_resumeType == kResumeFromStart ||
         (m_resumeType == kResumeFromLastReceived && record.fields.Text(push_field::kSequenceList) == kRepeatMark);
}

void PrivateListStore::Record(const std::string& key, int sequence, Held& held) {
  if (sequence <= held.highest) return;
  held.highest = sequence;
  if (!m_file.IsOpen()) return;

  std::array<char, kEntrySize> entry{};
  key.copy(entry.data(), kKeySize - 1);
  StoreLittleEndian<std::int32_t>(&entry[kKeySize], sequence);
  if (!m_file.Append({entry.data(), entry.size()})) WriteLogAt("Cannot record " + key);
}

}  // namespace QuendrixAPI
