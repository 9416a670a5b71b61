#include "push/PrivateListStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/CodeTables.h"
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
constexpr std::size_t kNumberSize = 15;
constexpr std::size_t kEntrySize = kKeySize + 4;
constexpr std::size_t kEntriesPerRead = 1024;

struct PrivateListRecord {
  std::string key;
  int sequence;
};

// The file's first entry names the broker and the user whose day it holds: "broker B", a NUL, "user U" and a NUL, in
// the place of a key. The longest broker (10 characters) and the longest user that can log in fill its 36 bytes: 12
// characters, as the login identity keeps no more, and the requests after the login text of a longer user do not
// match the customer of the link, so its login fails before its streams are opened. No key of a record begins with a
// letter. A file written before the user was named holds zeros after the broker: it names no user.
constexpr std::string_view kBrokerMarkHead = "broker ";
constexpr std::string_view kUserMarkHead = "user ";

struct OwnerMark {
  std::string bytes;  // a whole entry
  bool fits;
};

OwnerMark MarkOf(const StreamIdentity& stream) {
  std::string mark = Concat({kBrokerMarkHead, stream.broker, std::string(1, '\0'), kUserMarkHead, stream.user});
  const bool fits = mark.size() < kKeySize;
  mark.resize(kKeySize - 1);
  mark.resize(kEntrySize, '\0');
  return {std::move(mark), fits};
}

// The broker's and the user's part of a mark.
std::pair<std::string_view, std::string_view> ReadMark(std::string_view mark) {
  std::string_view key = mark.substr(0, kKeySize);
  const std::string_view broker = TakeNulEnded(key);
  return {broker, TakeNulEnded(key)};
}

using Entry = std::array<char, kEntrySize>;

Entry EntryOf(std::string_view key, int number) {
  Entry entry{};
  key.copy(entry.data(), kKeySize - 1);
  StoreLittleEndian<std::int32_t>(&entry[kKeySize], number);
  return entry;
}

std::string_view KeyOf(const char* entry) { return {entry, strnlen(entry, kKeySize - 1)}; }

int NumberOf(const char* entry) { return LoadLittleEndian<std::int32_t>(entry + kKeySize); }

// A key that MakePrivateListRecord could have made: a topic with an order key, then the zero-padded number.
bool IsRecordKey(std::string_view key) {
  if (key.size() < kTopicAndNumberSize) return false;
  int topic = 0;
  const std::string_view topicDigits = key.substr(0, kTopicAndNumberSize - kNumberSize);
  for (const char digit : topicDigits) {
    if (!IsDigit(digit)) return false;
    topic = topic * 10 + (digit - '0');
  }
  const std::string_view number = key.substr(topicDigits.size(), kNumberSize);
  return OrderKeyFieldsOf(topic) != nullptr && number.find_first_not_of("-0123456789") == std::string_view::npos;
}

int NumberFieldOf(const PushRecord& record) {
  return record.topic == kTopicTrade ? trade_field::kLocalTradeNo : OrderKeyFieldsOf(record.topic)->localNumber;
}

// The key of the record's entry, as if it had this topic.
std::string KeyAs(int topic, const PushRecord& record) {
  std::string key = std::to_string(topic);
  key += FormatKey(record, NumberFieldOf(record), kKeySize - 1 - key.size());
  return key;
}

PrivateListRecord MakePrivateListRecord(const PushRecord& record) {
  return {KeyAs(record.topic, record), record.fields.Int(OrderKeyFieldsOf(record.topic)->sequence)};
}

bool IsOrderTopic(int topic) {
  return topic == kTopicOrder || topic == kTopicOrderChange || topic == kTopicCombOrder ||
         topic == kTopicCombOrderChange;
}

// An order and its changes name the order by the same fields.
int OtherKindOf(int orderTopic) {
  switch (orderTopic) {
    case kTopicOrder:
      return kTopicOrderChange;
    case kTopicOrderChange:
      return kTopicOrder;
    case kTopicCombOrder:
      return kTopicCombOrderChange;
    default:
      return kTopicCombOrder;
  }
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

UnkeptStream PrivateListStore::Open(const std::string& directory, const StreamIdentity& stream) {
  std::string header(std::string_view(stream.clockTradingDay).substr(0, kHeaderSize - 1));
  header.resize(kHeaderSize, '\0');
  const OwnerMark mark = MarkOf(stream);
  header += mark.bytes;
  const std::string path = directory + kFileName;

  const std::optional<std::string> whyAfresh =
      mark.fits ? Resume(path, header) : Concat({kFileName, " has no room for the broker and the user"});
  if (!whyAfresh) return std::nullopt;
  LogFreshStart(stream, *whyAfresh);
  m_held.clear();
  m_keysOfEarlierLogins.clear();
  if (!m_file.Open(path, platform::File::Mode::kCreateOrTruncate)) {
    return LogUnusableStreamFiles(directory, WhyNotMade(kFileName, m_file));
  }
  if (m_file.Append(header)) return std::nullopt;
  m_file.Close();
  return LogUnusableStreamFiles(directory, Concat({kFileName, " cannot be written"}));
}

std::optional<std::string> PrivateListStore::Resume(const std::string& path, std::string_view header) {
  if (!m_file.Open(path, platform::File::Mode::kOpenExisting)) {
    return WhyNotOpened(kFileName, m_file);
  }
  std::array<char, kHeaderSize + kEntrySize> stored{};
  const std::optional<std::size_t> count = m_file.ReadAt(0, stored);
  if (!count) return Concat({kFileName, " cannot be read"});
  if (*count < kHeaderSize) return Concat({kFileName, " is torn"});
  const std::string_view day(stored.data(), strnlen(stored.data(), kHeaderSize));
  if (std::string_view(stored.data(), kHeaderSize) != header.substr(0, kHeaderSize)) {
    return Concat({kFileName, " is of trading day ", day});
  }
  const std::string_view mark(&stored[kHeaderSize], kEntrySize);
  if (*count == stored.size() && mark == header.substr(kHeaderSize)) {
    if (!Load(stored.size())) return Concat({kFileName, " cannot be read"});
    return std::nullopt;
  }
  const auto [broker, user] = ReadMark(mark);
  const auto [ourBroker, ourUser] = ReadMark(header.substr(kHeaderSize));
  if (!broker.starts_with(kBrokerMarkHead)) return Concat({kFileName, " names no broker"});
  if (*count < stored.size()) return Concat({kFileName, " is torn"});
  if (broker != ourBroker) return Concat({kFileName, " is of broker ", broker.substr(kBrokerMarkHead.size())});
  if (!user.starts_with(kUserMarkHead)) return Concat({kFileName, " names no user"});
  if (user != ourUser) return Concat({kFileName, " is of user ", user.substr(kUserMarkHead.size())});
  return Concat({kFileName, " has a damaged mark"});
}

void PrivateListStore::AddHad(const HadNumbers& had) {
  std::string entries;
  for (const auto& [key, number] : had) {
    Held& held = m_held[*m_keysOfEarlierLogins.emplace(key).first];
    if (held.highest >= number) continue;
    held.highest = number;
    held.highestUnnumbered = held.highest;
    const Entry entry = EntryOf(key, number);
    entries.append(entry.data(), entry.size());
  }
  // The disk may have room again, and the file then spares the next start those records.
  Write(entries);
}

bool PrivateListStore::HoldFromEarlierLogin(const char* entry) {
  const std::string_view key = KeyOf(entry);
  if (!IsRecordKey(key)) return false;
  Held& held = m_held[*m_keysOfEarlierLogins.emplace(key).first];
  held.highest = std::max<long long>(held.highest, NumberOf(entry));
  held.highestUnnumbered = held.highest;
  return true;
}

// An entry that no record makes is passed over: an empty key among them, which is what a host crash leaves as a tail
// of zeros. Those after the last entry of a record are cut off with a torn last entry, so that new entries follow the
// real ones and the next login reads no more than the file's real entries and the damage between them.
bool PrivateListStore::Load(std::uint64_t offset) {
  std::vector<char> buffer(kEntriesPerRead * kEntrySize);
  std::uint64_t realEnd = offset;
  std::uint64_t passedOver = 0;
  for (;;) {
    const std::optional<std::size_t> count = m_file.ReadAt(offset, buffer);
    if (!count) return false;
    if (*count < kEntrySize) break;

    for (std::size_t start = 0; start + kEntrySize <= *count; start += kEntrySize, offset += kEntrySize) {
      if (!HoldFromEarlierLogin(&buffer[start])) {
        ++passedOver;
        continue;
      }
      realEnd = offset + kEntrySize;
    }
  }
  if (passedOver != 0) {
    WriteLogAt(Concat({kFileName, " holds ", std::to_string(passedOver), " entries that no record makes"}));
  }
  return m_file.Size() == realEnd || m_file.Truncate(realEnd);
}

bool PrivateListStore::Filter(const PushRecord& record, bool isOwed) {
  if (m_resumeType < kResumeFromStart || m_resumeType > kResumeFromLogin) return false;
  if (IsTradeRecordedUnderOtherKey(record) && !IsWantedAgain(record)) {
    NoteRepeat(record);
    return false;
  }

  const PrivateListRecord entry = MakePrivateListRecord(record);
  Held& held = m_held[entry.key];
  bool isWanted = false;
  if (IsNumberedTrade(record)) {
    isWanted = !HasDelivered(record) && (entry.sequence > held.highestUnnumbered || IsWantedAgain(record));
    if (isWanted) m_deliveredTrades.emplace(IdentityOf(record), record.fields.Text(trade_field::kBusinessUnit));
  } else {
    isWanted = IsWantedAgain(record) || ((isOwed || entry.sequence > held.highest) && !HasHadEndAsOtherKind(record));
    held.highestUnnumbered = std::max<long long>(held.highestUnnumbered, entry.sequence);
  }

  if (!isWanted) NoteRepeat(record);
  if (isWanted && Deliver(m_session, record.text)) m_unwritten.emplace_back();
  Record(entry.key, entry.sequence, held);
  return isWanted;
}

void PrivateListStore::Keep(const PushRecord& record) {
  const PrivateListRecord entry = MakePrivateListRecord(record);
  Held& held = m_held[entry.key];
  held.highestUnnumbered = std::max<long long>(held.highestUnnumbered, entry.sequence);
  Record(entry.key, entry.sequence, held);
}

void PrivateListStore::NoteRepeat(const PushRecord& record) {
  // The library's own records, and the loads' rows, are the day so far: a login that resumes gets many that the
  // client has had, and none of them is the server's repeat.
  if (!record.IsFromServer()) return;
  const int sequenceField = OrderKeyFieldsOf(record.topic)->sequence;
  m_dropped.Note(Concat({"topic ", std::to_string(record.topic), ", number ",
                         std::to_string(record.fields.Int(NumberFieldOf(record))), ", sequence ",
                         std::to_string(record.fields.Int(sequenceField))}));
}

bool PrivateListStore::Holds(const PushRecord& record) const {
  return m_held.contains(MakePrivateListRecord(record).key);
}

bool PrivateListStore::HasHadOrder(const PushRecord& order) const {
  return std::ranges::any_of(std::array{order.topic, OtherKindOf(order.topic)}, [&](int topic) {
    const auto held = m_held.find(KeyAs(topic, order));
    return held != m_held.end() && held->second.highest != kNone;
  });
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

// The end of an order comes as an order record or as a change, whichever way it is told: the server tells a cancel by
// a change, while the order load and a resynchronisation tell the same state by an order record. A record numbered 0
// does not say where it stands among the order's records, so it is left to the other rules.
bool PrivateListStore::HasHadEndAsOtherKind(const PushRecord& order) const {
  if (!IsOrderTopic(order.topic) || IsRefusedChange(order)) return false;
  const OrderLayout& at = OrderLayoutOf(order.topic);
  const int sequence = order.fields.Int(at.sequence);
  if (sequence <= 0 || !IsFinishedStatus(order.fields.Code(at.status))) return false;
  const auto held = m_held.find(KeyAs(OtherKindOf(order.topic), order));
  return held != m_held.end() && held->second.highest >= sequence;
}

bool PrivateListStore::IsWantedAgain(const PushRecord& record) const {
  if (!record.IsSnapshot()) return false;
  return m_resumeType == kResumeFromStart ||
         (m_resumeType == kResumeFromLastReceived && record.fields.Text(push_field::kSequenceList) == kRepeatMark);
}

void PrivateListStore::Record(const std::string& key, int sequence, Held& held) {
  if (sequence <= held.highest) return;
  held.highest = sequence;

  const Entry entry = EntryOf(key, sequence);
  if (m_unwritten.empty()) return Write({entry.data(), entry.size()});
  m_unwritten.back().append(entry.data(), entry.size());
}

void PrivateListStore::WriteOldestQueued() {
  if (m_unwritten.empty()) return;
  Write(m_unwritten.front());
  m_unwritten.pop_front();
}

// A full disk fails every write until it has room again, so the log tells of the first of a run of failures.
void PrivateListStore::Write(std::string_view entries) {
  if (entries.empty()) return;
  if (m_file.IsOpen() && m_file.Append(entries)) {
    m_isWriteFailing = false;
    return;
  }
  for (std::size_t start = 0; start + kEntrySize <= entries.size(); start += kEntrySize) {
    const char* entry = &entries[start];
    int& highest = m_notInFile.try_emplace(std::string(KeyOf(entry)), NumberOf(entry)).first->second;
    highest = std::max(highest, NumberOf(entry));
  }
  if (m_file.IsOpen() && !std::exchange(m_isWriteFailing, true)) WriteLogAt("Cannot write to the private list");
}

}  // namespace QuendrixAPI
