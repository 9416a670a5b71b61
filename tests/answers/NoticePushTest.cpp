// Trading states, notices, bank transfers, conditional orders, and sessions that the server ends.
#include "PushFixture.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Row Notice(int kind) { return Row::Numbered(19).Set(3, 15006).Set(8, kind); }

// "100,101,...": each element holds 100 plus its number, but for the codes given.
std::string List(char separator, int last, const std::map<int, std::string>& codes) {
  std::string list;
  for (int index = 0; index <= last; ++index) {
    list += (codes.contains(index) ? codes.at(index) : std::to_string(100 + index)) + separator;
  }
  return list;
}

Row BankNotice(const char* operation, const char* first = "6027010441") {
  return Notice(0).Set(13, 6).Set(
      16, List('#', 13, {{0, first}, {1, "2027010442"}, {8, operation}, {9, "9.5"}, {10, "s"}, {13, "t"}}));
}

Row ConditionalOrder(char kind, const std::string& message) {
  return Row::Numbered(14).Set(3, 15003).Set(8, kind).Set(11, {'s', 'k', message});
}

class NoticePushTest : public PushFixture {
 protected:
  void SetUp() override { Start(true); }
};

TEST_F(NoticePushTest, StatusComesOnceForEachInstrument) {
  static constexpr InstrumentStatusRecord kSecond = {.exchange = "DCE",
                                                     .settlementGroup = "112",
                                                     .instrument = "b",
                                                     .instrumentStatus = '2',
                                                     .tradingSegment = 113,
                                                     .enterTime = "09:00:00",
                                                     .enterReason = '3'};
  const Row status = Notice(6).Set(11, "D").Set(16, {"alpha,b,", "09:00:00[3]", "", 15});
  const auto callbacks = CallbacksOf(status);
  ASSERT_EQ(callbacks.size(), 2U);
  EXPECT_STREQ(callbacks[0].As<InstrumentStatusRecord>().instrument, "alpha");
  EXPECT_TRUE(Carries(callbacks[1], kSecond));

  static constexpr InstrumentStatusRecord kWhole = {.exchange = "DCE", .instrumentStatus = '6', .enterReason = '1'};
  EXPECT_TRUE(Carries(OnlyCallbackOf(Notice(8).Set(18, {kDce.secondCode, 2})), kWhole));
}

TEST_F(NoticePushTest, RecordsWithNothingForTheClientOnlyAdvanceThePublicStream) {
  for (const Row& record : {Notice(6).Set(11, "D").Set(19, 99), Notice(6).Set(11, "D").Set(16, "").Set(19, 15),
                            Notice(8).Set(19, 5), Notice(0).Set(7, "another"), BankNotice("1", "5"), BankNotice("3"),
                            Notice(1).Set(17, profile.tradingDay), Notice(7), Row::Topic(15010)}) {
    EXPECT_THAT(CallbacksOf(record), IsEmpty()) << record.AsPush();
  }
  EXPECT_THAT(CallbacksOf(ConditionalOrder('4', "")), IsEmpty());

  trader->SubscribePublicTopic(1);
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();
  EXPECT_EQ(front.WaitFor(5457, 2).Field(9), "2,9");
  EXPECT_EQ(front.WaitFor(5457, 2).Field(10), "2,0");
}

TEST_F(NoticePushTest, NoticeComesInPiecesWithAnEndMarkOnBothInterfaces) {
  const Row notice = Notice(0).Set(7, profile.user).Set(17, "20270104:09:15:30");
  static constexpr RtnTradingNoticeRecord kPlain = {
      .broker = "9000", .investor = "800001", .sendTime = "09:15:30", .content = "116", .sequenceNo = 105};
  static constexpr QXTradingNoticeRecord kExtended = {.broker = "9000",
                                                      .investor = "800001",
                                                      .noticeKind = '0',
                                                      .text4 = "115",
                                                      .content = "116",
                                                      .text6 = "114",
                                                      .sendTime = "09:15:30",
                                                      .sequenceNo = 105};
  const auto callbacks = CallbacksOf(notice);
  EXPECT_TRUE(Carries(callbacks.at(0), kPlain));
  EXPECT_TRUE(Carries(callbacks.at(2), kExtended));

  const std::string a(500, 'a');
  const std::string b(500, 'b');
  for (const auto& pieces : std::vector<std::vector<std::string>>{{""}, {a, b, ""}, {a, b, "c", ""}}) {
    std::string content;
    for (const std::string& piece : pieces) content += piece;
    const auto seen = CallbacksOf(Row(notice).Set(16, content));
    ASSERT_EQ(seen.size(), 2 * pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(seen[i].As<RtnTradingNoticeRecord>().content, pieces[i]);
      EXPECT_EQ(seen[pieces.size() + i].As<QXTradingNoticeRecord>().content, pieces[i]);
    }
  }
}

TEST_F(NoticePushTest, BankNoticesFillEveryField) {
  static BankFutureTransferNoticeRecord transfer = {.tradeCode = "202001",
                                                    .bank = "112",
                                                    .broker = "9000",
                                                    .tradeDate = "106",
                                                    .tradeTime = "107",
                                                    .bankSerial = "42",
                                                    .tradingDay = "106",
                                                    .transferSerialNo = 42,
                                                    .bankAccount = "104",
                                                    .account = "102",
                                                    .number21 = 42,
                                                    .currency = "RMB",
                                                    .amount = 9.5,
                                                    .remark = "6027010441#2027010442#102#103#104#1",
                                                    .accountTypeFlag = 't',
                                                    .spareText8 = "107",
                                                    .statusFlag = 's'};
  static constexpr BankAccountMoneyNoticeRecord kBalance = {.tradeCode = "204002",
                                                            .bank = "112",
                                                            .broker = "9000",
                                                            .tradeDate = "106",
                                                            .tradeTime = "107",
                                                            .bankSerial = "41",
                                                            .tradingDay = "106",
                                                            .transferSerialNo = 41,
                                                            .bankAccount = "104",
                                                            .account = "102",
                                                            .number21 = 41,
                                                            .currency = "RMB",
                                                            .spareText4 = "6027010441#2027010442#102#103#104#1",
                                                            .spareChar5 = 't',
                                                            .spareText8 = "107",
                                                            .balance = 9.5};
  for (const char* operation : {"1", "2", "5"}) Push(BankNotice(operation));
  const auto callbacks = CallbacksOf(BankNotice("5", "6"));

  ASSERT_THAT(Names(callbacks),
              ElementsAre("OnRtnFromBankToFutureByFuture", "OnRtnFromFutureToBankByFuture",
                          "OnRtnQueryBankAccountMoneyByFuture", "OnRtnQueryBankAccountMoneyByFuture"));
  EXPECT_TRUE(Carries(callbacks[0], transfer));
  SafeStrCopy(transfer.tradeCode, "202002");
  EXPECT_TRUE(Carries(callbacks[1], transfer));
  EXPECT_TRUE(Carries(callbacks[2], kBalance));
  EXPECT_STREQ(callbacks[3].As<BankAccountMoneyNoticeRecord>().bankSerial, "");
}

TEST_F(NoticePushTest, ConditionalOrderReportsFillEveryField) {
  static constexpr COSAskSelectRecord kAsked = {"9000", "106", "107", 105, 109, "sure?", 'k'};
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('2', "sure?")), kAsked));

  static constexpr COSStatusRecord kBare = {"9000", "106", "107", 105, 109, 's', "paused"};
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('3', "paused")), kBare));

  static constexpr COSStatusRecord kReported = {
      "9000", "106", "107",      105,   109,   's',   "a WTHB", "100", "DCE", "103", '5',   '3',   '2', '1',
      114,    113,   "20270104", "124", "125", "119", "127",    "118", 115,   117,   "121", "122", 116, "RMB"};
  const std::string report = List(',', 28, {{1, "D"}, {5, "d"}, {7, "1"}, {9, "2"}, {11, "2"}, {28, "RMBX"}});
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('3', "a WTHB").Set(14, report)), kReported));

  static constexpr COSStatusRecord kGenerated = {"9000", "106", "107", 105, 109, 's', "SCTJD",    "107", "DCE", "110",
                                                 '5',    '3',   '2',   '1', 114, 115, "20270104", "",    "",    "117"};
  const std::string generated = List(',', 28, {{8, "d"}, {9, "D"}, {11, "1"}, {12, "2"}, {13, "2"}});
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('3', "SCTJD").Set(14, generated)), kGenerated));
}

TEST_F(NoticePushTest, ProfitAndLossTextIsReadAsFarAsItMatches) {
  static constexpr PLStatusRecord kWhole = {"9000", "106", "107", 105, 110, 1, -2, 's', 4.5, 5.5, 0, 3.5, "hit it"};
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('3', "ZSZY#zs:1 zy:-2#hit it#3.5#7#4.5#5.5")), kWhole));

  static constexpr PLStatusRecord kPart = {"9000", "106", "107", 105, 110, 1, 2, 's', 0, 0, 0, 3.5, "m"};
  EXPECT_TRUE(Carries(OnlyCallbackOf(ConditionalOrder('3', "ZSZY#zs:1 zy:2#m#3.5#x#4.5#5.5")), kPart));

  const auto overlong =
      OnlyCallbackOf(ConditionalOrder('3', "ZSZY#zs:1 zy:2#" + std::string(900, 'm') + "#3.5")).As<PLStatusRecord>();
  EXPECT_EQ(overlong.message, std::string(160, 'm'));
  EXPECT_EQ(overlong.firstPlanPrice, 3.5);
  EXPECT_STREQ(overlong.orderLocalNo, "");
}

using ServerEndsSessionTest = BothEnginesFixture;
INSTANTIATE_TEST_SUITE_P(Engines, ServerEndsSessionTest, ::testing::Bool(), EngineName);

TEST_P(ServerEndsSessionTest, BothConnectionsCloseOnceAndTheCallbackMayLogInAgain) {
  trader.During("OnFrontDisconnected", [this](const Callback&) {
    const UserLoginRecord login = Trader::LoginOf(profile);
    EXPECT_EQ(trader->ReqUserLogin(&login, 1), 0);
  });
  const Row endOfDay = Notice(1).Set(17, profile.pa5457 ? "20270105" : profile.tradingDay);
  int ended = 0;
  for (Row record : {Row::Topic(15007), endOfDay}) {
    const auto query = OfInvestor<QryTradeRecord>();
    const int queryId = 100 + ended;
    ASSERT_EQ(trader->ReqQryTrade(&query, queryId), 0);
    front.WaitFor(6011, 2 * (ended + 1));
    const std::vector<int> oldLinks = front.OpenLinks();

    const std::string text = record.Set(1, {1, "1,1"}).AsPush();
    front.PushInOnePacket({text, text});
    const Callback disconnected = trader.WaitFor("OnFrontDisconnected", ++ended);
    EXPECT_EQ(disconnected.errorCode, 0x2004);
    EXPECT_EQ(disconnected.thread, kPushThread);
    EXPECT_EQ(trader.WaitFor("OnRspUserLogin", ended + 1).errorCode, 0);
    EXPECT_TRUE(Eventually([&] { return front.OpenLinks().front() > oldLinks.back(); }));
    Settle();
    EXPECT_EQ(trader.Count("OnFrontDisconnected"), ended);
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
