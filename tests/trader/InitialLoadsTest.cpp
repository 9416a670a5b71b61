#include "trader/OrderFixture.h"

namespace QuendrixAPI::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InitialLoadsTest : public OrderFixture {
 protected:
  // Orders of five lots from an earlier session: "1" rests, "2" has traded two lots and "3" all five.
  InitialLoadsTest() {
    for (const char* key : {"1#2#1", "1#2#2", "1#2#3"}) {
      day.AddUnannouncedOrder({.volume = 5, .price = kRestingPrice, .key = key});
    }
    day.Fill(kSecond, 2);
    day.Fill(kThird, 1);
    day.Fill(kThird, 4);
  }

  void LogInResuming(int resumeType) {
    trader->SubscribePrivateTopic(resumeType);
    LogIn();
    Settle();
  }

  void LoseTheLink() {
    front.Cut();
    trader.WaitFor("OnFrontConnected", 2);
  }

  Texts Errors() const {
    Texts errors;
    for (const Callback& error : trader.All("OnRspError")) {
      errors.push_back(std::to_string(error.errorCode) + " " + error.errorText);
    }
    return errors;
  }

  static constexpr int kFirst = TradingDay::kFirstLocalNo;
  static constexpr int kSecond = kFirst + 1;
  static constexpr int kThird = kFirst + 2;

  TradingDay day{front, profile};
};

TEST_F(InitialLoadsTest, FromTheStartEveryLoginBringsTheWholeDay) {
  LogInResuming(0);
  EXPECT_THAT(States("1"), ElementsAre("3 0/5", "3 0/5"));
  EXPECT_THAT(States("2"), ElementsAre("3 0/5", "1 2/3"));
  EXPECT_THAT(States("3"), ElementsAre("3 0/5", "0 5/0"));
  EXPECT_THAT(Fills(), ElementsAre(2, 1, 4));
  EXPECT_STREQ(trader.WaitFor("OnRtnTrade").As<TradeRecord>().orderRef, "2");
  EXPECT_TRUE(Logged("m_InitOrder.size:3"));

  const OrderActionRecord cancel = CancelOf(Reports("1").back());
  trader->ReqOrderAction(&cancel, 1);
  WaitForState("1", "5 0/5");
  LoseTheLink();
  LogInResuming(0);
  EXPECT_EQ(States("1").back(), "5 0/5");
  EXPECT_THAT(Fills(), ElementsAre(2, 1, 4, 2, 1, 4));
}

TEST_F(InitialLoadsTest, FromTheLastRecordALoginBringsOnlyWhatWasMissed) {
  LogInResuming(1);
  day.Fill(kSecond, 1);
  trader.WaitFor("OnRtnTrade", 4);

  LoseTheLink();
  day.Fill(kSecond, 2);
  LogInResuming(1);
  EXPECT_THAT(Fills(), ElementsAre(2, 1, 4, 1, 2));
  EXPECT_THAT(States("2"), ElementsAre("3 0/5", "1 2/3", "1 3/2", "0 5/0"));
  EXPECT_THAT(States("3"), ElementsAre("3 0/5", "0 5/0"));
}

TEST_F(InitialLoadsTest, FromTheLoginOnlyTheCacheIsFilledAndATradeFetchesItsOrder) {
  LogInResuming(2);
  EXPECT_EQ(trader.Count("OnRtnOrder"), 0);
  EXPECT_EQ(front.Count(6013), 0);

  // This server lists all orders, whichever is asked for.
  front.On(6145).Rows({OrderRow(day.Order(kThird)), OrderRow(day.Order(kSecond))});
  day.Fill(kSecond, 1);
  day.Fill(kSecond, 2);
  trader.WaitFor("OnRtnTrade", 2);
  EXPECT_THAT(States("2"), ElementsAre("3 0/5", "1 3/2", "0 5/0"));
  EXPECT_THAT(States("3"), ElementsAre("0 5/0"));
  const Request resync = front.WaitFor(6145, 2);
  EXPECT_THAT((Texts{resync.Field(8), resync.Field(9), resync.Field(10)}),
              ElementsAre(std::to_string(kSecond), kShfe.code, kBusinessUnit));

  OrderActionRecord cancel = CancelOf(Reports("2").back());
  SafeStrCopy(cancel.orderRef, "1");
  trader->ReqOrderAction(&cancel, 1);
  WaitForState("1", "5 0/5");
}

TEST_F(InitialLoadsTest, AResynchronisationThatFindsNothingHoldsUpNoFill) {
  LogInResuming(2);
  front.On(6145).Once().Rows({});
  front.On(6145).Refuse(1, "no");

  day.Fill(kFirst, 1);
  day.Fill(kSecond, 3);
  day.Fill(kFirst, 2);
  trader.WaitFor("OnRtnTrade", 3);
  EXPECT_THAT(Fills(), ElementsAre(1, 3, 2));
  EXPECT_EQ(front.Count(6145), 3);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(InitialLoadsTest, AFillWhoseOrderCannotBeAskedForIsNotHeldUp) {
  LogInResuming(2);
  // A silent query holds the query thread while the queue behind it fills up. It must be out of the queue first, or
  // the queue has room for the order's query once the thread takes it.
  front.On(6038).Silence();
  OpenQueryLink(1);
  const QryExchangeRecord query{};
  while (trader.Count("OnRspError") == 0) trader->ReqQryExchange(&query, 2);
  ASSERT_EQ(trader.WaitFor("OnRspError").errorCode, -2);
  const int asked = front.Count(6145);

  day.Fill(kFirst, 1);
  day.Fill(kSecond, 3);
  trader.WaitFor("OnRtnTrade", 2);
  EXPECT_THAT(Fills(), ElementsAre(1, 3));
  EXPECT_EQ(front.Count(6145), asked);
}

TEST_F(InitialLoadsTest, AFillThatAwaitsItsOrderSurvivesANewLogin) {
  // Another object's query keeps the query thread from the resynchronisation.
  Trader other(flow.Path());
  other.Connect(front.Address());
  other.LogIn({.user = "800002"});
  front.On(6038).Once().Silence();
  const QryExchangeRecord query{};
  other->ReqQryExchange(&query, 1);
  front.WaitFor(6038, 2);

  LogInResuming(2);
  day.Fill(kFirst, 1);
  ASSERT_TRUE(Logged("|16005|"));
  front.Cut(front.TradeLinksOf(profile.user).at(0));
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();
  EXPECT_THAT(Fills(), ElementsAre(1));
}

TEST_F(InitialLoadsTest, AFillBetweenTheLoadsComesOnce) {
  front.On(6257).Do([this](const Call&) { day.Fill(kSecond, 3); });
  LogInResuming(0);
  EXPECT_THAT(Fills(), testing::UnorderedElementsAre(2, 1, 4, 3));
  EXPECT_EQ(States("2").back(), "0 5/0");
}

// The front pushes the order's cancel before it answers the order load, but the client gets the loaded states first.
TEST_F(InitialLoadsTest, APushDuringTheLoadsComesAfterTheLoadedStates) {
  const BrokerOrder queued = day.Order(kFirst);
  BrokerOrder cancelled = queued;
  cancelled.status = server_code::kCancelled;
  cancelled.exchangeNo = 4001;
  ++cancelled.version;
  front.On(6145).Push(OrderPush(cancelled, 1).AsPush()).Rows({OrderRow(queued)});
  front.On(6013).Rows({TradeRow({1, kFirst, 1, kRestingPrice}, cancelled)});
  trader->SubscribePrivateTopic(0);
  LogIn();
  WaitForState("1", "5 0/5");
  EXPECT_THAT(States("1"), ElementsAre("3 0/5", "3 0/5", "5 0/5"));

  // Only the pushed order has the exchange's number by which the trade finds it.
  EXPECT_STREQ(trader.WaitFor("OnRtnTrade").As<TradeRecord>().orderRef, "1");
}

TEST_F(InitialLoadsTest, TheTradesComeEvenWhenTheOrderLoadIsRefused) {
  for (const int function : {6026, 6145, 6257, 6036}) front.On(function).Refuse(1, "no");
  LogInResuming(0);
  EXPECT_THAT(Errors(), ElementsAre("6 Query order failed"));
  EXPECT_THAT(Fills(), ElementsAre(2, 1, 4));
  EXPECT_TRUE(Logged("60131初始成交查报单失败"));
  EXPECT_TRUE(Logged("Query OpenCombinePosition failed!"));
}

TEST_F(InitialLoadsTest, ALoadThatEndsEarlySaysSo) {
  front.On(6013).Rows({TradeRow(day.Trades().at(0), day.Order(kSecond)), "N|1|gone"});
  LogInResuming(0);
  EXPECT_THAT(Errors(), ElementsAre("6 Query trade failed"));
  EXPECT_THAT(Fills(), ElementsAre(2));

  LoseTheLink();
  front.On(6145).Do([](const Call& call) { call.Front().On(kNextRow).After(1).Once().Cut(); });
  LogIn();
  trader.WaitFor("OnRspError", 3);
  EXPECT_THAT(Errors(), ElementsAre("6 Query trade failed", "6 Query order failed", "6 Query trade failed"));
}

TEST_F(InitialLoadsTest, BringTheExchangesStatusAndTheExerciseOrders) {
  const Row exercise = Row::Numbered(37).Set(5, kDce.code).Set(23, {0, kBusinessUnit, 0}).Set(32, {"1#2#8", '1'});
  front.On(6026).Rows({Row().Set(3, {kDce.secondCode, "", 1, "09:00:00"})});
  front.On(6257).Rows({exercise, Row(exercise).Set(4, 32).Set(7, 'd').Set(32, {"1#2#9", '2'})});
  LogInResuming(1);

  const auto status = trader.WaitFor("OnRtnInstrumentStatus").As<InstrumentStatusRecord>();
  EXPECT_STREQ(status.exchange, kDce.id);
  EXPECT_EQ(status.instrumentStatus, '2');
  EXPECT_STREQ(trader.WaitFor("OnRtnExecOrder").As<ExecOrderRecord>().execOrderRef, "8");
  const auto cancelled = trader.WaitFor("OnRtnExecOrder", 2).As<ExecOrderRecord>();
  EXPECT_STREQ(cancelled.execOrderRef, "9");
  EXPECT_EQ(cancelled.volume, 109);
}

TEST_F(InitialLoadsTest, EachRowAddsALegToItsCombinationAndEachLoginStartsAnew) {
  const Row leg = Row::Numbered(39).Set(4, kDce.code).Set(20, {'0', '1'}).Set(35, "SPDX");
  front.On(6036).Rows({Row(leg).Set(8, 2).Set(15, {"qm", "2705"}), Row(leg).Set(8, 1).Set(40, kNearLeg.id)});
  auto* voc = static_cast<CQXVocApi*>(trader->LoadExtApi(static_cast<CQXVocSpi*>(&trader), "QXVocApi"));
  LogInResuming(2);
  LoseTheLink();
  LogInResuming(2);

  const auto query = OfInvestor<QueryInvestorOpenCombinePositionRecord>();
  ASSERT_EQ(voc->ReqQueryInvestorOpenCombinePosition(&query, 1), 0);
  const std::vector<Callback> legs = trader.WaitForAnswers(1);
  ASSERT_EQ(legs.size(), 2U);
  const auto far = legs[1].As<InvestorOpenCombinePositionRecord>();
  EXPECT_THAT((Texts{far.field1,
                     far.openDate,
                     far.exchange,
                     far.broker,
                     far.investor,
                     far.text7,
                     far.tradeNo,
                     far.instrument,
                     far.relatedInstrument,
                     {far.hedgeFlag, far.direction}}),
              ElementsAre(profile.tradingDay, "112", kDce.id, profile.broker, "106", "110", "114", kFarLeg.id,
                          "SPD qm2703&qm2705", "11"));
  EXPECT_THAT((std::vector{far.volume, far.number17, far.number18}), ElementsAre(118, 2, 138));
  EXPECT_THAT((std::vector{far.amount13, far.amount14, far.field15}), ElementsAre(130, 131, 129));
}

}  // namespace
}  // namespace QuendrixAPI::test
