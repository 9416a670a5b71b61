#pragma once

#include <cstdint>
#include <map>

#include "common/Locks.h"

namespace QuendrixAPI {

// The numbers of the private records that a login has handed to the client above the stream's position, which only
// moves while the records follow on in turn. A record past a break in the numbering is the client's but moves no
// position, so without these a repeat of it would come again, and a record that fills the break would look old if the
// position followed the highest number. Kept as runs of numbers, so a stream that goes on past one break costs one
// entry. Any thread may call it.
class DeliveredNumbers {
 public:
  // Notes `number`, and says whether it is new: false when the login has handed it on already.
  bool Add(int number);
  bool Has(int number);
  // Forgets the numbers up to `position`, which the position says are had.
  void Below(int position);
  void Clear();

 private:
  Mutex m_lock;
  std::map<int, int> m_runs;  // m_lock; first number to last number of each run
};

}  // namespace QuendrixAPI
