#include "OrderFixture.h"
#include "support/Extensions.h"

namespace QuendrixAPI::test {
namespace {

constexpr int kLocalNo = TradingDay::kFirstLocalNo;

Row Accepted(const StandInExchange& exchange, int localNo) {
  return Row().Set(3, {0, "ok", exchange.secondCode, kBusinessUnit, localNo});
}

// One line for each callback: the error, the order's key if there is one, and whether it is the last.
Texts Verdicts(const std::vector<Callback>& answers) {
  Texts verdicts;
  for (const Callback& answer : answers) {
    std::string verdict = std::to_string(answer.errorCode) + " " + answer.errorText;
    if (answer.HasRecord()) {
      const BulkCancelOrderKeyRecord key = answer.As<BulkCancelOrderRecord>().keys[0];
      verdict += Concat({" ", key.orderRef, ",", std::to_string(key.frontNo), ",", std::to_string(key.sessionNo)});
    }
    verdicts.push_back(verdict + (answer.isLast ? " last" : ""));
  }
  return verdicts;
}

class BulkCancelTest : public OrderFixture, protected Extensions {
 protected:
  BulkCancelTest() : Extensions(trader) {}

  // Logs in and leaves order "1" in the market, with 2 of its 5 lots traded.
  void StartTrading() {
    day.emplace(front, profile);
    login = LogIn();
    const OrderInsertRecord order = Order("1", 5, kRestingPrice);
    ASSERT_EQ(trader->ReqOrderInsert(&order, 100), 0);
    WaitForState("1", "3 0/5");
    day->Fill(kLocalNo, 2);
    WaitForState("1", "1 2/3");
  }

  // Of the references 1 to `count`.
  void Cancel(int count, int requestId, char kind = '0') {
    auto cancel = OfInvestor<BulkCancelOrderRecord>();
    cancel.cancelKind = kind;
    cancel.nCount = count;
    for (int i = 0; i < count; ++i) {
      cancel.keys[i] = {"", login.frontNo, login.sessionNo, "SHFE", ""};
      SafeStrCopy(cancel.keys[i].orderRef, std::to_string(i + 1));
    }
    ASSERT_EQ(voc->ReqBulkCancelOrder(&cancel, requestId), 0);
  }

  std::optional<TradingDay> day;
  RspUserLoginRecord login{};
};

TEST_F(BulkCancelTest, KnownOrdersGoByLocalNumberAndFiveShareAField) {
  StartTrading();
  Cancel(7, 1);

  const std::string key = "," + std::to_string(login.frontNo) + ",5001;";
  EXPECT_THAT(front.WaitFor(6131).text, testing::EndsWith("|5001| |11,SEAT01,1001;2" + key + "3" + key + "4" + key +
                                                          "5" + key + "|6" + key + "7" + key + "| "));
  EXPECT_TRUE(Logged("ReqBulkCancelOrder_ErrorKey"));
}

TEST_F(BulkCancelTest, AnAcceptedCancelIsAnOrderReportAndFailuresAreAnswers) {
  StartTrading();
  const std::size_t reported = Reports("1").size();
  front.On(6131).Rows({"5|too late|2|6|7", Accepted(kShfe, kLocalNo), "8|unknown|3|9|10", Accepted(kShfe, 4242)});
  Cancel(4, 1);

  const std::vector<Callback> answers = trader.WaitForAnswers(1);
  EXPECT_EQ(Verdicts(answers), (Texts{"5 too late 2,6,7", "8 unknown 3,9,10 last"}));
  EXPECT_EQ(answers[0].As<BulkCancelOrderRecord>().investor, profile.user);
  EXPECT_EQ(answers[0].thread, kTradeAnswerThread);
  EXPECT_TRUE(Logged("撤单回报查报单失败"));

  Settle();
  ASSERT_EQ(Reports("1").size(), reported + 1);
  const OrderRecord report = Reports("1").back();
  EXPECT_STREQ(report.statusText, "等待撤除");
  EXPECT_STREQ(report.instrument, kFuture.id);
  EXPECT_EQ(report.volume, 5);
  EXPECT_EQ(report.volumeTraded, 2);
  EXPECT_EQ(report.volumeRemaining, 3);

  BrokerOrder cancelled = day->Order(kLocalNo);
  cancelled.status = server_code::kPartCancelled;
  ++cancelled.version;
  front.Push(OrderChangePush(cancelled, 99).AsPush());
  EXPECT_TRUE(Eventually([&] { return Reports("1").back().orderStatus == '5'; }));
}

TEST_F(BulkCancelTest, AnAcceptedCancelOfACombinationIsAnOrderReport) {
  login = LogIn();
  front.Push(Row::Topic(15008)
                 .Set(1, 1)
                 .Set(7, {profile.user, 77, 'p', 1, 7001, kDce.tradingCode, kDce.code, kDce.secondCode, kBusinessUnit})
                 .Set(24, {3, 2, 0, 5, -50, "SP"})
                 .Set(33, {'0', '0', '0', kNearLeg.id, kFarLeg.id})
                 .Set(43, "6#7#1")
                 .AsPush());
  WaitForState("1", "1 2/3");
  front.On(6132).Rows({Accepted(kDce, 77)});
  Cancel(1, 1, '1');

  const auto report = trader.WaitFor("OnRtnOrder", 2).As<OrderRecord>();
  EXPECT_STREQ(report.orderRef, "1");
  EXPECT_STREQ(report.instrument, kCombination);
  EXPECT_EQ(StateOf(report), "3 2/3");
}

TEST_F(BulkCancelTest, ANumberedStreamLeavesTheReportsToTheServerButNotTheFailures) {
  profile.pa5457 = true;
  StartTrading();
  const std::size_t reported = Reports("1").size();
  front.On(6131).Rows({Accepted(kShfe, kLocalNo), "5|too late|2|6|7", "N|12|cursor lost"}, 4);
  Cancel(4, 1);

  EXPECT_EQ(Verdicts(trader.WaitForAnswers(1)), (Texts{"5 too late 2,6,7", "12 cursor lost last"}));
  day->Fill(kLocalNo);
  WaitForState("1", "0 5/0");
  EXPECT_EQ(Reports("1").size(), reported + 1);
}

TEST_F(BulkCancelTest, ARequestThatFailsAsAWholeHasOneAnswer) {
  StartTrading();
  front.On(6131).Refuse(31, "closed");
  Cancel(1, 1);
  EXPECT_EQ(Verdicts(trader.WaitForAnswers(1)), Texts{"31 closed last"});

  front.On(6131).Rows({});
  Cancel(1, 2);
  EXPECT_EQ(Verdicts(trader.WaitForAnswers(2)), Texts{"311000951 待撤委托单不存在! last"});

  front.On(6131).Cut();
  Cancel(2, 3);
  const std::vector<Callback> answers = trader.WaitForAnswers(3);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_LT(answers[0].errorCode, 0);
  EXPECT_EQ(answers[0].As<BulkCancelOrderRecord>().nCount, 2);
  EXPECT_EQ(answers[0].thread, kTradeThread);
}

TEST_F(BulkCancelTest, RowsThatBreakOffGiveTheKnownFailuresAndThenTheWholeRequest) {
  StartTrading();
  front.On(6131).Rows({Accepted(kShfe, kLocalNo), "5|too late|2|6|7"}, 3);
  front.On(kNextRow).WhenField(2, "1").After(2).Once().Cut();
  Cancel(3, 1);

  const std::vector<Callback> answers = trader.WaitForAnswers(1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(Verdicts(answers)[0], "5 too late 2,6,7");
  EXPECT_LT(answers[1].errorCode, 0);
  EXPECT_EQ(answers[1].As<BulkCancelOrderRecord>().nCount, 3);
}

}  // namespace
}  // namespace QuendrixAPI::test
