
#include "TraderFixture.h"
#include "common/Timing.h"

namespace QuendrixAPI::test {
namespace {

class SessionEndTest : public TraderFixture {
 protected:
  static constexpr int kNextLogin = 500;

  void OpenBothLinks() {
    LogInAndSettle();
    OpenQueryLink(1);
    oldLinks = front.OpenLinks();
  }

  // From inside the next such callback.
  void LogInDuring(const char* callback) {
    trader.During(callback, [this, callback](const Callback&) {
      trader.During(callback, nullptr);
      const UserLoginRecord login = Trader::LoginOf(profile);
      EXPECT_EQ(trader->ReqUserLogin(&login, kNextLogin), 0);
    });
  }

  void ExpectANewSession() {
    ASSERT_EQ(trader.WaitForAnswers(kNextLogin).back().errorCode, 0);
    EXPECT_TRUE(Eventually([&] {
      const std::vector<int> open = front.OpenLinks();
      return std::find_first_of(open.begin(), open.end(), oldLinks.begin(), oldLinks.end()) == open.end();
    }));
    ASSERT_EQ(Confirm(501), 0);
    EXPECT_EQ(trader.WaitForAnswers(501).back().errorCode, 0);
    OpenQueryLink(502);
  }

  std::vector<int> oldLinks;
};

class LostLinkTest : public SessionEndTest, public testing::WithParamInterface<LinkGroup> {};

TEST_P(LostLinkTest, IsReportedOnceAndTheClientMayLogInFromTheCallback) {
  OpenBothLinks();
  LogInDuring("OnFrontDisconnected");
  front.Cut(GetParam());

  ExpectANewSession();
  trader.WaitFor("OnFrontConnected", 2);
  const Callback lost = trader.WaitFor("OnFrontDisconnected");
  EXPECT_EQ(std::tie(lost.errorCode, lost.thread), std::make_tuple(0x2001, kTradeAnswerThread));
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 1);

  front.Cut(kTradeLinks);
  trader.WaitFor("OnFrontDisconnected", 2);
}

INSTANTIATE_TEST_SUITE_P(Links, LostLinkTest, testing::Values(kTradeLinks, kQueryLinks, kAllLinks));

TEST_F(SessionEndTest, AfterALossTheNextFrontTakesOver) {
  StandInFront second;
  ScriptLogin(second);
  trader->RegisterFront(front.Address().data());
  trader.Connect(second.Address());
  LogIn();
  LogInDuring("OnFrontConnected");

  front.StopListening();
  front.Cut();

  EXPECT_EQ(trader.WaitForAnswers(kNextLogin).back().errorCode, 0);
  EXPECT_EQ(second.Count(6011), 1);
}

TEST_F(SessionEndTest, LoginsThatKeepFailingDoNotKeepTheNextFrontFromBeingFound) {
  g_timing.probePause = std::chrono::hours(1);  // one pass over the fronts has to do
  StandInFront spare;
  ScriptLogin(spare, profile);
  trader->RegisterFront(front.Address().data());
  trader->RegisterFront(spare.Address().data());
  LogIn();

  const auto logIn = [this](const Callback&) {
    const UserLoginRecord login = Trader::LoginOf(profile);
    trader->ReqUserLogin(&login, 1);
  };
  trader.During("OnFrontDisconnected", logIn);
  trader.During("OnRspUserLogin", logIn);
  front.StopListening();
  front.Cut();
  spare.WaitFor(6011);
  trader.Release();
}

TEST_F(SessionEndTest, AnAcceptedLogoutIsNoDisconnectionThoughTheServerHangsUp) {
  OpenBothLinks();
  LogInDuring("OnRspUserLogout");
  front.On(6061).Answer("Y|").Cut();
  LogOut(2);

  ExpectANewSession();
  const auto logout = trader.WaitFor("OnRspUserLogout").As<UserLogoutRecord>();
  EXPECT_STREQ(logout.broker, "9000");
  EXPECT_STREQ(logout.user, "800001");
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 0);
}

TEST_F(SessionEndTest, ARefusedLogoutEndsTheSessionToo) {
  OpenBothLinks();
  LogInDuring("OnRspUserLogout");
  front.On(6061).Refuse(12, "no");
  LogOut(2);

  ExpectANewSession();
  EXPECT_EQ(trader.WaitFor("OnRspUserLogout").errorCode, 12);
}

TEST_F(SessionEndTest, ALogoutThatLosesTheLinkIsAnErrorAndADisconnection) {
  OpenBothLinks();
  LogInDuring("OnFrontDisconnected");
  front.On(6061).Cut();
  LogOut(2);

  ExpectANewSession();
  const Callback error = trader.WaitFor("OnRspError");
  EXPECT_LT(error.errorCode, 0);
  EXPECT_EQ(std::tie(error.requestId, error.thread), std::make_tuple(2, kTradeThread));
}

TEST_F(SessionEndTest, EveryFailedLoginMayBeRepeatedFromItsCallback) {
  const std::tuple<std::function<void()>, int, const char*> failures[] = {
      {[&] { front.On(6011).Once().Refuse(1001, "wrong").Cut(); }, 1001, kTradeAnswerThread},
      {[&] { front.On(6011).Once().Answer("?|"); }, 2, kTradeAnswerThread},
      {[&] { front.On(6011).Once().Cut(); }, -12, kTradeThread},
      {[&] { front.On(6040).Once().Refuse(1, "no"); }, 2, kTradeThread},
      {[&] { front.On(kNextRow).Once().Cut(); }, 2, kTradeThread},
  };
  trader.Connect(front.Address());
  int round = 0;
  for (const auto& [script, errorCode, thread] : failures) {
    SCOPED_TRACE(++round);
    script();
    LogInDuring("OnRspUserLogin");
    const Callback failed = trader.TryLogIn(Trader::LoginOf(profile));
    EXPECT_EQ(std::tie(failed.errorCode, failed.thread), std::tie(errorCode, thread));
    EXPECT_FALSE(failed.HasRecord());

    ASSERT_EQ(trader.WaitFor("OnRspUserLogin", 2 * round).errorCode, 0);
    ASSERT_EQ(LogOut(round), 0);
    EXPECT_EQ(trader.WaitForAnswers(round).back().errorCode, 0);
  }
}

// The communication library brings a link back by itself, but what was pushed meanwhile is gone.
TEST_F(SessionEndTest, ALinkThatCameBackBeforeItsLossWasReportedStillEndsTheSession) {
  g_timing.connectionTick = std::chrono::milliseconds(100);
  trader.During("OnRspUserLogin", [&](const Callback&) {
    trader.During("OnRspUserLogin", nullptr);
    front.WaitFor(6036);
    front.Cut();
    EXPECT_TRUE(Logged("OnStatusChange_B2C$0|6|5|"));
    // A logout stops the watch for losses, and this one fails before it is sent.
    const UserLogoutRecord stranger = {"9000", "stranger"};
    trader->ReqUserLogout(&stranger, 1);
    trader.WaitForAnswers(1);
  });
  LogIn();

  trader.WaitFor("OnFrontConnected", 2);
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 1);
  EXPECT_EQ(Confirm(2), -7);
}

TEST_F(SessionEndTest, ALoginWaitsForTheLastSessionsPushesAndHoldsUpNoOtherObject) {
  LogIn();
  Trader other(flow.Path());
  trader.During("OnRtnQuote", [&](const Callback&) {
    trader.During("OnRtnQuote", nullptr);
    LogInDuring("OnRspUserLogout");
    LogOut(1);
    trader.WaitForAnswers(1);
    // Once this refusal has come, the logout's callback has queued its login.
    Confirm(2);
    trader.WaitForAnswers(2);
    other.Connect(front.Address());
    other.LogIn({.user = "800002"});
    EXPECT_EQ(front.Count(6011), 2);
  });
  front.Push(Row::Topic(15014).AsPush());

  EXPECT_EQ(trader.WaitForAnswers(kNextLogin).back().errorCode, 0);
  EXPECT_EQ(front.WaitFor(6011, 3).Field(6), profile.user);
}

TEST_F(SessionEndTest, AHangUpOnARefusedQueryLoginLeavesTheSessionOpen) {
  LogIn();
  front.On(6011).Refuse(1001, "too many logins").Cut();
  const QryExchangeRecord query{};
  trader->ReqQryExchange(&query, 1);
  ASSERT_TRUE(Eventually([&] { return front.Count(6011) >= 2; }));
  ASSERT_TRUE(Logged("OnStatusChange_B2C$511|5|"));

  ASSERT_EQ(Confirm(2), 0);
  EXPECT_EQ(trader.WaitForAnswers(2).back().errorCode, 0);
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 0);
}

}  // namespace
}  // namespace QuendrixAPI::test
