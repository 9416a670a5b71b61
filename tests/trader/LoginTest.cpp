#include "support/SessionFixture.h"

namespace QuendrixAPI::test {
namespace {

using LoginTest = SessionFixture;

TEST_F(LoginTest, AnswerCarriesTheSession) {
  const RspUserLoginRecord login = LogIn();

  EXPECT_EQ(login.tradingDay, profile.tradingDay);
  EXPECT_EQ(login.user, profile.user);
  EXPECT_STREQ(login.systemName, kSystemName);
  EXPECT_EQ(login.sessionNo, kFirstSessionNo);
  EXPECT_STREQ(login.maxOrderRef, "1");
  EXPECT_EQ(trader->GetTradingDay(), profile.tradingDay);
  EXPECT_EQ(trader.WaitFor("OnFrontConnected").thread, kProbeThread);
  EXPECT_EQ(trader.WaitFor("OnRspUserLogin").thread, kTradeAnswerThread);
}

TEST_F(LoginTest, WorksAgainAfterALostLink) {
  LogIn();
  front.Cut();

  EXPECT_EQ(trader.WaitFor("OnFrontDisconnected").errorCode, 0x2001);
  trader.WaitFor("OnFrontConnected", 2);
  EXPECT_EQ(LogIn().sessionNo, kFirstSessionNo + 1);
}

}  // namespace
}  // namespace QuendrixAPI::test
