#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "comm/CCmdQueue.h"

namespace QuendrixAPI {

// The pushed records of all connections and extensions, in order of arrival. It grows as far as it has to, because a
// record that is dropped may be a fill. An item is some records, a NUL and the number of their connection.
class PushQueue {
 public:
  // What an item of several records may hold.
  static constexpr std::size_t kMaxRecordsSize = 8186;

  // Records from a front, separated by NULs. Each has its fields trimmed and its topic raised by 1000.
  void PushFromFront(int connection, std::string_view records);
  // Records that are in their final form.
  int Push(int connection, std::string records);

  // The records of the next item, each ended by a NUL.
  int Pop(int& connection, std::string& records, const WaitLimits& limits);

 private:
  CCmdQueue m_items{"推送队列"};
};

}  // namespace QuendrixAPI
