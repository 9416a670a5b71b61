#include "TraderFixture.h"

namespace QuendrixAPI::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

class TradeAnswerTest : public TraderFixture {
 protected:
  void SetUp() override { LogInAndSettle(); }

  // Sends each request whose answer the trade answer thread delivers, with the ids 1 to 5, and gives the callbacks.
  std::vector<Callback> AskAll(const Gate& openedBehindThem = {}) {
    const auto transfer = BankRequest<BankFutureTransferRecord>();
    trader->ReqUserPasswordUpdate(&kNewPassword, 1);
    trader->ReqTradingAccountPasswordUpdate(&kNewAccountPassword, 2);
    trader->ReqFromBankToFutureByFuture(&transfer, 3);
    trader->ReqFromFutureToBankByFuture(&transfer, 4);
    Confirm(5);
    openedBehindThem.Release();
    return {AnswerTo(1), AnswerTo(2), AnswerTo(3), AnswerTo(4), AnswerTo(5)};
  }

  Callback AnswerTo(int requestId) const { return trader.WaitForAnswers(requestId).front(); }

  static Texts NamesOf(const std::vector<Callback>& answers) {
    Texts names;
    for (const Callback& answer : answers) names.push_back(answer.name);
    return names;
  }

  std::string PasswordOfTheNextRequest() {
    Insert(Order("1", 1, 1), 6);
    return front.WaitFor(6021).Field(7);
  }

  Texts callbacks = {"OnRspUserPasswordUpdate", "OnRspTradingAccountPasswordUpdate", "OnRspFromBankToFutureByFuture",
                     "OnRspFromFutureToBankByFuture", "OnRspSettlementInfoConfirm"};
};

TEST_F(TradeAnswerTest, AcceptedRequestsComeBackAsRecords) {
  for (const int function : {6023, 6024}) front.On(function).Answer("Y|");
  front.On(6041).Once().Answer(Row::Numbered(12).Set(3, "Y").Set(5, "20270104000042"));
  front.On(6041).Answer(Row::Numbered(12).Set(3, "Y"));
  ASSERT_FALSE(Session().IsSettlementConfirmed());

  const std::vector<Callback> answers = AskAll();

  EXPECT_EQ(NamesOf(answers), callbacks);
  for (const Callback& answer : answers) {
    EXPECT_EQ(std::tie(answer.errorCode, answer.errorText, answer.isLast, answer.thread),
              std::make_tuple(0, "正确", true, kTradeAnswerThread));
  }
  const auto user = answers[0].As<UserPasswordUpdateRecord>();
  EXPECT_THAT((Texts{user.broker, user.user, user.oldPassword, user.newPassword}),
              ElementsAre("9000", "800001", "open-sesame", "new-secret"));
  const auto account = answers[1].As<TradingAccountPasswordUpdateRecord>();
  EXPECT_THAT((Texts{account.broker, account.account, account.oldPassword, account.newPassword}),
              ElementsAre("9000", "800001", "fund-secret", "next-secret"));
  EXPECT_EQ(PasswordOfTheNextRequest(), "new-secret");

  const auto in = answers[2].As<BankFutureTransferRecord>();
  EXPECT_THAT((Texts{in.tradeCode, in.broker, in.account, in.bankSerial, in.bank, in.bankAccount, in.tradeDate,
                     in.tradeTime, in.remark, in.currency}),
              ElementsAre("202001", "9000", "104", "000042", "107", "108", "20270104", "109", "110", "RMB"));
  EXPECT_EQ(std::tie(in.transferSerialNo, in.number22, in.amount, in.requestId, in.accountTypeFlag, in.statusFlag),
            std::make_tuple(42, 42, 111.0, 3, '1', '0'));
  const auto out = answers[3].As<BankFutureTransferRecord>();
  EXPECT_THAT((Texts{out.tradeCode, out.bankSerial}), ElementsAre("202002", ""));

  const auto confirm = answers[4].As<SettlementInfoConfirmRecord>();
  EXPECT_THAT((Texts{confirm.broker, confirm.investor, confirm.confirmDate, confirm.confirmTime}),
              ElementsAre("9000", "800001", "20270104", ""));
  EXPECT_TRUE(Session().IsSettlementConfirmed());
}

TEST_F(TradeAnswerTest, RefusedRequestsBringTheServersErrorAndChangeNothing) {
  for (const int function : {6023, 6024, 6041, 6071}) front.On(function).Refuse(31, "no");

  const std::vector<Callback> answers = AskAll();

  EXPECT_EQ(NamesOf(answers), callbacks);
  for (const Callback& answer : answers) {
    EXPECT_FALSE(answer.HasRecord());
    EXPECT_EQ(std::tie(answer.errorCode, answer.errorText, answer.isLast, answer.thread),
              std::make_tuple(31, "no", true, kTradeAnswerThread));
  }
  EXPECT_EQ(PasswordOfTheNextRequest(), "open-sesame");
  EXPECT_FALSE(Session().IsSettlementConfirmed());
}

TEST_F(TradeAnswerTest, EveryRequestThatALostLinkStrandsIsReportedFromTheTradeThread) {
  // The link breaks under an order, once the others are queued behind it. It stays down.
  const Gate gate;
  front.On(6021).Hold(gate).Cut();
  front.StopListening();
  Insert(Order("1", 1, 1), 6);

  const std::vector<Callback> answers = AskAll(gate);

  callbacks.back() = "OnRspError";
  EXPECT_EQ(NamesOf(answers), callbacks);
  for (const Callback& answer : answers) {
    EXPECT_FALSE(answer.HasRecord());
    EXPECT_EQ(std::tie(answer.errorCode, answer.thread), std::make_tuple(-20, kTradeThread));
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
