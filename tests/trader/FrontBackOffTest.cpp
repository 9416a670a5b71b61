#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "comm/ErrorCodes.h"
#include "common/Timing.h"
#include "support/Loopback.h"
#include "support/SessionFixture.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The library takes its waits when it starts, so they are set before the first trader object of a test is made.
struct QuickSearch {
  QuickSearch() {
    g_timing.defaultTimeout = 2s;
    g_timing.probePause = 10ms;
    g_timing.loginBackOff = 100ms;
    g_timing.loginBackOffMost = 400ms;
  }
  ~QuickSearch() { g_timing = {}; }
};

// As the README recommends, and as a client that never gives up does.
void LogInFromEveryOnFrontConnected(Trader& client) {
  client.During("OnFrontConnected", [&client](const Callback&) {
    const UserLoginRecord login = Trader::LoginOf({});
    client->ReqUserLogin(&login, 1);
  });
}

std::ptrdiff_t CountLogLines(const std::string& directory, std::string_view text) {
  const std::vector<std::string> lines = ReadLogLines(directory);
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

constexpr std::string_view kHeldBack = "is held back for";

// A client whose front fails its logins, and a healthy front beside it.
class FrontBackOffTest : private QuickSearch, public testing::Test {
 protected:
  FrontBackOffTest() {
    ScriptLogin(failing);
    ScriptLogin(healthy);
  }

  TempDirectory flow;
  StandInFront failing;
  StandInFront healthy;
  Trader trader{flow.Path()};
};

// A load that the front cuts short fails the login after the front has answered it, so the search's test need only
// see the front shake hands.
constexpr int kSystemParameters = 9901;

TEST_F(FrontBackOffTest, AFrontThatFailsEveryLoginIsAskedAgainOnlyAfterABackOffThatDoublesToItsLongest) {
  constexpr int kFailures = 5;
  failing.On(kSystemParameters).Times(kFailures).Cut();
  LogInFromEveryOnFrontConnected(trader);
  trader.Connect(failing.Address());

  // Once the front answers, the next login there goes through.
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin", kFailures + 1).errorCode, 0);
  const std::vector<Request> logins = failing.Requests(6011);
  ASSERT_EQ(logins.size(), std::size_t{kFailures + 1});
  auto backOff = g_timing.loginBackOff;
  for (std::size_t next = 1; next < logins.size(); ++next) {
    const auto gap = logins[next].arrival - logins[next - 1].arrival;
    // Within the spread of a tenth either way, and a pass over the fronts with a login more on a busy machine.
    EXPECT_GE(gap, backOff * 9 / 10) << next;
    EXPECT_LT(gap, backOff * 11 / 10 + 1s) << next;
    backOff = std::min(2 * backOff, g_timing.loginBackOffMost);
  }
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), kFailures);
  EXPECT_EQ(CountLogLines(flow.Path(), kHeldBack), kFailures);
}

TEST_F(FrontBackOffTest, AFrontThatStillFailsToShakeHandsInTheSearchsTestsIsHeldBackLongerEachTime) {
  failing.On(kHandshake).Cut();
  LogInFromEveryOnFrontConnected(trader);
  trader.Connect(failing.Address());
  trader.WaitFor("OnFrontDisconnected");

  // The login's failure, and then a failed test at the end of each back-off.
  constexpr std::size_t kFailures = 4;
  std::vector<std::string> heldBack;
  EXPECT_TRUE(Eventually([&] {
    heldBack.clear();
    for (const std::string& line : ReadLogLines(flow.Path())) {
      if (line.find(kHeldBack) != std::string::npos) heldBack.push_back(line);
    }
    return heldBack.size() >= kFailures;
  }));
  ASSERT_GE(heldBack.size(), kFailures);
  auto backOff = g_timing.loginBackOff;
  for (const std::string& line : heldBack) {
    const long long held = std::stoll(line.substr(line.find(kHeldBack) + kHeldBack.size()));
    EXPECT_GE(held, backOff.count() * 9 / 10) << line;
    EXPECT_LE(held, backOff.count() * 11 / 10) << line;
    backOff = std::min(2 * backOff, g_timing.loginBackOffMost);
  }
  EXPECT_EQ(trader.Count("OnFrontConnected"), 1);
}

TEST_F(FrontBackOffTest, WhileAFrontIsHeldBackTheSearchGoesOnAndASessionThatLastedIsFoundAgainAtOnce) {
  // The front fails every login and every test's login from the first on, so it is held back for good.
  failing.On(6011).Cut();
  LogInFromEveryOnFrontConnected(trader);
  trader->RegisterFront(failing.Address().data());
  trader->RegisterFront(healthy.Address().data());
  trader->Init();
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin", 2).errorCode, 0);

  // Each search after a loss begins with the front that is held back, and passes it over. A session that outlasted
  // the longest back-off leaves its front free.
  constexpr int kCuts = 5;
  for (int cut = 1; cut <= kCuts; ++cut) {
    std::this_thread::sleep_for(g_timing.loginBackOffMost * 3 / 2);
    healthy.Cut();
    EXPECT_EQ(trader.WaitFor("OnRspUserLogin", 2 + cut).errorCode, 0);
  }
  EXPECT_EQ(healthy.Count(6011), kCuts + 1);
  EXPECT_EQ(trader.Count("OnRspUserLogin"), kCuts + 2);
  EXPECT_EQ(CountLogLines(flow.Path(), ":" + std::to_string(healthy.Port()) + " is held back"), 0);
}

// A front that was silent on a login once, and now answers logins more slowly than a search's test lasts but in time
// for a login, is found again: its test waits for the login's answer as the login itself would.
TEST_F(FrontBackOffTest, AFrontSilentOnALoginThatNowAnswersLoginsSlowlyIsLoggedIntoAgain) {
  g_timing.probeTest = 200ms;
  failing.On(6011).Once().Silence();
  failing.On(6011).Delay(g_timing.defaultTimeout / 4);
  LogInFromEveryOnFrontConnected(trader);
  trader.Connect(failing.Address());

  EXPECT_EQ(trader.WaitFor("OnRspUserLogin").errorCode, kErrLogin);
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin", 2).errorCode, 0);
  EXPECT_EQ(trader.Count("OnFrontConnected"), 2);
}

TEST_F(FrontBackOffTest, InitWithANameServerWhoseGatewayFailsEveryLoginReturnsAndTheProbeTellsTheRest) {
  failing.On(kSystemParameters).Cut();
  trader.During("OnFrontConnected", [&](const Callback&) {
    const int connections = trader.Count("OnFrontConnected");
    if (connections > 2) return;
    const UserLoginRecord login = Trader::LoginOf({});
    ASSERT_EQ(trader->ReqUserLogin(&login, 1), 0);
    // A client that takes its time: its login fails before this returns.
    trader.WaitFor("OnRspUserLogin", connections);
  });
  trader->RegisterNameServer((failing.Address() + "/a/list").data());
  trader->Init();

  const std::string caller = trader.WaitFor("OnFrontConnected").thread;
  EXPECT_EQ(trader.WaitFor("OnFrontConnected", 3).thread, kProbeThread);
  EXPECT_EQ(trader.WaitFor("OnFrontConnected", 2).thread, kProbeThread);
  for (const Callback& lost : trader.All("OnFrontDisconnected")) EXPECT_NE(lost.thread, caller);
}

TEST_F(FrontBackOffTest, ALoginsConnectToAFrontThatNoLongerTakesConnectionsEndsWithItsTimeOut) {
  // Its backlog has room for the search's test, and is full from then on, so the login's connect is never answered.
  LoopbackPort dropping;
  dropping.Listen(0);
  trader.Connect(Concat({"tcp://", kLoopback, ":", std::to_string(dropping.Port())}));

  EXPECT_EQ(trader.TryLogIn(Trader::LoginOf({})).errorCode, kErrConnectTimeout);
}

// A front may keep one session for each user, so the search's test never sends its login beside a login of the object.
TEST_F(FrontBackOffTest, ALoginThatBeginsDuringATestsLoginEndsTheTestFirst) {
  const Gate held;
  failing.On(6011).Once().Cut();
  failing.On(6011).Once().Hold(held).Silence();
  std::size_t linksAtTheLogin = 0;
  failing.On(6011).Once().Do([&](const Call&) { linksAtTheLogin = failing.OpenLinks().size(); });
  trader.Connect(failing.Address());
  ASSERT_EQ(trader.TryLogIn(Trader::LoginOf({})).errorCode, kErrLogin);
  failing.WaitFor(6011, 2);

  EXPECT_EQ(trader.TryLogIn(Trader::LoginOf({})).errorCode, 0);
  EXPECT_EQ(linksAtTheLogin, 1);
  held.Release();
}

// A front that cut a login short must answer a login in its test, and is given as long for it as a login is.
struct HourLongAnswers : QuickSearch {
  HourLongAnswers() { g_timing.defaultTimeout = 1h; }
};

class SilentLoginTestTest : private HourLongAnswers, public testing::Test {
 protected:
  SilentLoginTestTest() { ScriptLogin(front); }

  TempDirectory flow;
  StandInFront front;
  Trader trader{flow.Path()};
};

TEST_F(SilentLoginTestTest, ReleaseEndsATestThatWaitsForTheLoginsAnswer) {
  front.On(6011).Once().Cut();
  front.On(6011).Silence();
  LogInFromEveryOnFrontConnected(trader);
  trader.Connect(front.Address());
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin").errorCode, kErrLogin);
  front.WaitFor(6011, 2);

  const auto began = Clock::now();
  trader.Release();
  EXPECT_LT(Clock::now() - began, 5s);
  EXPECT_EQ(trader.Count("OnFrontConnected"), 1);
}

// One object trades while another's only front takes connections but never shakes hands. Every object's trade
// requests go through one thread, so each login that waits there holds the trader's orders.
class SharedTradeThreadTest : private QuickSearch, public SessionFixture {
 protected:
  SharedTradeThreadTest() { ScriptLogin(silent); }

  // From the request until its first report.
  Clock::duration Trade(int reference) {
    const OrderInsertRecord order = Order(std::to_string(reference), 1, kFuture.price - 10);
    const auto sent = Clock::now();
    EXPECT_EQ(trader->ReqOrderInsert(&order, reference), 0);
    EXPECT_TRUE(Eventually([&] {
      const std::vector<Callback> reports = trader.All("OnRtnOrder");
      return std::any_of(reports.begin(), reports.end(), [&](const Callback& report) {
        return report.As<OrderRecord>().orderRef == std::to_string(reference);
      });
    }));
    return Clock::now() - sent;
  }

  // The longest that an order waited for its first report, of those sent one after the other until `done`.
  template <class Done>
  Clock::duration SlowestTradeUntil(Done done) {
    Clock::duration slowest{};
    for (int reference = 1; !done(); ++reference) slowest = std::max(slowest, Trade(reference));
    return slowest;
  }

  StandInFront silent;
  TempDirectory otherFlow;
  Trader other{otherFlow.Path()};
};

TEST_F(SharedTradeThreadTest, AFrontThatNeverShakesHandsHoldsTheOthersOrdersForItsFirstLoginOnly) {
  const TradingDay day(front);
  LogIn();
  silent.On(kHandshake).Silence();
  LogInFromEveryOnFrontConnected(other);
  other.Connect(silent.Address());
  other.WaitFor("OnRspUserLogin");
  const int acceptedByTheLogin = silent.AcceptedCount();

  // From now on each test of the search has to shake hands, and runs off the trade thread. The connection after a test
  // is that of the next, so the trader trades on until the second test has failed.
  constexpr int kTests = 2;
  EXPECT_LT(SlowestTradeUntil([&] { return silent.AcceptedCount() > acceptedByTheLogin + kTests; }),
            g_timing.defaultTimeout);
  EXPECT_EQ(other.Count("OnFrontConnected"), 1);
  EXPECT_EQ(other.Count("OnRspUserLogin"), 1);
}

TEST_F(SharedTradeThreadTest, AFrontThatIsSilentOnTheLoginHoldsTheOthersOrdersForItsFirstLoginOnly) {
  const TradingDay day(front);
  LogIn();
  silent.On(6011).Silence();
  LogInFromEveryOnFrontConnected(other);
  other.Connect(silent.Address());
  other.WaitFor("OnRspUserLogin");

  // From now on each test of the search sends the login on the query connection, and runs off the trade thread.
  constexpr int kTests = 2;
  EXPECT_LT(SlowestTradeUntil([&] { return silent.Count(6011) > 1 + kTests; }), g_timing.defaultTimeout);
  EXPECT_EQ(other.Count("OnFrontConnected"), 1);
  EXPECT_EQ(other.Count("OnRspUserLogin"), 1);
}

TEST_F(SharedTradeThreadTest, AfterALossTheSearchAnnouncesNoFrontThatHasNotShakenHandsInItsTest) {
  const TradingDay day(front);
  LogIn();
  StandInFront healthy;
  ScriptLogin(healthy);
  silent.On(kHandshake).Silence();
  LogInFromEveryOnFrontConnected(other);
  other->RegisterFront(healthy.Address().data());
  other->RegisterFront(silent.Address().data());
  other->Init();
  ASSERT_EQ(other.WaitFor("OnRspUserLogin").errorCode, 0);

  // The search after the loss begins with the front that never shakes hands.
  healthy.Cut();
  const Clock::duration slowest = SlowestTradeUntil([&] { return other.Count("OnRspUserLogin") >= 2; });
  EXPECT_EQ(other.WaitFor("OnRspUserLogin", 2).errorCode, 0);
  EXPECT_EQ(healthy.Count(6011), 2);
  EXPECT_LT(slowest, g_timing.defaultTimeout);
}

TEST_F(SharedTradeThreadTest, AFrontThatCutsEachSessionSoonAfterItsLoginIsLoggedIntoOnceABackOff) {
  const TradingDay day(front);
  LogIn();
  StandInFront cutting;
  ScriptLogin(cutting);
  LogInFromEveryOnFrontConnected(other);
  other.Connect(cutting.Address());
  constexpr int kSessions = 5;
  for (int session = 1; session <= kSessions; ++session) {
    ASSERT_EQ(other.WaitFor("OnRspUserLogin", session).errorCode, 0);
    Trade(session);
    cutting.Cut();
  }

  const std::vector<Request> logins = cutting.Requests(6011);
  ASSERT_GE(logins.size(), std::size_t{kSessions});
  auto backOff = g_timing.loginBackOff;
  for (std::size_t next = 1; next < kSessions; ++next) {
    EXPECT_GE(logins[next].arrival - logins[next - 1].arrival, backOff * 9 / 10) << next;
    backOff = std::min(2 * backOff, g_timing.loginBackOffMost);
  }
  other.WaitFor("OnFrontDisconnected", kSessions);
}

// The search tests its fronts on the query connection, which the query thread that every object shares needs as soon as
// a login opens a session.
TEST_F(SharedTradeThreadTest, ASessionThatOpensDuringAFrontsTestEndsItAndQueriesWaitForNoTest) {
  g_timing.probeTest = 1h;
  LogIn();
  StandInFront healthy;
  ScriptLogin(healthy);
  silent.On(kHandshake).Silence();
  other->RegisterFront(healthy.Address().data());
  other->RegisterFront(silent.Address().data());
  other->Init();
  other.WaitFor("OnFrontConnected");
  other.LogIn();

  // The client logs in again as soon as it hears of the loss, while the search tests the silent front. Only the first
  // loss counts: the one as the healthy front goes away at the end may come while the object is being released.
  const Gate testUnderWay;
  healthy.On(6011).Once().Hold(testUnderWay);
  other.During("OnFrontDisconnected", [&](const Callback&) {
    if (other.Count("OnFrontDisconnected") > 1) return;
    const UserLoginRecord login = Trader::LoginOf({});
    EXPECT_EQ(other->ReqUserLogin(&login, 2), 0);
  });
  healthy.Cut();
  ASSERT_TRUE(Eventually([&] { return silent.AcceptedCount() == 1; }));
  testUnderWay.Release();
  ASSERT_EQ(other.WaitFor("OnRspUserLogin", 2).errorCode, 0);

  const QryNoticeRecord notices{};
  ASSERT_EQ(other->ReqQryNotice(&notices, 3), 0);
  ASSERT_EQ(trader->ReqQryNotice(&notices, 4), 0);
  EXPECT_EQ(trader.WaitForAnswers(4).back().errorCode, StandInFront::kNotScripted);
  EXPECT_EQ(other.WaitForAnswers(3).back().errorCode, StandInFront::kNotScripted);
  EXPECT_TRUE(Eventually([&] { return silent.OpenLinks().empty(); }));
}

}  // namespace
}  // namespace QuendrixAPI::test
