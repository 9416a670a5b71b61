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

// The clock that a FlowControl of these tests counts on: only the tests move it.
struct TestClock {
  static FlowControl::Clock::time_point Now() { return now; }
  static inline FlowControl::Clock::time_point now = FlowControl::Clock::now();
};

// A wait for a place that ends `lag` after its time, as a thread wakes a little late.
FlowControl::Waiter WakesLate(std::chrono::microseconds lag) {
  return [lag](std::chrono::milliseconds wait) {
    TestClock::now += wait + lag;
    return 0;
  };
}

TEST(FlowControl, BookingsRespectBothWindowsAndAreNotOvertaken) {
  FlowControl control(TestClock::Now);
  control.SetLimits("9,3");
  control.SetLimits("2");
  for (const auto turn : {0s, 0s, 1s, 5s, 5s, 6s, 10s}) {
    std::chrono::milliseconds booked{-1};
    EXPECT_EQ(control.WaitForPlace([&](std::chrono::milliseconds wait) {
      booked = wait;
      return 0;
    }),
              0);
    EXPECT_EQ(booked, turn);
  }
  EXPECT_FALSE(control.Admit(0, kJustMade));
}

TEST(FlowControl, ABookingThatWouldComeAfterItsDeadlineTakesNoPlace) {
  FlowControl control(TestClock::Now);
  control.SetLimits("1,0");
  ASSERT_EQ(control.WaitForPlace(WakesLate(0us)), 0);
  const auto now = TestClock::now;
  int waits = 0;
  const auto count = [&](std::chrono::milliseconds) { return ++waits, 0; };
  EXPECT_EQ(control.WaitForPlaceBy(0, now + 500ms, count), -3007);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(control.WaitForPlaceBy(0, now + 1500ms, count), 0);
  EXPECT_EQ(waits, 1);
}

// A client's request must not go out late: the thread that sends it refuses it when it has waited for a place since
// the request was made, even with places free, and a wait of another thread does not count. The wait ends when its
// request goes out, which is after its booked time, and a wait that a close cuts short marks nothing. Each thread keeps
// its own waits, so each check runs on a thread of its own.
TEST(FlowControl, RefusesAClientsRequestThatItsThreadWaitedForAPlaceBehind) {
  FlowControl control(TestClock::Now);
  control.SetLimits("1,0");
  const auto start = TestClock::now;
  const auto turn = start + 1s;
  std::thread([&] {
    ASSERT_EQ(control.WaitForPlace(WakesLate(0us)), 0);
    ASSERT_EQ(control.WaitForPlace(WakesLate(1000us)), 0);
    ASSERT_EQ(TestClock::now, turn + 1ms);
    // Announced again with room to spare, so that only the wait can refuse.
    control.SetLimits("100,0");
    EXPECT_FALSE(control.Admit(0, start));
    EXPECT_FALSE(control.Admit(0, turn + 500us)) << "made after the booked time, before the request went out";
    EXPECT_FALSE(control.HasPlaceFor(0, turn + 500us));
    EXPECT_TRUE(control.Admit(0, turn + 1001us));
    EXPECT_TRUE(control.Admit(0, kJustMade));
  }).join();
  std::thread([&] { EXPECT_TRUE(control.Admit(0, start)) << "another thread's wait"; }).join();

  control.SetLimits("1,0");
  std::thread([&] {
    const auto booked = TestClock::now;
    EXPECT_EQ(control.WaitForPlace([](std::chrono::milliseconds wait) {
      TestClock::now += wait / 2;
      return -20;
    }),
              -20);
    control.SetLimits("100,0");
    EXPECT_TRUE(control.Admit(0, booked)) << "a wait cut short";
  }).join();
}

// A place counts from when its request went out, not from its booked time.
TEST(FlowControl, ABookedPlaceIsFreeAWindowAfterItsRequestWentOut) {
  const struct {
    const char* limits;
    std::chrono::seconds window;
  } cases[] = {{"1,0", 1s}, {"0,1", 5s}};
  for (const auto& c : cases) {
    FlowControl control(TestClock::Now);
    control.SetLimits(c.limits);
    ASSERT_EQ(control.WaitForPlace(WakesLate(0us)), 0);
    ASSERT_EQ(control.WaitForPlace(WakesLate(1000us)), 0);
    const auto sentAt = TestClock::now;
    TestClock::now = sentAt + c.window - 500us;
    EXPECT_FALSE(control.Admit(0, kJustMade)) << c.limits;
    TestClock::now = sentAt + c.window;
    EXPECT_TRUE(control.Admit(0, kJustMade)) << c.limits;
  }
}

// A wait for a place that a close cuts short sent nothing, so its places are free again as they were: once the request
// before it is a window old, a client's request finds its place, and only one does. The wait of the last case is the
// one-second window's, and the five-second window gives back a place that was free.
TEST(FlowControl, AWaitCutShortGivesItsPlaceBack) {
  const struct {
    const char* limits;
    std::chrono::seconds window;
  } cases[] = {{"1,0", 1s}, {"0,1", 5s}, {"1,2", 1s}};
  for (const auto& c : cases) {
    FlowControl control(TestClock::Now);
    control.SetLimits(c.limits);
    const auto sentAt = TestClock::now;
    ASSERT_EQ(control.WaitForPlace(WakesLate(0us)), 0);
    EXPECT_EQ(control.WaitForPlace([](std::chrono::milliseconds wait) {
      TestClock::now += wait / 2;
      return -20;
    }),
              -20)
        << c.limits;
    TestClock::now = sentAt + c.window;
    EXPECT_TRUE(control.Admit(0, kJustMade)) << c.limits;
    EXPECT_FALSE(control.Admit(0, kJustMade)) << c.limits;
  }
}

// A request that one window refuses takes no place in the other.
TEST(FlowControl, ARefusedRequestKeepsNoPlace) {
  FlowControl control(TestClock::Now);
  control.SetLimits("2,3");
  const auto start = TestClock::now;
  const struct {
    std::chrono::milliseconds at;
    bool admitted;
  } requests[] = {{0ms, true},     {0ms, true},    {1100ms, true}, {4800ms, false},
                  {4800ms, false}, {5300ms, true}, {5300ms, true}, {5300ms, false}};
  for (const auto& request : requests) {
    TestClock::now = start + request.at;
    EXPECT_EQ(control.Admit(0, kJustMade), request.admitted) << request.at.count() << " ms";
  }
}

// A client's request that is later than its time to be sent by is refused, with places free.
TEST(FlowControl, RefusesAClientsRequestLaterThanItsTimeToBeSentBy) {
  FlowControl control(TestClock::Now);
  const auto madeAt = TestClock::now;
  TestClock::now = madeAt + 1s;
  EXPECT_TRUE(control.Admit(0, madeAt, madeAt + 1s));
  TestClock::now = madeAt + 1001ms;
  EXPECT_FALSE(control.Admit(0, madeAt, madeAt + 1s));
  EXPECT_TRUE(control.Admit(0, madeAt));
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
