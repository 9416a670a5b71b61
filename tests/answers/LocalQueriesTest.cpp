// The queries that are answered, wholly or in part, from what the session holds.
#include "support/QueryFixture.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI::test {
namespace {

class LocalQueriesTest : public QueryFixture {
 protected:
  CContext& Session() { return static_cast<CThostFtdcTraderApi_impl&>(trader.Api()).GetContext(); }

  void CacheTwoOrders() {
    Session().GetOrderCache().Add({.orderRef = "1", .exchange = "SHFE", .exchangeOrderNo = "71"});
    Session().GetOrderCache().Add({.orderRef = "2", .exchange = "DCE", .installId = 1, .exchangeOrderNo = "72"});
  }

  // No operation queues this key, so the test does.
  std::vector<Callback> AskCache(const std::string& exchangeAndNumber) {
    const std::string text = std::to_string(++requestId) + "||" + exchangeAndNumber + "|";
    Session().Queues().queryRequests.Push({.instanceId = Session().GetInstanceId(), .key = 6019, .text = text});
    return AnswersTo(requestId);
  }

  std::string InstrumentsFor(const QryInstrumentRecord& request) {
    std::string names;
    for (const Callback& answer : Ask(&TraderApi::ReqQryInstrument, request)) {
      const auto instrument = answer.HasRecord() ? answer.As<InstrumentRecord>() : InstrumentRecord{};
      names += Concat({instrument.exchange, ":", instrument.instrument, answer.isLast ? "!" : ","});
    }
    return names;
  }
};

TEST_F(LocalQueriesTest, Instruments) {
  StartSession();
  EXPECT_EQ(InstrumentsFor({"not looked at"}),
            "CZCE:QC2705,DCE:SP qm2703&qm2705,SHFE:qa2703,DCE:qm2703,DCE:qm2703-C-3000,DCE:qm2705!");
  EXPECT_EQ(InstrumentsFor({"", "shfe"}), "SHFE:qa2703!");
  EXPECT_EQ(InstrumentsFor({"qm2703", "DCE"}), "DCE:qm2703!");
  EXPECT_EQ(InstrumentsFor({"qm2703", "SHFE"}), ":!");
  EXPECT_EQ(trader.WaitFor("OnRspQryInstrument").As<InstrumentRecord>().volumeMultiple, kCzceFuture.multiple);
  EXPECT_EQ(front.Count(6018), 1);
}

TEST_F(LocalQueriesTest, EmptyInstrumentTableStillEnds) {
  front.On(6018).Rows({});
  front.On(6105).Rows({});
  StartSession();
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInstrument)), "null!");
}

TEST_F(LocalQueriesTest, TradingAlgosFollowTheExchange) {
  StartSession();
  const auto algosOf = [&](const QryBrokerTradingAlgosRecord& request) {
    const auto algos = Ask(&TraderApi::ReqQryBrokerTradingAlgos, request).at(0).As<BrokerTradingAlgosRecord>();
    return Concat({algos.broker, algos.exchange, algos.instrument}) + algos.algorithm1 + algos.algorithm2 +
           algos.algorithm3;
  };
  EXPECT_EQ(algosOf({"b", "DCE", "x"}), "bDCEx222");
  EXPECT_EQ(algosOf({"b", "CZCE", "x"}), "bCZCEx333");
  EXPECT_EQ(algosOf({"b", "SHFE", "x"}), "bSHFEx111");
  // What the request left empty comes back blank, as in every answer.
  EXPECT_EQ(algosOf({"b", "DCE", ""}), "bDCE 222");
  EXPECT_EQ(algosOf({"", "", ""}), "   111");
}

TEST_F(LocalQueriesTest, SettlementConfirmation) {
  StartSession();
  const auto before = Ask(&TraderApi::ReqQrySettlementInfoConfirm);
  EXPECT_EQ(Outline(before), "null!");
  EXPECT_EQ(before[0].errorText, "客户尚未确认");

  Ask(&TraderApi::ReqSettlementInfoConfirm, OfInvestor<SettlementInfoConfirmRecord>());
  const auto after = Ask(&TraderApi::ReqQrySettlementInfoConfirm, {"b"}).at(0).As<SettlementInfoConfirmRecord>();
  EXPECT_EQ(Concat({after.broker, after.investor, after.confirmDate, after.confirmTime}), "b80000120270104");
  // What the request left empty comes back blank, as in every answer.
  const auto blank = Ask(&TraderApi::ReqQrySettlementInfoConfirm).at(0).As<SettlementInfoConfirmRecord>();
  EXPECT_STREQ(blank.broker, " ");
}

TEST_F(LocalQueriesTest, SessionWithoutATradingDayCountsAsNotLoggedIn) {
  front.On(6030).Answer("Y|");
  StartSession();
  for (const auto& answers : {Ask(&TraderApi::ReqQryInstrument), Ask(&TraderApi::ReqQryBrokerTradingAlgos),
                              Ask(&TraderApi::ReqQrySettlementInfoConfirm), AskCache("|")}) {
    EXPECT_EQ(Outline(answers), "1!");
    EXPECT_EQ(answers[0].errorText, "客户尚未登录");
  }
}

TEST_F(LocalQueriesTest, OrdersFromTheCache) {
  StartSession();
  EXPECT_EQ(Outline(AskCache("DCE|72")), "null!");

  CacheTwoOrders();
  EXPECT_EQ(Outline(AskCache("DCE|")), "row row!");
  const auto found = AskCache("DCE|72");
  ASSERT_EQ(Outline(found), "row!");
  EXPECT_STREQ(found[0].As<OrderRecord>().orderRef, "2");
  const auto missing = AskCache("DCE|71");
  EXPECT_EQ(Outline(missing), "1!");
  EXPECT_EQ(missing[0].errorText, "无此报单");
}

TEST_F(LocalQueriesTest, TradeTakesItsReferenceAndTypeFromTheCachedOrder) {
  profile.raisesLogLevel = true;
  UseProfile();
  StartSession();
  CacheTwoOrders();
  front.On(6013).Rows({Row("S").Set(18, 71), Row("D").Set(18, 72), Row("D").Set(18, 73)});

  std::string seen;
  for (const Callback& answer : Ask(&TraderApi::ReqQryTrade)) {
    const auto trade = answer.As<TradeRecord>();
    seen += Concat({trade.orderRef, ":"}) + trade.tradeType + ' ';
  }
  EXPECT_EQ(seen, "1:0 2:4 :0 ");
  EXPECT_TRUE(Logged("查成交报单失败"));
}

}  // namespace
}  // namespace QuendrixAPI::test
