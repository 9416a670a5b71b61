// Exercise orders and quotes.
#include <cstring>

#include "PushFixture.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::ElementsAre;

Row FullExecOrder() {
  return Row::Numbered(40)
      .Set(3, 15012)
      .Set(9, {"Z", "QC2705", 'x', '1'})
      .Set(26, 0)
      .Set(31, "1#5#9")
      .Set(36, {'1', "", '0', '1', 'y'});
}

constexpr ExecOrderRecord kFullExecOrder = {.broker = "9000",
                                            .investor = "107",
                                            .instrument = "QC2705",
                                            .execOrderRef = "9",
                                            .user = "107",
                                            .volume = 113,
                                            .requestId = 130,
                                            .businessUnit = "127",
                                            .hedgeFlag = '3',
                                            .actionType = '1',
                                            .positionDirection = '2',
                                            .reserveFlag = '0',
                                            .closeFlag = 'y',
                                            .localOrderNo = "108",
                                            .exchange = "CZCE",
                                            .clientId = "115",
                                            .exchangeInstrument = "QC705",
                                            .submitStatus = '0',
                                            .tradingDay = "20270104",
                                            .settlementId = 128,
                                            .exchangeOrderNo = "114",
                                            .insertDate = "20270104",
                                            .insertTime = "116",
                                            .cancelTime = "120",
                                            .execResult = '0',
                                            .sequenceNo = 1,
                                            .frontNo = 1,
                                            .sessionNo = 5,
                                            .userProductInfo = "129",
                                            .statusText = "125"};

Row FullQuote(int topic) {
  return Row::Numbered(46).Set(3, topic).Set(9, "D").Set(11, 'a').Set(18, {'0', 12.25, 120, '2', 12.75});
}

using OptionPushTest = BothEnginesFixture;
INSTANTIATE_TEST_SUITE_P(Engines, OptionPushTest, ::testing::Bool(), EngineName);

TEST_P(OptionPushTest, ExerciseOrderAndItsChangeFillEveryField) {
  static QXExecOrderRecord extended = {
      .execKind = '1', .execOffsetFlag = 'x', .execDirection = '0', .execCloseFlag = 'y', .execReserveFlag = '0'};
  std::memcpy(&extended, &kFullExecOrder, sizeof kFullExecOrder);
  auto callbacks = CallbacksOf(FullExecOrder());
  ASSERT_THAT(Names(callbacks), ElementsAre("OnRtnQXExecOrder", "OnRtnExecOrder"));
  EXPECT_TRUE(Carries(callbacks[0], extended));
  EXPECT_TRUE(Carries(callbacks[1], kFullExecOrder));

  static ExecOrderRecord changed = kFullExecOrder;
  SafeStrCopy(changed.cancelTime, "220");
  SafeStrCopy(changed.statusText, "gone");
  SafeStrCopy(changed.userProductInfo, "229");
  changed.actionType = '2';
  changed.submitStatus = '1';
  changed.sequenceNo = 2;
  callbacks = CallbacksOf(FullExecOrder()
                              .Set(3, 15013)
                              .Set(13, {1, ""})
                              .Set(20, 220)
                              .Set(25, "gone")
                              .Set(28, {0, 229, 1, ""})
                              .Set(36, '2'));
  EXPECT_TRUE(Carries(callbacks.at(1), changed));
}

TEST_P(OptionPushTest, OtherActionTypesReachTheOptionExtensionOnly) {
  EXPECT_EQ(OnlyCallbackOf(FullExecOrder().Set(36, '2')).name, "OnRtnQXExecOrder");

  const Row ofUnknownOrder = FullExecOrder().Set(3, 15013).Set(8, 208).Set(14, 214).Set(31, "1#5#10");
  EXPECT_STREQ(OnlyCallbackOf(ofUnknownOrder).As<QXExecOrderRecord>().execOrderRef, "10");
  EXPECT_TRUE(Logged("行权委托查报单失败"));
}

TEST_P(OptionPushTest, RefusedExerciseChangeIsAnswered) {
  static constexpr ExecOrderActionRecord kExpected = {.broker = "9000",
                                                      .investor = "107",
                                                      .execOrderRef = "9",
                                                      .requestId = 130,
                                                      .frontNo = 1,
                                                      .sessionNo = 5,
                                                      .exchange = "Z",
                                                      .exchangeOrderNo = "114",
                                                      .code10 = '0',
                                                      .user = "107",
                                                      .instrument = "QC2705"};
  const Callback refusal = OnlyCallbackOf(FullExecOrder().Set(3, 15013).Set(26, 55));
  EXPECT_TRUE(Carries(refusal, kExpected));
  EXPECT_EQ(refusal.errorCode, 55);
  EXPECT_EQ(refusal.errorText, "125");
}

TEST_P(OptionPushTest, QuoteFillsEveryFieldAndCanBeCancelled) {
  static QuoteRecord expected = {.broker = "9000",
                                 .investor = "107",
                                 .instrument = "114",
                                 .quoteRef = "7",
                                 .user = "107",
                                 .askPrice = 12.75,
                                 .bidPrice = 12.25,
                                 .askVolume = 123,
                                 .bidVolume = 120,
                                 .requestId = 131,
                                 .businessUnit = "110",
                                 .askOffsetFlag = '3',
                                 .bidOffsetFlag = '0',
                                 .bidHedgeFlag = '1',
                                 .localQuoteNo = "124",
                                 .exchange = "DCE",
                                 .traderId = "129",
                                 .notifySequence = 1,
                                 .submitStatus = '3',
                                 .tradingDay = "20270104",
                                 .quoteSysNo = "108",
                                 .insertDate = "146",
                                 .insertTime = "127",
                                 .cancelTime = "128",
                                 .quoteStatus = '3',
                                 .frontNo = 1,
                                 .sessionNo = 5,
                                 .askOrderRef = "8",
                                 .bidOrderRef = "9"};
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullQuote(15014).Set(32, "1#5#7#8#9")), expected));

  auto cancel = OfInvestor<QuoteActionRecord>();
  cancel.actionRef = 10;
  SafeStrCopy(cancel.exchange, "DCE");
  SafeStrCopy(cancel.exchangeQuoteNo, "108");
  ASSERT_EQ(trader->ReqQuoteAction(&cancel, 1), 0);
  EXPECT_EQ(front.WaitFor(6165).Field(11), "110");

  expected.notifySequence = 2;
  expected.frontNo = -'D';
  expected.sessionNo = HashString("110");
  SafeStrCopy(expected.quoteRef, "108");
  SafeStrCopy(expected.askOrderRef, "125");
  SafeStrCopy(expected.bidOrderRef, "124");
  EXPECT_TRUE(Carries(OnlyCallbackOf(FullQuote(15015).Set(32, "1#5#7")), expected));
}

}  // namespace
}  // namespace QuendrixAPI::test
