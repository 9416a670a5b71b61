#include "comm/PushQueue.h"

#include <cstdint>
#include <utility>

#include "comm/ErrorCodes.h"
#include "comm/RecordFields.h"
#include "common/Numbers.h"
#include "common/Strings.h"
#include "common/Topics.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kNumberSize = 4;
constexpr std::size_t kTrailerSize = 1 + kNumberSize;
constexpr std::size_t kMaxRecordsSize = 8186;
constexpr long long kTopicOffset = 1000;

// Not through CSList, which would cut a long field.
void AppendRewritten(std::string& records, std::string_view record) {
  for (int index = 0;; ++index) {
    const std::size_t unread = record.size();
    const std::string_view field = TakePiece(record, '|');
    if (index == push_field::kTopic) {
      AppendInt(records, ToInt(Trimmed(field)) + kTopicOffset);
    } else {
      records += Trimmed(field);
    }
    if (field.size() == unread) break;
    records += '|';
  }
  records += '\0';
}

int ReadConnectionNumber(std::string_view bytes) {
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < kNumberSize; ++i) number |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
  return static_cast<int>(number);
}

}  // namespace

void PushQueue::PushFromFront(int connection, std::string_view records) {
  std::string item;
  item.reserve(records.size() + 1 + kTrailerSize);
  while (!records.empty()) {
    const std::string_view record = TakePiece(records, '\0');
    if (record.empty()) continue;
    const std::size_t start = item.size();
    AppendRewritten(item, record);
    // A record that no longer fits begins the next item. One that is too long by itself travels whole.
    if (item.size() > kMaxRecordsSize && start > 0) {
      PushRecords(connection, item.substr(0, start));
      item.erase(0, start);
    }
  }
  PushRecords(connection, std::move(item));
}

int PushQueue::PushLocal(int connection, std::string_view records) {
  return PushRecords(connection, std::string(records));
}

int PushQueue::PushItem(std::string item) { return m_items.Push(0, std::move(item)); }

int PushQueue::PushRecords(int connection, std::string records) {
  records += '\0';
  for (std::size_t i = 0; i < kNumberSize; ++i) records += static_cast<char>(connection >> 8 * i);
  return PushItem(std::move(records));
}

int PushQueue::Pop(int& connection, std::string& records, const WaitLimits& limits) {
  int tag = 0;
  connection = 0;
  const int result = m_items.Pop(tag, records, limits);
  if (result != kSuccess || records.size() < kTrailerSize) {
    records.clear();
    return result;
  }
  connection = ReadConnectionNumber(std::string_view(records).substr(records.size() - kNumberSize));
  records.resize(records.size() - kTrailerSize);
  if (!records.empty() && records.back() != '\0') records += '\0';
  return kSuccess;
}

}  // namespace QuendrixAPI
