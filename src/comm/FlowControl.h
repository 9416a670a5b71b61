#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "comm/RateLimiter.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// The request rates that a front allows. The last front to announce them sets them for every connection.
class FlowControl {
 public:
  using Clock = RateLimiter::Clock;
  // The clock that the places count on; tests give their own.
  using Now = Clock::time_point (*)();
  // Waits for this long, and gives 0 when the time is up, or the code of what cut the wait short.
  using Waiter = std::function<int(std::chrono::milliseconds)>;

  explicit FlowControl(Now now = Clock::now) : m_now(now) {}

  // "<per second>,<per five seconds>". Without the comma the second limit stays as it is.
  void SetLimits(std::string_view announcement);
  void SwitchOff();

  // For a client's request, made at `madeAt`: takes a place in both windows, or none, and logs why it is refused. It is
  // refused, as it would go out late, when the calling thread has waited for a place since the request was made, and
  // when it is later than `sendBy`.
  bool Admit(int connection, Clock::time_point madeAt, Clock::time_point sendBy = Clock::time_point::max());
  // For a client's request that has to open a connection first: whether both windows have a place free now for the
  // login, which then waits for it in the library's turn. Takes none, and logs why it is refused, as Admit does.
  bool HasPlaceFor(int connection, Clock::time_point madeAt);
  // For a request of the library's own, which must not fail: books a place in both windows, which client requests
  // cannot overtake, and waits for it with `wait`. The request goes out when the wait ends, so the place counts from
  // then, and a client's request that was made before then has waited behind it on this thread. A wait that is cut
  // short marks nothing late, and gives its places back. Gives what `wait` gave.
  int WaitForPlace(const Waiter& wait);
  // As WaitForPlace, for a request that is no use after `deadline`: books nothing, and logs why, when its place comes
  // later, and gives kErrFlowControl.
  int WaitForPlaceBy(int connection, Clock::time_point deadline, const Waiter& wait);

 private:
  struct Limit {
    const int seconds;
    int count = 0;
    RateLimiter limiter{std::chrono::seconds(seconds)};

    void Set(int newCount);
  };

  // Under m_lock: whether a client's request is late or finds a window full; logs why when it does.
  bool RefusesLocked(int connection, Clock::time_point madeAt, Clock::time_point sendBy, Clock::time_point now) const;
  // Under m_lock: when a place is free in both windows.
  Clock::time_point NextTurnLocked(Clock::time_point now) const;
  static void LogRefusal(int connection, const Limit& limit);

  const Now m_now;
  Mutex m_lock;
  Limit m_oneSecond{1};    // guarded by m_lock
  Limit m_fiveSeconds{5};  // guarded by m_lock
};

}  // namespace QuendrixAPI
