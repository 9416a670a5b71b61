#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "comm/RateLimiter.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// The request rates that a front allows. The last front to announce them sets them for every connection.
class FlowControl {
 public:
  // "<per second>,<per five seconds>". Without the comma the second limit stays as it is.
  void SetLimits(std::string_view announcement);
  void SwitchOff();

  using Clock = RateLimiter::Clock;

  // For a client's request, made at `madeAt`: takes a place in both windows, or logs why it is refused. The calling
  // thread must not have waited for a place since the request was made, or the request would go out late.
  bool Admit(int connection, Clock::time_point madeAt);
  // For a client's request that has to open a connection first: whether both windows have a place free now for the
  // login, which then books it in the library's turn. Takes none, and logs why it is refused, as Admit does.
  bool HasPlaceFor(int connection, Clock::time_point madeAt);
  // For a request of the library's own, which must not fail: books a place in both windows and says how long it is
  // until then. Client requests cannot overtake it. The calling thread is to wait that long.
  std::chrono::milliseconds Book();
  // As Book, for a request that is no use after `deadline`: books nothing, and logs why, when its place comes later.
  std::optional<std::chrono::milliseconds> BookBy(int connection, Clock::time_point deadline);

 private:
  struct Limit {
    const int seconds;
    int count = 0;
    RateLimiter limiter{std::chrono::seconds(seconds)};

    void Set(int newCount);
  };

  // Under m_lock: when a place is free in both windows.
  Clock::time_point NextTurn(Clock::time_point now) const;
  // Under m_lock: takes that place in both windows, and gives the time until it.
  std::chrono::milliseconds BookTurn(Clock::time_point now, Clock::time_point turn);
  // Whether the calling thread has waited for a place since the request was made; logs the refusal when it has.
  static bool IsLate(int connection, Clock::time_point madeAt);
  static void LogRefusal(int connection, const Limit& limit);

  Mutex m_lock;
  Limit m_oneSecond{1};    // guarded by m_lock
  Limit m_fiveSeconds{5};  // guarded by m_lock
};

}  // namespace QuendrixAPI
