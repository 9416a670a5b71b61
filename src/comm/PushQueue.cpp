/*
 * Turns pushed records into items on one shared queue and takes them off again. The number of the
 * connection travels in the last four bytes of an item, so the queue's own tag stays 0. A byte
 * count per connection goes up before an item is queued and down after it is popped, and that
 * count decides when the thread that reads from a front must wait.
 */
#include "comm/PushQueue.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "comm/ErrorCodes.h"
#include "comm/RecordFields.h"
#include "common/Bounds.h"
#include "common/LittleEndian.h"
#include "common/Numbers.h"
#include "common/Strings.h"
#include "common/Topics.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kNumberSize = sizeof(std::int32_t);
constexpr std::size_t kTrailerSize = 1 + kNumberSize;
constexpr long long kTopicOffset = 1000;

// Not through CSList, which would cut a long field.
void AppendRewritten(std::string& records, std::string_view record) {
  // A field as long as all that was unread had no bar behind it and is the last. "a|b|" gives "a",
  // "b" and an empty field, so its closing bar is kept.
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

}  // namespace

void PushQueue::PushFromFront(int connection, std::string_view records, platform::Event& stop) {
  WaitForRoom(connection, stop);
  std::string item;
  item.reserve(records.size() + 1 + kTrailerSize);
  while (!records.empty()) {
    const std::string_view record = TakePiece(records, '\0');
    if (record.empty()) continue;
    const std::size_t start = item.size();
    AppendRewritten(item, record);
    // A record that no longer fits begins the next item. One that is too long by itself travels whole.
    if (item.size() > kMaxRecordsSize && start > 0) {
      Push(connection, item.substr(0, start));
      item.erase(0, start);
    }
  }
  Push(connection, std::move(item));
}

int PushQueue::Push(int connection, std::string records) {
  records.append(kTrailerSize, '\0');
  StoreLittleEndian<std::int32_t>(&records[records.size() - kNumberSize], connection);
  // Counted before the item can be popped. The other way round, a quick pop would lower a count
  // not yet raised, and the bytes would stay counted.
  Count(connection, records.size(), true);
  return m_items.Push(0, std::move(records));
}

std::size_t PushQueue::CountWaitingBytes(int connection) const {
  const MutexLock lock(m_countLock);
  const auto found = m_waitingBytes.find(connection);
  return found != m_waitingBytes.end() ? found->second : 0;
}

void PushQueue::WaitForRoom(int connection, platform::Event& stop) {
  while (!stop.IsSet()) {
    {
      const MutexLock lock(m_countLock);
      const auto found = m_waitingBytes.find(connection);
      if (found == m_waitingBytes.end() || found->second < g_bounds.pushBytesOfALink) return;
      // Reset under the lock of the check: a pop that lowers the count later sets the event again,
      // so its wake-up is not lost.
      m_mayHaveRoom.Reset();
    }
    platform::WaitAny({&stop, &m_mayHaveRoom}, platform::kForever);
  }
}

void PushQueue::Count(int connection, std::size_t bytes, bool isPushed) {
  {
    const MutexLock lock(m_countLock);
    std::size_t& waiting = m_waitingBytes[connection];
    // The count is unsigned, so the subtraction stops at 0 instead of wrapping.
    waiting = isPushed ? waiting + bytes : waiting - std::min(waiting, bytes);
    if (waiting == 0) m_waitingBytes.erase(connection);
  }
  if (!isPushed) m_mayHaveRoom.Set();
}

int PushQueue::Pop(int& connection, std::string& records, const WaitLimits& limits) {
  int tag = 0;
  connection = 0;
  const int result = m_items.Pop(tag, records, limits);
  if (result != kSuccess) {
    records.clear();
    return result;
  }
  connection = LoadLittleEndian<std::int32_t>(&records[records.size() - kNumberSize]);
  Count(connection, records.size(), false);
  records.resize(records.size() - kTrailerSize);
  // Push may bring "a" without its NUL, while PushFromFront has ended each record already.
  if (!records.empty() && records.back() != '\0') records += '\0';
  return kSuccess;
}

}  // namespace QuendrixAPI
