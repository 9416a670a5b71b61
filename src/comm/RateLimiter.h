#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <vector>

#include "common/Locks.h"

namespace QuendrixAPI {

// Lets at most a number of requests pass in any window of time. Each request takes the place of the one that many
// requests before it, which is free once it is a window old. While it is off it lets every request pass, and still
// remembers those of the last window, so that a limit set up later counts them.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  enum Mode { kOff, kRefuse, kWait };
  static constexpr int kMaxCount = 10000;

  RateLimiter() = default;
  // Off, and remembering the requests of this window.
  explicit RateLimiter(std::chrono::milliseconds window) : m_window(window) {}

  // Frees every place. A count outside 1 to kMaxCount switches the limiter off.
  void Init(Mode mode, int count, std::chrono::milliseconds window);
  // As Init, but the newest places that are taken stay taken, as many as the new count holds: the requests that went
  // out under the old limits, or under none, still count against the new ones.
  void Reset(Mode mode, int count, std::chrono::milliseconds window);

  // Takes a place now; when none is free, refuses or sleeps as the mode says.
  bool Acquire() { return Acquire(Clock::now()); }
  bool Acquire(Clock::time_point now);

  // A place booked for a request: its turn, and when the place was free before it was booked.
  struct Booking {
    Clock::time_point turn;
    Clock::time_point wasFreeAt = Clock::time_point::min();
  };
  // Books the next place, whatever the mode, for the first moment from `earliest` on at which it is free. The caller
  // does the waiting.
  Booking Book(Clock::time_point earliest);
  // The request booked so never went out: its place is free again as it was before, and is the next to be taken.
  // Nothing changes when the place has been booked again meanwhile.
  void GiveBack(const Booking& booking);
  // The request booked for `turn` went out only at `sentAt`: its place is free a window after that. Nothing changes
  // for a request that went out in its turn, nor when the place has been booked again meanwhile.
  void Retime(Clock::time_point turn, Clock::time_point sentAt);
  Clock::time_point NextFreeTime() const;

 private:
  void InitLocked(Mode mode, int count, std::chrono::milliseconds window);
  Booking BookLocked(Clock::time_point earliest);
  void RememberLocked(Clock::time_point turn, Clock::time_point now);

  mutable Mutex m_lock;
  Mode m_mode = kOff;                          // guarded by m_lock
  std::chrono::milliseconds m_window{0};       // guarded by m_lock
  std::vector<Clock::time_point> m_freeTimes;  // guarded by m_lock; a ring, empty when off
  std::size_t m_next = 0;                      // guarded by m_lock
  // When off: the times at which the requests of the last window are a window old, in the order they passed, at most
  // kMaxCount.
  std::deque<Clock::time_point> m_unlimited;  // guarded by m_lock
};

}  // namespace QuendrixAPI
