#include "platform/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/Spin.h"
#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using platform::Event;

TEST(EventTest, WaitAnyNamesTheFirstAndResetsOnlyThatOneIfAutomatic) {
  Event manual;
  Event first(Event::kAutoReset);
  Event second(Event::kAutoReset);
  const platform::EventSet events{nullptr, &first, &second, &manual};
  for (Event* event : {&manual, &second, &first, &first}) event->Set();
  for (const int expected : {1, 2, 3, 3}) EXPECT_EQ(platform::WaitAny(events, 0ms), expected);
  manual.Reset();

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::WaitAny(events, 5ms), platform::kNoEvent);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
}

TEST(EventTest, ManualEventReleasesEveryWaiter) {
  Event event;
  std::vector<std::jthread> waiters;
  for (const auto timeout : {platform::kForever, -2ms, std::chrono::milliseconds::max()}) {
    waiters.emplace_back([&event, timeout] { EXPECT_TRUE(event.Wait(timeout)); });
  }
  EXPECT_FALSE(event.Wait(5ms));
  event.Set();
}

TEST(EventTest, LosesNoWakeUpAndMayBeDestroyedByItsWaiter) {
  constexpr int kRounds = 2000;
  Event asked(Event::kAutoReset);
  std::unique_ptr<Event> answered;
  const std::jthread partner([&] {
    for (int round = 0; round < kRounds && asked.Wait(kPatience); ++round) answered->Set();
  });
  for (int round = 0; round < kRounds; ++round) {
    answered = std::make_unique<Event>();
    asked.Set();
    ASSERT_TRUE(answered->Wait(kPatience));
  }
}

TEST(SpinTest, GivesUpOnWhatNeverComes) {
  EXPECT_TRUE(platform::SpinBriefly([] { return true; }));
  EXPECT_FALSE(platform::SpinBriefly([] { return false; }));
}

}  // namespace
}  // namespace QuendrixAPI::test
