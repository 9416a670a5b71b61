#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "common/Timing.h"
#include "support/Extensions.h"
#include "support/QueryFixture.h"

namespace QuendrixAPI::test {

inline constexpr int kFlowControlQuery = 5019;
inline constexpr int kOverTheLimit = -3007;
// A place comes free a second after the request that held it, which may itself have left a little late on a busy
// machine: the front then sees the two a little less than a second apart.
inline constexpr std::chrono::milliseconds kOneSecond{900};

// Names the user who is logged in, for whom alone a connection carries requests.
template <class Record>
Record OfUser(Record record) {
  const std::string user = BrokerProfile{}.user;
  if constexpr (requires { record.investor; }) SafeStrCopy(record.investor, user);
  if constexpr (requires { record.account; }) SafeStrCopy(record.account, user);
  return record;
}

// A front that allows one request a second unless a test says otherwise. Each client request finds the query
// connection closed after a quiet window, so that its login and flow-control query count too.
class RateLimitFixture : public QueryFixture, protected Extensions {
 protected:
  using Clock = std::chrono::steady_clock;

  RateLimitFixture() : Extensions(trader) { g_timing.queryIdle = std::chrono::milliseconds(50); }

  // The limit comes with the flow-control answer of the query connection's login.
  void StartUnderALimit(const std::string& limits = "1,0", std::chrono::milliseconds window = std::chrono::seconds(1)) {
    StartSession();
    front.On(kFlowControlQuery).Answer(Row("Y").Set(5, {limits, ""}));
    ASSERT_EQ(Outline(trader.WaitForAnswers(Send(&TraderApi::ReqQryExchange))), "row row row row!");
    WaitForAQuietWindow(window);
  }

  void WaitForAQuietWindow(std::chrono::milliseconds window = std::chrono::seconds(1)) {
    if (g_timing.queryIdle < window) {
      ASSERT_TRUE(Eventually([&] { return front.OpenLinks(kQueryLinks).empty(); }));
    }
    std::this_thread::sleep_until(front.Requests().back().arrival + window);
    since = Clock::now();
  }

  int MostInOneSecond() const { return front.MostInAnyWindow(kOneSecond, since); }

  Clock::time_point since;
};

}  // namespace QuendrixAPI::test
