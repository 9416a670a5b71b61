#include <algorithm>
#include <map>

#include "PushFixture.h"
#include "support/LogFiles.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Row FullOrder() {
  return Row::Numbered(52)
      .Set(3, 15002)
      .Set(9, {"Z", "", "QC2705", "", 'p'})
      .Set(15, {'1', "", '2', " 强平 ", '1'})
      .Set(22, 122.5)
      .Set(40, 0)
      .Set(43, {'0', '2', 145.25})
      .Set(49, "3#77#12");
}

constexpr OrderRecord kFullOrder = {.broker = "9000",
                                    .investor = "800001",
                                    .instrument = "QC2705",
                                    .orderRef = "12",
                                    .priceType = '2',
                                    .direction = '1',
                                    .offsetFlags = "3",
                                    .hedgeFlags = "3",
                                    .limitPrice = 122.5,
                                    .volume = 121,
                                    .timeCondition = '1',
                                    .volumeCondition = '1',
                                    .minVolume = 152,
                                    .code16 = '1',
                                    .stopPrice = 145.25,
                                    .businessUnit = "141",
                                    .requestId = 148,
                                    .localOrderNo = "108",
                                    .exchange = "CZCE",
                                    .clientId = "127",
                                    .exchangeInstrument = "QC705",
                                    .submitStatus = '3',
                                    .tradingDay = "20270104",
                                    .settlementId = 142,
                                    .exchangeOrderNo = "126",
                                    .orderSource = '0',
                                    .orderStatus = '1',
                                    .orderType = '0',
                                    .volumeTraded = 123,
                                    .volumeRemaining = 125,
                                    .insertDate = "20270104",
                                    .insertTime = "129",
                                    .activeTime = "146",
                                    .cancelTime = "133",
                                    .sequenceNo = 1,
                                    .frontNo = 3,
                                    .sessionNo = 77,
                                    .userProductInfo = "147",
                                    .statusText = "114",
                                    .userForceClose = 1};

Row FullCombOrder() {
  return Row::Numbered(46)
      .Set(3, 15008)
      .Set(9, 'p')
      .Set(13, "D")
      .Set(28, {-128.5, "SP", '1', '2'})
      .Set(33, {'1', '2', '1', "a", "b", "  ", "d", 0})
      .Set(43, "3#77#12");
}

constexpr OrderRecord kFullCombOrder = {.broker = "9000",
                                        .investor = "800001",
                                        .instrument = "SP a&b&d",
                                        .orderRef = "12",
                                        .priceType = '1',
                                        .direction = '1',
                                        .offsetFlags = "3",
                                        .hedgeFlags = "3",
                                        .limitPrice = -128.5,
                                        .volume = 127,
                                        .timeCondition = '1',
                                        .volumeCondition = '1',
                                        .code16 = '1',
                                        .businessUnit = "115",
                                        .requestId = 142,
                                        .localOrderNo = "108",
                                        .exchange = "DCE",
                                        .installId = 1,
                                        .submitStatus = '3',
                                        .tradingDay = "20270104",
                                        .settlementId = 116,
                                        .exchangeOrderNo = "111",
                                        .orderSource = '0',
                                        .orderStatus = '1',
                                        .orderType = '2',
                                        .volumeTraded = 125,
                                        .volumeRemaining = 124,
                                        .insertDate = "20270104",
                                        .insertTime = "120",
                                        .cancelTime = "122",
                                        .sequenceNo = 1,
                                        .frontNo = 3,
                                        .sessionNo = 77,
                                        .userProductInfo = "141",
                                        .statusText = "部分成交",
                                        .userForceClose = 117,
                                        .totalTradedVolume = 132};

// Names the order of FullOrder and says no more than that it waits to be cancelled.
Row BareChange() { return Row::Topic(15004).Set(8, {108, "Z"}).Set(13, 'f').Set(38, 200).Set(41, {141, 0}); }

Row FullTrade() {
  return Row::Numbered(51)
      .Set(3, 15005)
      .Set(8, "Z")
      .Set(13, {"QC2705", "", '1', "", '2', "", '1'})
      .Set(23, 123.5)
      .Set(48, "3#77#12");
}

using OrderPushTest = BothEnginesFixture;
INSTANTIATE_TEST_SUITE_P(Engines, OrderPushTest, ::testing::Bool(), EngineName);

TEST_P(OrderPushTest, OrderAndItsChangeFillEveryField) {
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullOrder()), kFullOrder));
  EXPECT_TRUE(Logged("OnRtnOrder"));

  static OrderRecord changed = kFullOrder;
  changed.orderStatus = '5';
  SafeStrCopy(changed.statusText, "gone");
  changed.volumeTraded = 223;
  changed.volumeRemaining = 225;
  SafeStrCopy(changed.cancelTime, "233");
  SafeStrCopy(changed.userProductInfo, "247");
  changed.minVolume = 252;
  changed.submitStatus = '1';
  changed.sequenceNo = 2;
  const Row change = FullOrder()
                         .Set(3, 15004)
                         .Set(13, {'b', "gone"})
                         .Set(21, {1, 1, 223, 1, 225})
                         .Set(33, 233)
                         .Set(37, {0, 238})
                         .Set(47, {247, 1, "9#9#9"})
                         .Set(52, 252);
  EXPECT_TRUE(Carries(OnlyCallbackOf(change), changed));

  const auto last = OnlyCallbackOf(Row(change).Set(23, 1).Set(37, {1, 239})).As<OrderRecord>();
  EXPECT_EQ(last.volumeTraded, 223) << "field 37 says that the traded volume stands";
}

TEST_P(OrderPushTest, CombinationAndItsChangeFillEveryField) {
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullCombOrder()), kFullCombOrder));

  static OrderRecord changed = kFullCombOrder;
  changed.orderStatus = '5';
  SafeStrCopy(changed.statusText, "部成部撤");
  changed.userForceClose = 0;
  SafeStrCopy(changed.cancelTime, "222");
  changed.volumeRemaining = 224;
  changed.volumeTraded = 225;
  changed.submitStatus = '1';
  changed.sequenceNo = 2;
  const Row change =
      FullCombOrder().Set(3, 15009).Set(9, {'b', 210}).Set(17, 0).Set(22, {222, 1, 224, 225, 1, 1}).Set(46, 0);
  EXPECT_TRUE(Carries(OnlyCallbackOf(change), changed));
}

TEST_P(OrderPushTest, TradeFillsEveryField) {
  static constexpr TradeRecord kExpected = {.broker = "9000",
                                            .investor = "800001",
                                            .instrument = "QC2705",
                                            .orderRef = "12",
                                            .exchange = "CZCE",
                                            .tradeNo = "135",
                                            .direction = '1',
                                            .exchangeOrderNo = "127",
                                            .clientId = "126",
                                            .tradingRole = '2',
                                            .exchangeInstrument = "QC705",
                                            .offsetFlag = '3',
                                            .hedgeFlag = '3',
                                            .price = 123.5,
                                            .volume = 121,
                                            .tradeDate = "20270104",
                                            .tradeTime = "130",
                                            .tradeType = '4',
                                            .priceSource = '2',
                                            .localOrderNo = "110",
                                            .businessUnit = "136",
                                            .sequenceNo = 1,
                                            .tradingDay = "20270104",
                                            .settlementId = 137,
                                            .tradeSource = '0'};
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullTrade()), kExpected));
}

TEST_P(OrderPushTest, TradeWithoutIdentityTakesTheReferenceOfItsOrder) {
  Push(FullOrder().Set(26, 127));
  const auto trade = CallbacksOf(FullTrade().Set(15, '0').Set(38, 0).Set(48, "")).back().As<TradeRecord>();
  EXPECT_STREQ(trade.orderRef, "12");
  EXPECT_EQ(trade.priceSource, '1');
  EXPECT_EQ(trade.tradeType, '0');

  EXPECT_STREQ(OnlyCallbackOf(FullTrade().Set(27, 999).Set(35, 2).Set(48, "")).As<TradeRecord>().orderRef, "");
  EXPECT_TRUE(Logged("成交查报单失败"));
}

TEST_P(OrderPushTest, OrderFromElsewhereGetsAMadeUpIdentity) {
  const auto order = OnlyCallbackOf(FullOrder().Set(9, "S").Set(29, "").Set(42, 0).Set(49, "x")).As<OrderRecord>();
  EXPECT_EQ(order.frontNo, -83);
  EXPECT_EQ(order.sessionNo, 0);
  EXPECT_STREQ(order.orderRef, "108");
  EXPECT_STREQ(order.insertTime, "130");

  EXPECT_EQ(OnlyCallbackOf(FullOrder().Set(49, "")).As<OrderRecord>().sessionNo, HashString("141"));
}

TEST_P(OrderPushTest, CancelledOrderKeepsItsInsertTimeAndTellsItsCancelTime) {
  Push(FullOrder());
  const Row cancelled = FullOrder().Set(13, 'd').Set(26, "").Set(29, {"", ""}).Set(33, "09:30:00").Set(38, 200);
  const auto order = CallbacksOf(cancelled).at(1).As<OrderRecord>();
  EXPECT_STREQ(order.insertTime, "129");
  EXPECT_STREQ(order.cancelTime, "09:30:00");
  EXPECT_STREQ(order.exchangeOrderNo, "126");
}

TEST_P(OrderPushTest, BlankFieldsOfAChangeEraseNothing) {
  static OrderRecord expected = kFullOrder;
  expected.orderStatus = '3';
  expected.submitStatus = '1';
  expected.sequenceNo = 2;
  Push(FullOrder());
  EXPECT_TRUE(Carries(CallbacksOf(BareChange()).at(1), expected));

  auto cancel = OfInvestor<OrderActionRecord>();
  SafeStrCopy(cancel.exchange, "CZCE");
  SafeStrCopy(cancel.exchangeOrderNo, "126");
  ASSERT_EQ(trader->ReqOrderAction(&cancel, 1), 0);
  EXPECT_EQ(front.WaitFor(6022).Field(15), "108");
}

TEST_P(OrderPushTest, ChangeFindsItsOrderByEitherNumberAndNoOtherOrder) {
  Push(FullOrder().Set(42, 0));
  Push(FullOrder().Set(8, 208).Set(26, 226).Set(49, "3#77#13"));
  Settle();

  const std::pair<Row, const char*> cases[] = {
      {BareChange().Set(42, 7), "12"},                                // by local number, against its settlement id
      {BareChange().Set(8, 999).Set(26, 226), "13"},                  // by the exchange's number, likewise
      {BareChange().Set(41, {"other", 7}).Set(49, "3#77#14"), "14"},  // the same local number in another unit
  };
  for (const auto& [change, reference] : cases)
    EXPECT_STREQ(OnlyCallbackOf(change).As<OrderRecord>().orderRef, reference);
}

TEST_P(OrderPushTest, ChangeOfAnUnknownOrderIsFilledFromItsOwnFields) {
  static OrderRecord expected = kFullOrder;
  expected.submitStatus = '1';
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullOrder().Set(3, 15004)), expected));
  EXPECT_TRUE(Logged("委托查报单失败"));

  expected = kFullCombOrder;
  expected.submitStatus = '1';
  expected.sequenceNo = 2;
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullCombOrder().Set(3, 15009)), expected));
}

TEST_P(OrderPushTest, RefusedChangeIsAnsweredAndLeavesTheOrderAlone) {
  static constexpr OrderActionRecord kSingle = {.broker = "9000",
                                                .investor = "800001",
                                                .orderRef = "9",
                                                .requestId = 148,
                                                .frontNo = 3,
                                                .sessionNo = 77,
                                                .exchange = "Z",
                                                .exchangeOrderNo = "126",
                                                .code10 = '0',
                                                .limitPrice = 122.5,
                                                .user = "800001",
                                                .instrument = "QC2705"};
  Push(FullOrder());
  Settle();
  const Callback single = OnlyCallbackOf(FullOrder().Set(3, 15004).Set(13, {'d', "gone"}).Set(40, 55).Set(49, "9#9#9"));
  EXPECT_TRUE(Carries(single, kSingle));
  EXPECT_EQ(single.errorCode, 55);
  EXPECT_EQ(single.errorText, "139");
  EXPECT_TRUE(single.isLast);
  EXPECT_STREQ(OnlyCallbackOf(BareChange()).As<OrderRecord>().statusText, "114");

  static constexpr OrderActionRecord kCombination = {.broker = "9000",
                                                     .investor = "800001",
                                                     .orderRef = "108",
                                                     .requestId = 142,
                                                     .frontNo = 3,
                                                     .sessionNo = 77,
                                                     .exchange = "D",
                                                     .exchangeOrderNo = "111",
                                                     .code10 = '0',
                                                     .limitPrice = -128.5,
                                                     .user = "800001",
                                                     .instrument = "SP a&b&d"};
  Push(FullCombOrder());
  const Callback combination = CallbacksOf(FullCombOrder().Set(3, 15009).Set(40, 56).Set(43, "")).at(1);
  EXPECT_TRUE(Carries(combination, kCombination));
  EXPECT_EQ(combination.errorCode, 56);
  EXPECT_EQ(combination.errorText, "");
}

TEST_P(OrderPushTest, ShortAndMangledRecordsOfEveryTopicCrashNothing) {
  const std::string longText(150, '9');
  for (int topic = 15002; topic <= 15016; ++topic) {
    if (topic == 15007) continue;
    Push(Row::Topic(topic));
    for (const std::string& junk : {std::string("#,:["), std::string("\xff"), std::string("-9999999999"), longText}) {
      for (const char kind : {'0', '3', '6'}) {
        // The long text takes twelve fields at a time, which is what a message holds.
        for (int first = 5; first < 53; first += junk == longText ? 12 : 48) {
          Row record = Row::Topic(topic);
          for (int field = first; field < first + (junk == longText ? 12 : 48); ++field) record.Set(field, junk);
          Push(record.Set(8, kind));
        }
      }
    }
  }
  Settle();
  EXPECT_STREQ(OnlyCallbackOf(FullOrder()).As<OrderRecord>().orderRef, "12");
}

using PrivateStreamTest = PushFixture;

TEST_F(PrivateStreamTest, RecordsThatArriveDuringTheLoginWaitForIt) {
  for (const bool pa5457 : {false, true}) {
    const TempDirectory ownFlow;
    Trader client(ownFlow.Path());
    profile.pa5457 = pa5457;
    UseProfile();
    front.On(6038).Once().Push(FullOrder().Set(1, {1, "1,1"}).AsPush());
    client->SubscribePrivateTopic(1);
    client.Connect(front.Address());
    client.LogIn(profile);
    EXPECT_TRUE(Carries(client.WaitFor("OnRtnOrder"), kFullOrder));
  }
}

// A login that fails never opens its stream, and what was pushed during it belongs to no session.
TEST_F(PrivateStreamTest, RecordsOfAFailedLoginDoNotReachTheNextSession) {
  front.On(6038).Once().Push(FullOrder().Set(1, {1, "1,1"}).AsPush());
  front.On(6018).Once().Refuse(1, "no");
  trader->SubscribePrivateTopic(1);
  trader->LoadExtApi(static_cast<CQXCosSpi*>(&trader), "QXCosApi");
  trader.Connect(front.Address());
  ASSERT_EQ(trader.TryLogIn(Trader::LoginOf(profile)).errorCode, 2);

  LogIn();
  EXPECT_THAT(Names(Settle()), IsEmpty());
}

TEST_F(PrivateStreamTest, RefusalsAreStoredAndNothingComesTwice) {
  const auto pushTheDay = [this] {
    sequence = 0;
    Push(FullOrder().Set(3, 15004).Set(40, 55));
    Push(FullCombOrder().Set(3, 15009).Set(40, 55));
    Push(Row::Topic(15013).Set(26, 55));
    Push(Row::Topic(15014));
    Push(FullTrade());
    return Names(Settle());
  };
  Start(true);
  EXPECT_THAT(pushTheDay(),
              ElementsAre("OnRspOrderAction", "OnRspOrderAction", "OnRspExecOrderAction", "OnRtnQuote", "OnRtnTrade"));
  EXPECT_THAT(pushTheDay(), IsEmpty());

  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();
  EXPECT_EQ(front.WaitFor(5457, 2).Field(10), "2,5");
  EXPECT_THAT(pushTheDay(), IsEmpty());
}

// The numbers of a misnumbered private stream, the last of them that follows on from 1 without a break once the front
// has sent them all, and how many records came where they did not follow on.
struct Misnumbering {
  std::vector<std::string> numbers;
  std::string lastInTurn;
  int passedOver;
};

class MisnumberedStreamTest : public PushFixture, public ::testing::WithParamInterface<Misnumbering> {};

INSTANTIATE_TEST_SUITE_P(
    Numberings, MisnumberedStreamTest,
    ::testing::Values(Misnumbering{{"1", "2", "2147483647", "3", "4"}, "4", 1},
                      Misnumbering{{"1", "99999999999999999999", "2"}, "2", 1}, Misnumbering{{"1", "2", "5"}, "2", 1},
                      // The front sends the records after the break again, then the missing ones, then all once more.
                      Misnumbering{{"1", "2", "5", "6", "5", "6", "3", "4", "5", "6", "7"}, "7", 4}));

// A record that does not follow the last one is the client's, once, but makes no record after it look old; the store
// that the next login resumes holds the records up to the break, or further once the break is filled; and the log tells
// of the first such record and then of their count.
TEST_P(MisnumberedStreamTest, LosesNoFillAndTheNextLoginAsksFromTheBreak) {
  Start(true);
  std::map<std::string, int> tradeNos;
  for (const std::string& number : GetParam().numbers) {
    const int tradeNo = tradeNos.try_emplace(number, static_cast<int>(tradeNos.size()) + 1).first->second;
    front.Push(FullTrade().Set(1, {1, "1," + number}).Set(35, tradeNo).AsPush());
  }
  std::vector<std::string> delivered;
  for (const Callback& callback : Settle()) {
    delivered.emplace_back(callback.As<TradeRecord>().tradeNo);
  }
  std::vector<std::string> once;
  for (const std::string& number : GetParam().numbers) {
    const std::string tradeNo = std::to_string(tradeNos.at(number));
    if (std::find(once.begin(), once.end(), tradeNo) == once.end()) once.push_back(tradeNo);
  }
  EXPECT_EQ(delivered, once);

  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();
  EXPECT_EQ(front.WaitFor(5457, 2).Field(10), "2," + GetParam().lastInTurn);
  const std::string count = "passed over " + std::to_string(GetParam().passedOver) + " private stream record";
  EXPECT_TRUE(Logged(count));
  const std::vector<std::string> lines = ReadLogLines(flow.Path());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("does not follow record") != line.npos; }),
            1);
}

TEST_F(PrivateStreamTest, FillAfterAChangeUpdatesTheTradedVolume) {
  Start(true);
  Push(FullOrder());
  Push(BareChange().Set(37, 1).Set(52, ""));
  const auto callbacks = CallbacksOf(FullTrade().Set(10, {108, 'p'}).Set(27, 126).Set(36, {141, 0, 0}));

  ASSERT_THAT(Names(callbacks), ElementsAre("OnRtnOrder", "OnRtnOrder", "OnRtnOrder", "OnRtnTrade"));
  EXPECT_EQ(callbacks[2].As<OrderRecord>().volumeTraded, 151);
  EXPECT_STREQ(callbacks[2].As<OrderRecord>().orderRef, "12");
}

TEST_F(PrivateStreamTest, BulkCancelKeepsTheVolumesOfAnOrderWithASettlementId) {
  Start(false);
  CallbacksOf(FullOrder().Set(21, 10).Set(23, {4, 0, 6}));
  front.On(6131).Rows({Row().Set(3, {0, "", kCzce.secondCode, 141, 108})});

  auto cancel = OfInvestor<BulkCancelOrderRecord>();
  cancel.cancelKind = '0';
  cancel.nCount = 1;
  cancel.keys[0] = {"12", 3, 77, "CZCE"};
  auto* voc = static_cast<CQXVocApi*>(trader->LoadExtApi(static_cast<CQXVocSpi*>(&trader), "QXVocApi"));
  ASSERT_EQ(voc->ReqBulkCancelOrder(&cancel, 1), 0);

  const auto order = trader.WaitFor("OnRtnOrder", 2).As<OrderRecord>();
  EXPECT_STREQ(order.orderRef, "12");
  EXPECT_EQ(order.volumeTraded, 4);
  EXPECT_EQ(order.volumeRemaining, 6);
}

}  // namespace
}  // namespace QuendrixAPI::test
