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
constexpr int kMostUsers = 6;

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

// For a condition that need not come true at all.
template <class Condition>
bool Soon(Condition condition) {
  const Clock::time_point end = Clock::now() + 500ms;
  Eventually([&] { return condition() || Clock::now() > end; });
  return condition();
}

// One user of the broker, who has one trader object after another, all on the same flow path.
class User {
 public:
  User(const Setting& setting, BrokerProfile profile, std::string front, Dice::Seed seed, bool keepsObject)
      : m_setting(setting),
        m_profile(std::move(profile)),
        m_front(std::move(front)),
        m_dice(seed),
        m_keepsObject(keepsObject) {}

  // The last object stays.
  void Weather(const std::function<bool()>& isOver) {
    Create();
    while (!isOver()) {
      for (int steps = m_dice.Below(m_dice.OneIn(3) ? 4 : 80); steps > 0; --steps) {
        m_dice.Dawdle(6ms);
        Client().Act();
      }
      if (m_setting.mischief != Mischief::kSilence && m_dice.OneIn(2)) Client().AwaitQueries();
      if (m_keepsObject) continue;
      Release();
      Create();
    }
  }

  // Whatever an object has been through, a login to a front that has calmed down puts it back to work.
  void Recover(TradingDay& day) {
    Client().Calm();
    Client()->Init();
    EXPECT_TRUE(Eventually([&] { return Client().LogInOnce() && (!IsToldTheTruth() || HearsOfANewFill(day)); }));
    // V6 records a fill before the client has it, so it can lose one to a Release.
    if (IsToldTheTruth() && (m_setting.pa5457 || m_keepsObject)) ExpectEveryFillOnce(day);
    Client().AwaitQueries();
    Release();
  }

  void ExpectOrderlyCallbacks() const {
    for (const auto& [client, callbacksAtRelease] : m_objects) {
      EXPECT_EQ(client.All().size(), callbacksAtRelease) << client.All().back().name << " came after Release";
      client.ExpectNothingAfterALastCallback();
    }
  }

 private:
  struct Object {
    Object(const std::string& flowPath, const BrokerProfile& profile, Dice::Seed seed)
        : client(flowPath, profile, seed) {}

    RestlessClient client;
    std::size_t callbacksAtRelease = 0;
  };

  RestlessClient& Client() { return m_objects.back().client; }
  bool IsToldTheTruth() const { return m_setting.mischief != Mischief::kStrayAnswers; }

  void Create() {
    m_objects.emplace_back(m_flow.Path(), m_profile, m_dice.NextSeed());
    Client()->SubscribePrivateTopic(IsToldTheTruth() ? kResumeFromLastReceived : m_dice.Below(3));
    Client()->RegisterFront(m_front.data());
    if (!m_keepsObject && m_dice.OneIn(20)) return;
    Client()->Init();
    // Not for long: a login that gets no answer holds up the other objects until this one is released.
    if (!m_dice.OneIn(3)) Soon([this] { return Client().Count("OnRspUserLogin") > 0; });
  }

  void Release() {
    Client().Release();
    EXPECT_FALSE(Client().IsInCallback());
    m_objects.back().callbacksAtRelease = Client().All().size();
  }

  bool HearsOfANewFill(TradingDay& day) {
    day.Fill(day.AddUnannouncedOrder({.user = m_profile.user, .price = kFuture.price}));
    const int newest = FillsMade(day).back();
    return Soon([&] { return ::testing::Value(FillsSeen(), ::testing::Contains(newest)); });
  }

  void ExpectEveryFillOnce(const TradingDay& day) {
    const std::vector<int> made = FillsMade(day);
    std::vector<int> seen;
    const auto hasCaughtUp = [&] {
      seen = FillsSeen();
      // Orders that were still queued go on trading.
      std::erase_if(seen, [&](int fill) { return fill > made.back(); });
      return seen.size() >= made.size();
    };
    Eventually([&] {
      if (Soon(hasCaughtUp)) return true;
      // Only a fresh login repeats the loads of V6 that were cut short.
      if (!m_setting.pa5457) Client().LogOutOnce();
      Client().LogInOnce();
      return false;
    });
    if (!m_setting.pa5457) std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, made);
  }

  std::vector<int> FillsMade(const TradingDay& day) const {
    std::vector<int> fills;
    for (const BrokerTrade& trade : day.Trades()) {
      if (day.Order(trade.localNo).user == m_profile.user) fills.push_back(trade.tradeNo);
    }
    return fills;
  }

  std::vector<int> FillsSeen() const {
    std::vector<int> fills;
    for (const Object& object : m_objects) {
      for (const Callback& fill : object.client.All("OnRtnTrade"))
        fills.push_back(ToInt(fill.As<TradeRecord>().tradeNo));
    }
    return fills;
  }

  const Setting m_setting;
  const BrokerProfile m_profile;
  std::string m_front;
  Dice m_dice;
  const bool m_keepsObject;
  TempDirectory m_flow;
  std::list<Object> m_objects;
};

// Gives each user a thread for the task.
void InParallel(std::list<User>& users, const std::function<void(User&)>& task) {
  const Clock::time_point deadline = Clock::now() + 3 * kPatience;
  std::vector<std::future<void>> threads;
  for (User& user : users) threads.push_back(std::async(std::launch::async, task, std::ref(user)));
  for (std::future<void>& thread : threads) {
    if (thread.wait_until(deadline) == std::future_status::ready) continue;
    // There is no unwinding past a thread that hangs.
    ADD_FAILURE() << "a call into the library has not returned";
    std::abort();
  }
  for (std::future<void>& thread : threads) thread.get();
}

// On a slow machine the storm lasts until something has been traded.
void Storm(std::list<User>& users, StandInFront& front, TradingDay& day, Mischief mischief, Dice& dice) {
  const Saboteur saboteur(front, day, mischief, dice);
  const Clock::time_point start = Clock::now();
  const auto isOver = [&] { return Clock::now() - start > (day.Trades().empty() ? kPatience : kStormLength); };
  InParallel(users, [&](User& user) { user.Weather(isOver); });
  std::cout << front.AcceptedCount() << " connections, " << front.Count() << " requests, " << day.Trades().size()
            << " fills" << std::endl;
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
    const Mischief mischief = GetParam().mischief;
    std::list<User> users;
    for (int count = 2 + dice.Below(kMostUsers - 1); count > 0; --count) {
      profile.user = std::to_string(800000 + count);
      const bool keepsObject = mischief != Mischief::kSilence && dice.OneIn(3);
      users.emplace_back(GetParam(), profile, front.Address(), dice.NextSeed(), keepsObject);
    }
    g_timing = TimingUnder(mischief);
    Storm(users, front, day, mischief, dice);
    InParallel(users, [&](User& user) { user.Recover(day); });

    EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
    EXPECT_TRUE(Eventually([&] { return CountThreads() <= threads; }));
    EXPECT_TRUE(Eventually([&] { return CountDescriptors() <= descriptors; }));
    for (const User& user : users) user.ExpectOrderlyCallbacks();
  });
}

}  // namespace
}  // namespace QuendrixAPI::test
