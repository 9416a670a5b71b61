#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "comm/CCmdQueue.h"
#include "common/Locks.h"
#include "platform/Event.h"

namespace QuendrixAPI {

// The pushed records of all connections and extensions, in order of arrival. Nothing is dropped, because a record that
// is dropped may be a fill. Instead, once a connection has g_bounds.pushBytesOfALink waiting, the records that its
// receive thread reads next wait for room, so that it reads no further and TCP holds the front back. An item is some
// records, a NUL and the number of their connection.
class PushQueue {
 public:
  // What an item of several records may hold.
  static constexpr std::size_t kMaxRecordsSize = 8186;

  // Records from a front, separated by NULs. Each has its fields trimmed and its topic raised by 1000. Waits for room,
  // until `stop` is set: what has been read is queued all the same.
  void PushFromFront(int connection, std::string_view records, platform::Event& stop);
  // Records that are in their final form. Never waits.
  int Push(int connection, std::string records);

  // The records of the next item, each ended by a NUL.
  int Pop(int& connection, std::string& records, const WaitLimits& limits);

  // The bytes of the items of one connection that wait to be popped.
  std::size_t CountWaitingBytes(int connection) const;

 private:
  void WaitForRoom(int connection, platform::Event& stop);
  void Count(int connection, std::size_t bytes, bool isPushed);

  CCmdQueue m_items{"推送队列"};
  mutable Mutex m_countLock;
  std::unordered_map<int, std::size_t> m_waitingBytes;  // guarded by m_countLock; by connection
  // Set after a pop, once a push has found no room.
  platform::Event m_mayHaveRoom;
};

}  // namespace QuendrixAPI
