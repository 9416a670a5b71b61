#pragma once

#include <chrono>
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

  // For a client's request: takes a place in both windows, or logs the limit that refuses it.
  bool Admit(int connection);
  // For a client's request that has to open a connection first: whether both windows have a place free now for the
  // login, which then books it in the library's turn. Takes none, and logs the limit that refuses it.
  bool HasPlaceFor(int connection);
  // For a request of the library's own, which must not fail: books a place in both windows and says how long it is
  // until then. Client requests cannot overtake it.
  std::chrono::milliseconds Book();

 private:
  struct Limit {
    const int seconds;
    int count = 0;
    RateLimiter limiter{std::chrono::seconds(seconds)};

    void Set(int newCount);
  };

  static void LogRefusal(int connection, const Limit& limit);

  Mutex m_lock;
  Limit m_oneSecond{1};    // guarded by m_lock
  Limit m_fiveSeconds{5};  // guarded by m_lock
};

}  // namespace QuendrixAPI
