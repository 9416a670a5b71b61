#pragma once

#include <string>
#include <string_view>

#include "common/Locks.h"

namespace QuendrixAPI {

// Tells the log of the pushed records that a login drops as ones that the client has had already, so that a user can
// see why a record did not come: the first at once, and how many with the first again when the login ends. Any thread
// may call it.
class DroppedRepeats {
 public:
  DroppedRepeats() = default;
  ~DroppedRepeats() { EndLogin(); }
  DroppedRepeats(const DroppedRepeats&) = delete;
  DroppedRepeats& operator=(const DroppedRepeats&) = delete;

  // `record` names the dropped record, as in "topic 16002, number 1001, sequence 2".
  void Note(std::string_view record);
  // Counts afresh from here.
  void EndLogin();

 private:
  Mutex m_lock;
  long long m_count = 0;  // m_lock
  std::string m_first;    // m_lock
};

}  // namespace QuendrixAPI
