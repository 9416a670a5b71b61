/*
 * Runs client queries against a scripted front and checks both sides: the requests that reach the
 * front and the answers that the client gets. Scripts are set with front.On, a query goes out
 * through Ask or Send, and Outline shortens its answers to a text: row for a record, null for an
 * answer without one, a number for an error code and ! for the last answer. Scripts for data that
 * the login loads have to stand before StartSession, while those for a query can follow it.
 */
#include "common/Timing.h"
#include "support/QueryFixture.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using QueryThreadTest = QueryFixture;

TEST_F(QueryThreadTest, OpensTheConnectionOnDemandAndKeepsIt) {
  g_timing.queryIdle = 1h;
  StartSession();
  EXPECT_EQ(front.Count(6011), 1);

  Ask(&TraderApi::ReqQryExchange);
  Ask(&TraderApi::ReqQryExchange);

  // The session's own login is the first 6011 and the query connection's the second, so both
  // questions shared one login. The idle time of an hour keeps the connection from closing between
  // them.
  EXPECT_EQ(front.Count(6011), 2);
  EXPECT_EQ(front.WaitFor(6011, 2).Field(26), "3");
  EXPECT_THAT(front.OpenLinks(kQueryLinks), testing::ElementsAre(front.Requests(6038).back().link));
}

TEST_F(QueryThreadTest, ClosesAnIdleConnectionQuietlyAndOpensItAgain) {
  g_timing.queryIdle = 20ms;
  StartSession();
  // The session's own login is the first. Each round adds one, because no query link is open when
  // it starts: the round before waited until its link was gone.
  for (const int logins : {2, 3}) {
    EXPECT_EQ(Outline(trader.WaitForAnswers(Send(&TraderApi::ReqQryExchange, {"DCE"}))), "row!");
    EXPECT_EQ(front.Count(6011), logins);
    EXPECT_TRUE(Eventually([&] { return front.OpenLinks(kQueryLinks).empty(); }));
  }
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 0);
}

TEST_F(QueryThreadTest, CountsTheIdleTimeFromTheEndOfTheLastAnswer) {
  g_timing.queryIdle = 1s;
  StartSession();
  // The answer takes 1.5 s, longer than the idle time of 1 s. Counted from the request, that time
  // would be over when the answer comes, and the next question would need a third login.
  front.On(6038).Once().Delay(1500ms);
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryExchange)), "row row row row!");

  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryExchange)), "row row row row!");
  EXPECT_EQ(front.Count(6011), 2) << "the query connection logged in once";
}

// The polls for a bank balance that the bank never gives wait on after the last answer until their time is up.
TEST_F(QueryThreadTest, CountsTheIdleTimeAfterABankQuestionFromItsLastPoll) {
  constexpr int kBankBalance = 6041;
  constexpr int kTransferSerial = 6043;
  // Polls go out at 0 s and 2 s; the next would be due at 4 s, beyond the patience of 3 s, so the
  // query fails at 3 s. Counted from the poll at 2 s, the idle time ends at about 3 s too. Counted
  // from the failure it would end at 4 s, 2 s after the last poll, which the upper bound of 1.7 s
  // rules out.
  g_timing.queryIdle = 1s;
  g_timing.bankPollPause = 2s;
  g_timing.bankPollPatience = 3s;
  StartSession();
  front.On(kBankBalance).Answer("Y|800001|20270104000123|");
  front.On(kTransferSerial).Rows({});

  EXPECT_EQ(Outline(trader.WaitForAnswers(Send(&TraderApi::ReqQueryBankAccountMoneyByFuture))), "3!");
  ASSERT_TRUE(Eventually([&] { return front.OpenLinks(kQueryLinks).empty(); }));
  const auto idle = std::chrono::steady_clock::now() - front.Requests(kTransferSerial).back().arrival;
  EXPECT_GE(idle, g_timing.queryIdle);
  // The last poll went out a second before the time-out: the idle time did not wait for that.
  EXPECT_LT(idle, g_timing.queryIdle + 700ms);
}

TEST_F(QueryThreadTest, UnrealisedOperationsRefuseEvenBeforeLogin) {
  // A refusal shows twice: as the return value -5 and as one OnRspError with the same code, marked
  // last. No session is started, so it cannot depend on a login.
  const auto expectRefusal = [&]<class Record>(Operation<Record> operation, const std::string& name) {
    const Record record{};
    EXPECT_EQ((trader.Api().*operation)(&record, ++requestId), -5) << name;
    const auto answers = trader.WaitForAnswers(requestId);
    EXPECT_EQ(Outline(answers), "-5!");
    EXPECT_EQ(answers.back().name, "OnRspError");
    EXPECT_EQ(answers.back().errorText, "Function " + name + " has not been realized!");
  };
// The member pointer and the text come from the same token, so the name expected in the error text
// cannot differ from the operation called.
#define EXPECT_UNREALISED(Name) expectRefusal(&TraderApi::Name, #Name)
  EXPECT_UNREALISED(ReqAuthenticate);
  EXPECT_UNREALISED(ReqParkedOrderInsert);
  EXPECT_UNREALISED(ReqParkedOrderAction);
  EXPECT_UNREALISED(ReqRemoveParkedOrder);
  EXPECT_UNREALISED(ReqRemoveParkedOrderAction);
  EXPECT_UNREALISED(ReqQryTransferBank);
  EXPECT_UNREALISED(ReqQryInvestorProductGroupMargin);
  EXPECT_UNREALISED(ReqQryExchangeMarginRateAdjust);
  EXPECT_UNREALISED(ReqQryExchangeRate);
  EXPECT_UNREALISED(ReqQrySecAgentACIDMap);
  EXPECT_UNREALISED(ReqQryOptionInstrTradeCost);
  EXPECT_UNREALISED(ReqQryForQuote);
  EXPECT_UNREALISED(ReqQryParkedOrder);
  EXPECT_UNREALISED(ReqQryParkedOrderAction);
  EXPECT_UNREALISED(ReqQueryCFMMCTradingAccountToken);
#undef EXPECT_UNREALISED
}

// Unless a test says otherwise, the front refuses the newer functions.
using FallbackTest = QueryFixture;

TEST_F(FallbackTest, AsksTheOlderFunctionInsteadOfReportingTheRefusal) {
  StartSession();
  front.On(6012).Answer("Y|1|2|");
  // Empty rows are an answer and not a refusal, so the queries that use these functions end with
  // null instead of an error.
  for (const int function : {6014, 6106, 6127}) front.On(function).Rows({});

  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryTradingAccount, {"b", "", "RMB"})), "row!");
  EXPECT_EQ(LastText(6012), "R||id|6012|b|station|user|password|");
  EXPECT_EQ(LastText(6016), "R|||6016||station|user|password|20270104|20270104|");
  EXPECT_EQ(LastText(6052), "R|||6052||station|user|password|||");

  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInvestorPositionDetail, {"b", "", "qa2703"})), "null!");
  EXPECT_EQ(LastText(6014), "R||id|6014|b|station|user|password|20270104|||||qa2703||1|a|");

  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInvestorPositionCombineDetail, {"b", "", "qa2703"})), "null!");
  EXPECT_EQ(LastText(6106), "R||id|6106|b|station|user|password||qa2703|20270104||1|");

  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInstrumentMarginRate, {"b", "", "qa2703", '3'})), "null!");
  EXPECT_EQ(LastText(6127), "R||id|6127|b|station|user|password|20270104|S|11|qa2703|1|2|");
}

TEST_F(FallbackTest, MarginSeriesAsksForEachTradableInstrumentAndMarksOnlyItsEnd) {
  front.On(6153).Rows({"S|listed-only"});
  StartSession();
  front.On(6127).Rows({Row::Numbered(27)});
  front.On(6127).WhenField(11, kFuture.id).Refuse(31, "no rate");
  front.On(6127).WhenField(11, kNearLeg.id).Rows({});

  // Five instruments are asked for but four answers come. The refusal is passed on without ending
  // the series, the instrument without rows adds nothing, and only the final row is marked last.
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInstrumentMarginRate, {"b", "", "", '1'})), "row 31 row row!");

  std::vector<std::string> asked;
  for (const Request& request : front.Requests(6127)) asked.push_back(request.Field(11));
  EXPECT_THAT(asked, testing::ElementsAre("QC2705", "qa2703", "qm2703", "qm2703-C-3000", "qm2705"));
  EXPECT_EQ(LastText(6127), "R||id|6127|b|station|user|password|20270104|D|12|qm2705|0|2|");
}

TEST_F(FallbackTest, MarginSeriesLongerThanTheRequestQueueCompletes) {
  constexpr int kInstruments = 1100;
  std::vector<Row> rows;
  for (int n = 0; n < kInstruments; ++n) rows.push_back(Row("S").Set(5, "x" + std::to_string(n)));
  // This has to stand before StartSession, since the login loads the instruments that the series
  // goes through.
  front.On(6018).Rows(rows);
  StartSession();
  front.On(6127).Rows({});

  // None of the 1100 questions finds a row, yet the client gets one empty answer for the whole
  // series and not one for each.
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInstrumentMarginRate)), "null!");
  EXPECT_EQ(front.Count(6127), kInstruments);
}

TEST_F(FallbackTest, EmptyMarginSeriesStillEnds) {
  front.On(6018).Rows({});
  StartSession();
  // Without instruments there is no question whose end could close the series, so the closing
  // answer must come without one, or the client would wait on.
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryInstrumentMarginRate)), "null!");
}

TEST_F(QueryThreadTest, AccountRowsKeepTheFundAmountOfTheirOwnQuery) {
  StartSession();
  front.On(6114).Rows({Row::Numbered(9), Row::Numbered(9)});
  for (const char* answer : {"Y|11|", "Y|22|", "Y|33|"}) front.On(6052).Once().Answer(answer);
  // The client is slow: the second query's amount is in before it takes the first one's second row.
  trader.During("OnRspQryTradingAccount", [this](const Callback&) { front.WaitFor(6052, 3); });
  for (int query = 0; query < 3; ++query) Send(&TraderApi::ReqQryTradingAccount);
  trader.WaitForAnswers(requestId);

  std::vector<double> amounts;
  for (const Callback& answer : trader.All("OnRspQryTradingAccount")) {
    amounts.push_back(answer.As<TradingAccountRecord>().amount22);
  }
  // Each query gives two rows, both with its own amount. If the amount were looked up at delivery,
  // the first query's second row would already show a later one.
  EXPECT_THAT(amounts, testing::ElementsAre(11, 11, 22, 22, 33, 33));
}

TEST_F(QueryThreadTest, AccountIsNotDeliveredWhenItsFundQueryIsLost) {
  StartSession();
  front.On(6114).Rows({Row::Numbered(9)});
  // The account rows themselves can be had, but without the fund amount none of them is passed on:
  // the client gets a single error.
  front.On(6052).Cut();
  EXPECT_THAT(Outline(Ask(&TraderApi::ReqQryTradingAccount)), testing::MatchesRegex("-[0-9]+!"));
}

// A trade row begins with its exchange's server code, which may be "Y" or "N" like a verdict.
TEST_F(QueryThreadTest, ARowThatBeginsLikeAVerdictIsStillARow) {
  StartSession();
  const Row trade = Row::Numbered(30);
  front.On(6013).Rows({Row(trade).Set(3, "N"), Row(trade).Set(3, "Y"), trade});
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryTrade)), "row row row!");

  // A server that has fewer rows than it announced ends the query with its verdict.
  front.On(6013).Rows({trade}, 3);
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryTrade)), "row " + std::to_string(StandInFront::kNotScripted) + "!");
}

TEST_F(QueryThreadTest, MarketDataOfUnknownInstrumentsIsLeftOut) {
  StartSession();
  const Row unknown = Row::Numbered(49);
  front.On(6150).Once().Rows({unknown, Row(unknown).Set(5, kFuture.id), unknown});
  front.On(6150).Once().Rows({unknown});

  const auto answers = Ask(&TraderApi::ReqQryDepthMarketData);
  // The known row is the second of three and still bears the last mark, so the unknown row behind
  // it does not leave the query without an end.
  ASSERT_EQ(Outline(answers), "row!");
  EXPECT_STREQ(answers[0].As<DepthMarketDataRecord>().instrument, kFuture.id);
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryDepthMarketData)), "null!");
}

TEST_F(QueryThreadTest, TransferSerialsAreChosenByBankOrElseByState) {
  StartSession();
  const auto serial = [](int number, const char* bank, int state, const char* code) {
    return Row().Set(3, "20270104" + std::to_string(number)).Set(14, {bank, "", state, code});
  };
  front.On(6043).Rows(
      {serial(1, "1", 0, "01"), serial(2, "1", 9, "02"), serial(3, "2", 0, "05"), serial(4, "1", 0, "03")});
  const auto numbersFor = [&](const QryTransferSerialRecord& request) {
    std::string numbers;
    for (const Callback& answer : Ask(&TraderApi::ReqQryTransferSerial, request)) {
      numbers += answer.As<TransferSerialRecord>().serialText;
    }
    return numbers;
  };

  // Without a bank the state decides, so number 2 with state 9 is left out. With bank 1 the state
  // does not count and 2 is in, while 3 is of bank 2. Number 4, with code 03, is left out both
  // times.
  EXPECT_EQ(numbersFor({}), "13");
  EXPECT_EQ(numbersFor({.bank = "1"}), "12");
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryTransferSerial, {.bank = "7"})), "null!");
}

TEST_F(QueryThreadTest, AccountRegisterOfOneBankStopsAtItsRow) {
  StartSession();
  front.On(6042).Rows({"a|1", "b|2", "c|2"}, 4);
  const int fetchedBefore = front.Count(kNextRow);

  const auto found = Ask(&TraderApi::ReqQryAccountregister, {.bank = "2"});
  ASSERT_EQ(Outline(found), "row!");
  EXPECT_STREQ(found[0].As<AccountregisterRecord>().account, "b");
  // Only rows a and b were fetched. Row c is of bank 2 as well, but the search had ended by then.
  EXPECT_EQ(front.Count(kNextRow), fetchedBefore + 2);

  const auto missing = Ask(&TraderApi::ReqQryAccountregister, {.bank = "7"});
  // A search that read rows without a match ends with an error, while one that gets no row at all,
  // as in the last case below, ends with an empty answer.
  EXPECT_EQ(Outline(missing), "1!");
  EXPECT_EQ(missing[0].errorText, "无此数据");

  front.On(6042).Rows({}, 1);
  EXPECT_EQ(Outline(Ask(&TraderApi::ReqQryAccountregister, {.bank = "2"})), "null!");
}

class BankBalanceTest : public QueryFixture {
 protected:
  BankBalanceTest() {
    // The patience is time on the clock, which must leave a slow machine room for a few polls.
    g_timing.bankPollPause = 20ms;
    // This makes 300 ms, so polls can start at 0, 20 and so on up to 280 ms, which is 15 at most.
    g_timing.bankPollPatience = 15 * g_timing.bankPollPause;
    front.On(6041).Answer("Y|800001|20270104000123|");
    StartSession();
  }

  int AskBank() { return Send(&TraderApi::ReqQueryBankAccountMoneyByFuture); }
  int Notices() const { return trader.Count("OnRtnQueryBankAccountMoneyByFuture"); }
  static Row Serial(int state, double balance) { return Row().Set(11, balance).Set(16, state); }
};

TEST_F(BankBalanceTest, PollsUntilTheBankHasAnswered) {
  // No row and a row in state 1 both keep the polling going; the row in state 0 ends it and gives
  // the balance.
  front.On(6043).Once().Rows({});
  front.On(6043).Once().Rows({Serial(1, 0)});
  front.On(6043).Once().Rows({Serial(0, 1234.5)});

  EXPECT_EQ(Outline(AnswersTo(AskBank())), "row!");
  EXPECT_EQ(trader.WaitFor("OnRtnQueryBankAccountMoneyByFuture").As<BankAccountMoneyNoticeRecord>().balance, 1234.5);
  // The number asked for is the one from the bank's answer to 6041, which ties the polls to this
  // question.
  EXPECT_EQ(LastText(6043), "R||id|6043||station|user|password|20270104000123|||");
}

TEST_F(BankBalanceTest, NeverReportsABalanceItDidNotGet) {
  front.On(6043).Rows({});
  const auto timedOut = AnswersTo(AskBank());
  EXPECT_EQ(Outline(timedOut), "3!");
  EXPECT_EQ(timedOut[0].errorText, "通讯超时");
  EXPECT_EQ(timedOut[0].thread, kQueryThread) << "nothing is posted for the answer thread";
  // A poll at the start and after each pause that ends before the patience does.
  EXPECT_THAT(front.Count(6043), testing::AllOf(testing::Ge(1), testing::Le(15)));

  // This refusal is used up by one question; the next gets the constructor's answer again and so
  // reaches 6043.
  front.On(6041).Once().Refuse(31, "no such bank");
  EXPECT_EQ(Outline(AnswersTo(AskBank())), "31!");
  front.On(6043).Refuse(32, "no such serial");
  EXPECT_EQ(Outline(AnswersTo(AskBank())), "32!");
  front.On(6043).Cut();
  EXPECT_THAT(Outline(AnswersTo(AskBank())), testing::MatchesRegex("-[0-9]+!"));
  EXPECT_EQ(Notices(), 0);
}

TEST_F(BankBalanceTest, RefusesASecondQueryAndLetsReleaseEndTheWait) {
  g_timing.bankPollPause = g_timing.bankPollPatience = 1h;
  front.On(6043).Rows({});
  AskBank();
  // Once the first poll is in, the first query is surely under way and about to pause for an hour,
  // so the second one meets it.
  front.WaitFor(6043);

  EXPECT_EQ(Outline(trader.WaitForAnswers(AskBank())), "-2!");
  // Release has to break off that pause, or the test would hang for the hour.
  trader.Release();
}

}  // namespace
}  // namespace QuendrixAPI::test
