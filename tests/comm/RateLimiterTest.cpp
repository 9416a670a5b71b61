#include <gtest/gtest.h>

#include <thread>

#include "comm/FlowControl.h"
#include "comm/RateLimiter.h"
#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;

// A client's request judged by the free places alone, whatever the thread waited for before.
constexpr auto kJustMade = FlowControl::Clock::time_point::max();

TEST(RateLimiter, RefusesBeyondTheCountUnlessItIsOff) {
  const struct {
    RateLimiter::Mode mode;
    int count;
    int passed;
  } cases[] = {{RateLimiter::kRefuse, 2, 2},         {RateLimiter::kOff, 2, 20000},
               {RateLimiter::kRefuse, 0, 20000},     {RateLimiter::kRefuse, -1, 20000},
               {RateLimiter::kRefuse, 10000, 10000}, {RateLimiter::kRefuse, 10001, 20000}};
  RateLimiter limiter;
  for (const auto& c : cases) {
    // Longer than the machine has been up: a place that was never used is free all the same.
    limiter.Init(c.mode, c.count, 24h * 3650);
    int passed = 0;
    for (int i = 0; i < 20000; ++i) passed += limiter.Acquire();
    EXPECT_EQ(passed, c.passed) << c.count;
  }
}

TEST(RateLimiter, APlaceIsFreeAgainAfterAWindow) {
  for (const auto mode : {RateLimiter::kRefuse, RateLimiter::kWait}) {
    RateLimiter limiter;
    limiter.Init(mode, 1, 30ms);
    const auto start = RateLimiter::Clock::now();
    EXPECT_TRUE(limiter.Acquire());
    EXPECT_TRUE(mode == RateLimiter::kWait ? limiter.Acquire() : Eventually([&] { return limiter.Acquire(); }));
    EXPECT_GE(RateLimiter::Clock::now() - start, 30ms);
  }
}

TEST(FlowControl, BookingsRespectBothWindowsAndAreNotOvertaken) {
  FlowControl control;
  control.SetLimits("9,3");
  control.SetLimits("2");
  const auto start = RateLimiter::Clock::now();
  for (const auto turn : {0s, 0s, 1s, 5s, 5s, 6s, 10s}) {
    const auto wait = control.Book();
    EXPECT_LE(wait, turn);
    EXPECT_GE(RateLimiter::Clock::now() + wait, start + turn);
  }
  EXPECT_FALSE(control.Admit(0, kJustMade));
}

TEST(FlowControl, ABookingThatWouldComeAfterItsDeadlineTakesNoPlace) {
  FlowControl control;
  control.SetLimits("1,0");
  EXPECT_EQ(control.Book(), 0ms);
  const auto now = FlowControl::Clock::now();
  EXPECT_EQ(control.BookBy(0, now + 500ms), std::nullopt);
  const auto wait = control.BookBy(0, now + 1500ms);
  ASSERT_TRUE(wait.has_value());
  EXPECT_LE(*wait, 1s);
}

// A client's request must not go out late: the thread that sends it refuses it when it has waited for a place since
// the request was made, even with places free, and a wait of another thread does not count. Each thread keeps its own
// waits, so each check runs on a thread of its own.
TEST(FlowControl, RefusesAClientsRequestThatItsThreadWaitedForAPlaceBehind) {
  FlowControl control;
  control.SetLimits("1,0");
  const auto madeBefore = FlowControl::Clock::now();
  std::thread([&] {
    EXPECT_EQ(control.Book(), 0ms);
    const auto wait = control.Book();
    ASSERT_GT(wait, 0ms) << "this thread books a wait for the next place";
    const auto madeAfter = FlowControl::Clock::now() + wait + 1ms;
    // Announced again with room to spare, so that only the wait can refuse.
    control.SetLimits("100,0");
    EXPECT_FALSE(control.Admit(0, madeBefore));
    EXPECT_FALSE(control.HasPlaceFor(0, madeBefore));
    EXPECT_TRUE(control.Admit(0, madeAfter));
    EXPECT_TRUE(control.Admit(0, kJustMade));
  }).join();
  std::thread([&] { EXPECT_TRUE(control.Admit(0, madeBefore)) << "another thread's wait"; }).join();
}

// Every login announces the limits again, and the front has counted the requests that went before it, those that went
// under no limit too.
TEST(FlowControl, LimitsAnnouncedAgainKeepThePlacesTaken) {
  const struct {
    const char* limits;
    int passed;
  } announcements[] = {{"0,2", 2}, {"0,2", 0}, {"0,1", 0}, {"0,3", 2}, {"0,0", 5}, {"0,9", 1}};
  FlowControl control;
  for (const auto& announcement : announcements) {
    control.SetLimits(announcement.limits);
    int passed = 0;
    while (passed < 5 && control.Admit(0, kJustMade)) ++passed;
    EXPECT_EQ(passed, announcement.passed) << announcement.limits;
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
