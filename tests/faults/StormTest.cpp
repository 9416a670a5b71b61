// Threads that create, use and release trader objects at random, against a front that misbehaves.
#include <gmock/gmock.h>

#include <future>
#include <list>

#include "common/Topics.h"
#include "faults/RestlessClient.h"
#include "faults/Saboteur.h"
#include "support/Eventually.h"
#include "support/ProcessCounts.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kStormLength = 2s;
constexpr int kMostThreads = 5;

struct Setting {
  const char* name;
  bool pa5457;
  Mischief mischief;
};

// Under silence a wait that Release fails to end outlasts the test.
Timing TimingUnder(Mischief mischief) {
  if (mischief == Mischief::kSilence) {
    return {.defaultTimeout = 1h, .connectionTick = 1h, .probePause = 1h, .queryIdle = 1h};
  }
  return {.defaultTimeout = 80ms, .connectionTick = 5ms, .probePause = 3ms, .probePatience = 9ms, .queryIdle = 15ms};
}

// One user's thread, which has one trader object after another.
class User {
 public:
  User(const Setting& setting, BrokerProfile profile, std::string front, Dice::Seed seed)
      : m_setting(setting), m_profile(std::move(profile)), m_front(std::move(front)), m_dice(seed) {}

  void UseAnObject() {
    RestlessClient& client = m_released.emplace_back(m_flow.Path(), m_profile, m_dice.NextSeed()).client;
    client->SubscribePrivateTopic(SeesEveryFillOnce() ? kResumeFromLastReceived : m_dice.Below(3));
    client->RegisterFront(m_front.data());
    if (!m_dice.OneIn(20)) {
      client->Init();
      if (!m_dice.OneIn(3)) AwaitLoginForAWhile(client);
    }

    for (int steps = m_dice.Below(m_dice.OneIn(3) ? 4 : 80); steps > 0; --steps) {
      m_dice.Dawdle(8ms);
      client.Act();
    }
    if (m_setting.mischief != Mischief::kSilence && m_dice.OneIn(2)) client.AwaitQueries();
    client.Release();
    EXPECT_FALSE(client.IsInCallback());
    m_released.back().callbacks = client.All().size();
  }

  void ExpectOrderlyCallbacks() const {
    for (const auto& [client, callbacks] : m_released) {
      EXPECT_EQ(client.All().size(), callbacks) << client.All().back().name << " came after Release";
      client.ExpectNothingAfterALastCallback();
    }
  }

  // A stray record can take a fill's place in the stream, and V6 records a fill before the client has it.
  bool SeesEveryFillOnce() const { return m_setting.pa5457 && m_setting.mischief != Mischief::kStrayAnswers; }

  // One more object, on a front that has calmed down, gets the rest of the day.
  void ExpectEveryFillOnce(TradingDay& day) {
    day.Fill(day.AddUnannouncedOrder({.user = m_profile.user, .price = kFuture.price}));
    std::vector<int> made;
    for (const BrokerTrade& trade : day.Trades()) {
      if (day.Order(trade.localNo).user == m_profile.user) made.push_back(trade.tradeNo);
    }

    Trader last(m_flow.Path());
    last->SubscribePrivateTopic(kResumeFromLastReceived);
    last.Connect(m_front);
    last.LogIn(m_profile);
    std::vector<int> seen;
    Eventually([&] {
      seen.clear();
      for (const Released& released : m_released) AddFills(released.client, seen);
      AddFills(last, seen);
      return !seen.empty() && seen.back() == made.back();
    });
    EXPECT_EQ(seen, made);
  }

 private:
  struct Released {
    Released(const std::string& flowPath, const BrokerProfile& profile, Dice::Seed seed)
        : client(flowPath, profile, seed) {}

    RestlessClient client;
    std::size_t callbacks = 0;  // when Release returned
  };

  // Not for long: the login may never come, and then it holds up the other objects until this one is released.
  static void AwaitLoginForAWhile(const Trader& client) {
    const Clock::time_point end = Clock::now() + 500ms;
    Eventually([&] { return client.Count("OnRspUserLogin") > 0 || Clock::now() > end; });
  }

  static void AddFills(const Trader& client, std::vector<int>& fills) {
    for (const Callback& callback : client.All("OnRtnTrade")) {
      fills.push_back(ToInt(callback.As<TradeRecord>().tradeNo));
    }
  }

  const Setting m_setting;
  const BrokerProfile m_profile;
  std::string m_front;
  Dice m_dice;
  TempDirectory m_flow;
  std::list<Released> m_released;
};

// On a slow machine the storm lasts until something has been traded.
void RunThreads(std::list<User>& users, const TradingDay& day) {
  const Clock::time_point start = Clock::now();
  const auto isOver = [&] { return Clock::now() - start > (day.Trades().empty() ? kPatience : kStormLength); };
  std::vector<std::future<void>> threads;
  for (User& user : users) {
    threads.push_back(std::async(std::launch::async, [&] {
      while (!isOver()) user.UseAnObject();
    }));
  }
  for (std::future<void>& thread : threads) {
    if (thread.wait_until(start + 3 * kPatience) == std::future_status::ready) continue;
    // There is no unwinding past a thread that hangs.
    ADD_FAILURE() << "a call into the library has not returned";
    std::abort();
  }
  for (std::future<void>& thread : threads) thread.get();
}

class StormTest : public ::testing::TestWithParam<Setting> {};

INSTANTIATE_TEST_SUITE_P(Settings, StormTest,
                         ::testing::Values(Setting{"V6BrokenLinks", false, Mischief::kBrokenLinks},
                                           Setting{"V8BrokenLinks", true, Mischief::kBrokenLinks},
                                           Setting{"V6StrayAnswers", false, Mischief::kStrayAnswers},
                                           Setting{"V8StrayAnswers", true, Mischief::kStrayAnswers},
                                           Setting{"V6Silence", false, Mischief::kSilence},
                                           Setting{"V8Silence", true, Mischief::kSilence}),
                         [](auto& test) { return test.param.name; });

TEST_P(StormTest, EveryObjectEndsInGoodOrderAndLeavesNothingBehind) {
  PlayRounds([](Dice& dice) {
    BrokerProfile profile{.pa5457 = GetParam().pa5457, .raisesLogLevel = dice.OneIn(2)};
    StandInFront front;
    front.StopRecording();
    TradingDay day(front, profile);
    const auto threads = CountThreads();
    const auto descriptors = CountDescriptors();

    // With few users the engine itself keeps ending and starting.
    std::list<User> users;
    for (int count = 2 + dice.Below(kMostThreads - 1); count > 0; --count) {
      profile.user = std::to_string(800000 + count);
      users.emplace_back(GetParam(), profile, front.Address(), dice.NextSeed());
    }
    g_timing = TimingUnder(GetParam().mischief);
    {
      const Saboteur saboteur(front, day, GetParam().mischief, dice);
      RunThreads(users, day);
    }
    std::cout << front.AcceptedCount() << " connections, " << front.Count() << " requests, " << day.Trades().size()
              << " fills" << std::endl;
    EXPECT_FALSE(day.Trades().empty());

    EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
    EXPECT_TRUE(Eventually([&] { return CountThreads() <= threads; }));
    EXPECT_TRUE(Eventually([&] { return CountDescriptors() <= descriptors; }));

    g_timing = {};
    for (User& user : users) {
      user.ExpectOrderlyCallbacks();
      if (user.SeesEveryFillOnce()) user.ExpectEveryFillOnce(day);
    }
  });
}

}  // namespace
}  // namespace QuendrixAPI::test
