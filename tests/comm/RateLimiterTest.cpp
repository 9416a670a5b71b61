#include <gtest/gtest.h>

#include "comm/FlowControl.h"
#include "comm/RateLimiter.h"
#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;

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
  EXPECT_FALSE(control.Admit(0));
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
    while (passed < 5 && control.Admit(0)) ++passed;
    EXPECT_EQ(passed, announcement.passed) << announcement.limits;
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
