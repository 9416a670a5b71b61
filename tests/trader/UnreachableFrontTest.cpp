#include <gmock/gmock.h>

#include <functional>
#include <tuple>

#include "common/Timing.h"
#include "support/DeafListener.h"
#include "support/Loopback.h"
#include "support/ProcessCounts.h"
#include "support/SessionFixture.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// A callback's name, code and thread.
using Seen = std::tuple<std::string, int, std::string>;

// The library takes its waits when it starts, so they are set before the trader object is made.
struct ShortWaits {
  ShortWaits() { g_timing.defaultTimeout = 2s; }
  ~ShortWaits() { g_timing = {}; }
};

// Two fronts of one broker, both registered, the first first.
class UnreachableFrontTest : public testing::Test {
 protected:
  UnreachableFrontTest() {
    ScriptLogin(first);
    ScriptLogin(second);
  }

  void RegisterBoth() {
    trader->RegisterFront(first.Address().data());
    trader->RegisterFront(second.Address().data());
  }

  int TryLogIn(int requestId) {
    const UserLoginRecord login = Trader::LoginOf({});
    return trader->ReqUserLogin(&login, requestId);
  }

  // What the client heard of its fronts and its logins after the first OnFrontConnected.
  std::vector<Seen> SeenSinceConnected() const {
    std::vector<Seen> seen;
    bool connected = false;
    for (const Callback& callback : trader.All()) {
      if (connected) seen.emplace_back(callback.name, callback.errorCode, callback.thread);
      connected = connected || callback.name == "OnFrontConnected";
    }
    return seen;
  }

  // The names and codes of every callback so far, with the front's as "+" and "-".
  std::string Story() const {
    std::string story;
    for (const Callback& callback : trader.All()) {
      if (callback.name == "OnFrontConnected") story += "+ ";
      if (callback.name == "OnFrontDisconnected") story += "- ";
      if (callback.name == "OnRspUserLogin") story += "login" + std::to_string(callback.errorCode) + " ";
    }
    return story;
  }

  ShortWaits waits;
  TempDirectory flow;
  StandInFront first;
  StandInFront second;
  Trader trader{flow.Path()};
};

struct Failure {
  const char* name;
  std::function<void(StandInFront&)> apply;
  int errorCode;
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class FailedLoginTest : public UnreachableFrontTest, public testing::WithParamInterface<Failure> {};

TEST_P(FailedLoginTest, IsALostLinkAndTheNextFrontIsFound) {
  RegisterBoth();
  trader->Init();
  trader.WaitFor("OnFrontConnected");
  // A loss that falls due while OnFrontConnected runs is told of by the probe thread, which leaves once it is told.
  ASSERT_TRUE(Eventually([] { return CountThreadsNamed(kProbeThread) == 0; }));
  GetParam().apply(first);

  ASSERT_EQ(TryLogIn(1), 0);
  trader.WaitFor("OnFrontConnected", 2);
  EXPECT_FALSE(trader.WaitFor("OnRspUserLogin").HasRecord());
  EXPECT_THAT(SeenSinceConnected(), ElementsAre(Seen{"OnRspUserLogin", GetParam().errorCode, kTradeThread},
                                                Seen{"OnFrontDisconnected", 0x2001, kTradeThread},
                                                Seen{"OnFrontConnected", 0, kProbeThread}));

  trader.LogIn();
  EXPECT_EQ(second.Count(6011), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, FailedLoginTest,
    testing::Values(Failure{"ListenerClosed", [](StandInFront& front) { front.StopListening(); }, -30},
                    Failure{"HangsUpAtOnce", [](StandInFront& front) { front.On(kHandshake).Cut(); }, -11},
                    Failure{"NeverShakesHands", [](StandInFront& front) { front.On(kHandshake).Silence(); }, -11},
                    Failure{"SilentOnTheLogin", [](StandInFront& front) { front.On(6011).Silence(); }, -12},
                    Failure{"CutOnTheLogin", [](StandInFront& front) { front.On(6011).Cut(); }, -12},
                    Failure{"CutOnSystemParameters", [](StandInFront& front) { front.On(9901).Cut(); }, 2},
                    Failure{"CutOnExchanges", [](StandInFront& front) { front.On(6038).Cut(); }, 2},
                    Failure{"SilentOnSystemParameters", [](StandInFront& front) { front.On(9901).Silence(); }, 2},
                    Failure{"SilentOnARow", [](StandInFront& front) { front.On(kNextRow).Silence(); }, 2}),
    [](const testing::TestParamInfo<Failure>& failure) { return failure.param.name; });

TEST_F(UnreachableFrontTest, AFrontLostWhileTheClientIsInItsOnFrontConnectedIsToldOfWhenThatReturns) {
  first.On(kHandshake).Cut();
  RegisterBoth();
  int disconnectionsDuringConnected = -1;
  trader.During("OnFrontConnected", [&](const Callback&) {
    if (trader.Count("OnFrontConnected") > 1) return;
    // The trade thread fails the first login and only then takes the second.
    EXPECT_EQ(TryLogIn(1), 0);
    trader.WaitFor("OnRspUserLogin");
    EXPECT_EQ(TryLogIn(2), 0);
    trader.WaitFor("OnRspUserLogin", 2);
    disconnectionsDuringConnected = trader.Count("OnFrontDisconnected");
  });
  trader->Init();

  trader.WaitFor("OnFrontConnected", 2);
  EXPECT_EQ(disconnectionsDuringConnected, 0);
  EXPECT_THAT(
      SeenSinceConnected(),
      ElementsAre(Seen{"OnRspUserLogin", -11, kTradeThread}, Seen{"OnRspUserLogin", -11, kTradeThread},
                  Seen{"OnFrontDisconnected", 0x2001, kProbeThread}, Seen{"OnFrontConnected", 0, kProbeThread}));
  trader.LogIn();
  EXPECT_EQ(second.Count(6011), 1);
}

TEST_F(UnreachableFrontTest, ASessionThatALoginOpenedDuringTheSearchIsConnectedBeforeItIsLost) {
  // The search after a loss tries these first, for about a second each.
  const DeafListener deaf[3];
  trader->RegisterFront(first.Address().data());
  for (const DeafListener& each : deaf)
    trader->RegisterFront(("tcp://127.0.0.1:" + std::to_string(each.Port())).data());
  trader->Init();
  trader.WaitFor("OnFrontConnected");
  trader.LogIn();
  const UserLoginRecord login = Trader::LoginOf({});
  trader.During("OnFrontDisconnected", [&](const Callback&) {
    if (trader.Count("OnFrontDisconnected") == 1) {
      EXPECT_EQ(trader->ReqUserLogin(&login, 2), 0);
    }
  });

  first.Cut();
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin", 2).errorCode, 0);
  first.Cut();

  // The session ends the search's test, and the search tells of it on its own thread while the login's answer comes on
  // another, in either order.
  trader.WaitFor("OnFrontConnected", 3);
  const std::string story = Story();
  EXPECT_THAT(story, testing::AnyOf("+ login0 - login0 + - + ", "+ login0 - + login0 - + "));
  trader.LogIn();
  EXPECT_EQ(Story(), story + "login0 ");
}

TEST_F(UnreachableFrontTest, AProxyThatNeverRepliesFailsOnlyItsFrontsTest) {
  LoopbackPort silentProxy;
  silentProxy.Listen();
  trader->RegisterFront(Concat({"socks5://", kLoopback, ":", std::to_string(first.Port()), "/", kLoopback, ":",
                                std::to_string(silentProxy.Port())})
                            .data());
  trader->RegisterFront(second.Address().data());
  trader->Init();

  EXPECT_EQ(trader.WaitFor("OnFrontConnected").thread, kProbeThread);
  trader.LogIn();
  EXPECT_EQ(second.Count(6011), 1);
  EXPECT_EQ(first.AcceptedCount(), 0);
}

TEST_F(UnreachableFrontTest, ALoginWhileAnotherIsInFlightIsRefusedAndARefusalKeepsTheFront) {
  const Gate gate;
  first.On(6011).Once().Hold(gate).Refuse(kWrongPassword, "wrong password");
  RegisterBoth();
  trader->Init();
  trader.WaitFor("OnFrontConnected");

  ASSERT_EQ(TryLogIn(1), 0);
  first.WaitFor(6011);
  EXPECT_EQ(TryLogIn(2), -1);
  gate.Release();
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin").errorCode, kWrongPassword);

  trader.LogIn();
  EXPECT_EQ(first.Count(6011), 2);
  EXPECT_EQ(second.Count(6011), 0);
  EXPECT_EQ(trader.Count("OnRspUserLogin"), 2);
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 0);
}

TEST_F(UnreachableFrontTest, ALoginBeforeAnyFrontAnsweredFailsAndTheSearchGoesOn) {
  first.StopListening();
  trader->RegisterFront(first.Address().data());
  trader->Init();

  ASSERT_EQ(TryLogIn(1), 0);
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin").errorCode, -14);
  first.ResumeListening();
  trader.WaitFor("OnFrontConnected");
  trader.LogIn();
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 0);
}

// Each pass of a search whose front refuses it writes the same lines. The first is written, and then how many more
// came, at a pace that falls off; a pass that writes something else is written whole. The callbacks all come.
TEST_F(UnreachableFrontTest, ASearchThatFailsAlikeAtEveryPassWritesItOnceAndThenCountsTheRest) {
  constexpr int kPasses = 100;
  // Every pass then ends with OnRspError, and the client counts them.
  g_timing.probePatience = 0ms;
  g_timing.probePause = 1ms;
  first.StopListening();
  trader->RegisterFront(first.Address().data());
  trader->Init();
  trader.WaitFor("OnRspError", kPasses);
  first.ResumeListening();
  trader.WaitFor("OnFrontConnected");

  int refusedTests = 0;
  int writtenErrors = 0;
  long long countedPasses = 0;
  for (const std::string& line : ReadLogLines(flow.Path())) {
    refusedTests += line.find("QXI_TestServer_B2C error") != std::string::npos ? 1 : 0;
    writtenErrors += line.starts_with("CInterfaceLog::OnRspError_log") ? 1 : 0;
    constexpr std::string_view kCount = "The search for a front repeated its last pass ";
    if (line.starts_with(kCount)) countedPasses += std::stoll(line.substr(kCount.size()));
  }
  EXPECT_GT(countedPasses, 0);
  EXPECT_LT(refusedTests, kPasses / 10);
  EXPECT_EQ(writtenErrors + countedPasses, trader.Count("OnRspError"));
}

}  // namespace
}  // namespace QuendrixAPI::test
