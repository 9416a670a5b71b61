#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/Event.h"

namespace QuendrixAPI::platform {

// One thread's wait on some events: while it lives, setting any of them wakes that thread. The thread must look at the
// events after creating it and after every wake-up.
class Waiter {
 public:
  static constexpr int kNoBell = -1;

  // A thread that sleeps in poll rather than in Sleep gives a bell, an eventfd that is written to wake it.
  explicit Waiter(const EventSet& events, int bell = kNoBell);
  ~Waiter();

  // The position of the first event that is set, which an auto-reset event then no longer is; or kNoEvent.
  static int TakeFirst(const EventSet& events);

  void Sleep(std::chrono::milliseconds timeout);
  void Wake();

 private:
  const EventSet m_events;
  const int m_bell;
  std::mutex m_lock;
  std::condition_variable m_wakeUp;
  bool m_woken = false;  // guarded by m_lock
};

}  // namespace QuendrixAPI::platform
