#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace QuendrixAPI::platform {

// Any negative time-out waits without limit.
inline constexpr std::chrono::milliseconds kForever{-1};

class Waiter;

// A flag that threads can sleep on, alone, with other events or with a socket. It owns no descriptor, and setting it
// makes no system call unless a thread is asleep on it.
class Event {
 public:
  enum Mode {
    kManualReset,  // stays set until Reset
    kAutoReset,    // the one wait that it ends resets it
  };

  constexpr Event() = default;
  constexpr explicit Event(Mode mode) : m_mode(mode) {}
  ~Event();

  void Set();
  void Reset() { m_set.store(false); }
  // Takes no lock and resets nothing.
  bool IsSet() const { return m_set.load(); }
  // False on time-out.
  bool Wait(std::chrono::milliseconds timeout);

 private:
  friend class Waiter;

  const Mode m_mode = kManualReset;
  std::atomic<bool> m_set{false};
  std::mutex m_lock;
  std::vector<Waiter*> m_waiters;  // guarded by m_lock
};

// Events that are waited on together, written as {&first, &second}. Null entries are passed over.
using EventSet = std::array<Event*, 4>;

inline constexpr int kNoEvent = -1;

// The position of the first event that is set, or kNoEvent after the time-out. With no event at all it sleeps.
int WaitAny(const EventSet& events, std::chrono::milliseconds timeout);

// One time-out spread over several waits, on the monotonic clock.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds timeout);

  // Rounded up; zero once the time has passed, and kForever when there is no limit.
  std::chrono::milliseconds Remaining() const;
  // What is left, but no more than `cap`, for one of several waits that share the deadline.
  std::chrono::milliseconds RemainingWithin(std::chrono::milliseconds cap) const;
  bool Passed() const { return Remaining().count() == 0; }

 private:
  std::chrono::steady_clock::time_point m_end;
};

}  // namespace QuendrixAPI::platform
