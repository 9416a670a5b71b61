#include <functional>

#include "support/Extensions.h"
#include "support/SessionFixture.h"

namespace QuendrixAPI::test {
namespace {

using Cos = CQXCosApi;
using Option = CQXOptionApi;
using Voc = CQXVocApi;

// Field 12 holds "112.5", so a text, an int and a double each show where they came from and what was cut off.
Row Distinct(int lastField) {
  Row row;
  for (int field = Row::kFirstField; field <= lastField; ++field) row.Set(field, 100.5 + field);
  return row;
}

// The same fields one place later, behind a "Y".
Row AsTradeAnswer(const Row& row, int lastField) {
  Row answer("Y");
  for (int field = Row::kFirstField; field <= lastField; ++field) answer.Set(field + 1, row.Get(field));
  return answer;
}

std::string Show(std::initializer_list<FieldText> fields) {
  std::string text;
  for (const FieldText& field : fields) text += (field.text == std::string(1, '\0') ? "NUL" : field.text) + "|";
  return text;
}

class ExtensionAnswersTest : public SessionFixture, protected Extensions {
 protected:
  ExtensionAnswersTest() : Extensions(trader) {}

  void SetUp() override {
    profile.raisesLogLevel = true;
    UseProfile();
    LogIn();
    front.WaitFor(6036);  // the last of the loads, some of which share a function with these requests
  }

  template <class Api, class Request>
  int Send(Api* api, int (Api::*operation)(const Request*, int), std::string_view instrument = "") {
    Request request{};
    if constexpr (requires { request.investor; }) request = OfInvestor<Request>();
    if constexpr (requires { request.instrument; }) SafeStrCopy(request.instrument, instrument);
    if constexpr (requires { request.priceForm; }) request.priceForm = '0';
    EXPECT_EQ((api->*operation)(&request, ++m_requestId), 0);
    return m_requestId;
  }

  // The record of a request's one callback.
  template <class Record>
  Record Only(const std::string& name, int requestId) {
    const std::vector<Callback> answers = trader.WaitForAnswers(requestId);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].name, name);
    EXPECT_EQ(answers[0].errorCode, 0);
    return answers[0].As<Record>();
  }

 private:
  int m_requestId = 0;
};

TEST_F(ExtensionAnswersTest, ConditionalOrder) {
  const auto show = [&](const std::string& name, int requestId) {
    const auto r = Only<ConditionalOrderRecord>(name, requestId);
    EXPECT_TRUE(Logged(name));
    return Show({r.broker, r.investor, r.conditionalOrderNo, r.text4, r.exchange, r.instrument, r.orderStatus,
                 r.offsetFlag, r.hedgeFlag, r.direction, r.limitPrice, r.volume, r.text13, r.text14, r.text15,
                 r.text16}) +
           Show({r.conditionalStatus, r.statusText, r.flag19, r.number20, r.flag21, r.text22, r.text23, r.text24,
                 r.priceForm, r.price2});
  };
  Row row = Distinct(43)
                .Set(5, "S")
                .Set(8, {'d', '2', '3', '0'})
                .Set(21, '2')
                .Set(25, {'x', "99999"})
                .Set(38, 0)
                .Set(40, 'y');
  const std::string head = "9000|800001|103|104.5|SHFE|107.5|5|3|1|0|112.5|113|114.5|116.5|117.5|118.5|";
  const std::string tail = "|122.5|x|139|y|141.5|142.5|143.5|";

  // The status takes its second code from field 10, which a trade answer fills with the offset flag.
  for (const int function : {6077, 6079, 6081}) front.On(function).Answer(AsTradeAnswer(row, 43));
  const std::string traded = head + "3" + tail + "NUL|0|";
  EXPECT_EQ(show("OnRspInitInsertConditionalOrder", Send(cos, &Cos::ReqInitInsertConditionalOrder)), traded);
  EXPECT_EQ(show("OnRspModifyConditionalOrder", Send(cos, &Cos::ReqModifyConditionalOrder)), traded);
  EXPECT_EQ(show("OnRspPauseConditionalOrder", Send(cos, &Cos::ReqStateAlterConditionalOrder)), traded);
  EXPECT_EQ(front.Count(6077), 1);

  const auto query = [&] {
    front.On(6078).Rows({row});
    return show("OnRspQueryConditionalOrder", Send(cos, &Cos::ReqQueryConditionalOrder));
  };
  EXPECT_EQ(query(), head + "4" + tail + "0|127.5|");
  row.Set(26, "999999");
  EXPECT_THAT(query(), testing::EndsWith("|NUL|0|"));
  row.Set(8, "").Set(26, {12.5, 0});
  EXPECT_THAT(query(), testing::AllOf(testing::HasSubstr("|107.5|b|"), testing::EndsWith("|1|12.5|")));
}

TEST_F(ExtensionAnswersTest, ProfitAndLossOrder) {
  const Row row =
      Distinct(35).Set(12, 'p').Set(18, 'q').Set(21, "D").Set(25, {'0', '2', '3'}).Set(30, 'r').Set(32, 's');
  front.On(6074).Rows({row});
  for (const int function : {6073, 6075}) front.On(function).Answer(AsTradeAnswer(row, 35));

  for (const auto& [name, requestId] : {
           std::pair{"OnRspQueryProfitAndLossOrder", Send(cos, &Cos::ReqQueryProfitAndLossOrder)},
           std::pair{"OnRspInsertProfitAndLossOrder", Send(cos, &Cos::ReqInsertProfitAndLossOrder)},
           std::pair{"OnRspModifyProfitAndLossOrder", Send(cos, &Cos::ReqModifyProfitAndLossOrder)},
       }) {
    const auto r = Only<ProfitAndLossOrderRecord>(name, requestId);
    EXPECT_EQ(Show({r.broker, r.investor, r.profitLossOrderNo, r.text4, r.instrument, r.text6, r.price1, r.price2,
                    r.priceFlag, r.price3, r.price4, r.text12, r.text13, r.text14, r.flag15, r.number16}),
              "9000|105.5|103|104.5|106.5|107.5|108.5|109.5|p|113.5|114.5|115.5|116.5|117.5|q|119|");
    EXPECT_EQ(Show({r.exchange, r.text18, r.text19, r.offsetFlag, r.hedgeFlag, r.direction, r.price23, r.volume,
                    r.flag25, r.text26, r.flag27, r.price28, r.price29}),
              "DCE|123.5|124.5|3|1|0|129.5|128|r|122.5|s|134.5|135.5|");
    EXPECT_TRUE(Logged(name));
  }
}

TEST_F(ExtensionAnswersTest, RemovalsAndSelectionGiveTheOrderNumber) {
  for (const int function : {6080, 6083, 6076}) front.On(function).Answer("Y|17|18");
  for (const auto& [name, requestId] : {
           std::pair{"OnRspRemoveConditionalOrder", Send(cos, &Cos::ReqRemoveConditionalOrder)},
           std::pair{"OnRspSelectConditionalOrder", Send(cos, &Cos::ReqSelectConditionalOrder)},
           std::pair{"OnRspRemoveProfitAndLossOrder", Send(cos, &Cos::ReqRemoveProfitAndLossOrder)},
       }) {
    const auto r = Only<RemoveConditionalOrderRecord>(name, requestId);
    EXPECT_EQ(Show({r.broker, r.investor, r.conditionalOrderNo}), "9000|800001|17|");
    EXPECT_TRUE(Logged(name));
  }
}

TEST_F(ExtensionAnswersTest, ExerciseOrder) {
  Row row = Distinct(37).Set(5, "S").Set(8, '3').Set(32, {"3#7#12", 'x'}).Set(35, {'0', '2', 'y'});
  const auto query = [&] {
    front.On(6257).Rows({row});
    return Only<QXExecOrderQueryRecord>("OnRspQryQXExecOrder", Send(option, &Option::ReqQryQXExecOrder));
  };
  const auto r = query();
  EXPECT_EQ(Show({r.broker, r.investor, r.instrument, r.orderRef, r.volume, r.number7, r.text8, r.hedgeFlag, r.text11,
                  r.exchange, r.text14, r.text15, r.flag18, r.tradingDay, r.number21}),
            "9000|103.5|106.5|12|109|131|124.5|1|104.5|SHFE|112.5|106.5|0|20270104|125|");
  EXPECT_EQ(Show({r.text22, r.tradingDay2, r.text24, r.text25, r.flag26, r.frontNo, r.sessionNo, r.text31, r.statusText,
                  r.flag35, r.text36, r.direction, r.flag38, r.execFlag}),
            "111.5|20270104|113.5|117.5|0|3|7|130.5|107.5|x|104.5|0|y|@|");

  row.Set(25, 0).Set(32, "elsewhere").Set(36, '0');
  const auto foreign = query();
  EXPECT_EQ(Show({foreign.orderRef, foreign.frontNo, foreign.sessionNo, foreign.execFlag}), "104.5|-83|0|1|");
}

TEST_F(ExtensionAnswersTest, OptionVolumesAndParameters) {
  front.On(6253).Answer(Distinct(15).Set(3, "Y").Set(8, '3').Set(15, '0'));
  const auto v = Only<ExecOrderVolumeRecord>("OnRspQryExecOrderVolume", Send(option, &Option::ReqQryExecOrderVolume));
  EXPECT_EQ(
      Show({v.broker, v.investor, v.instrument, v.hedgeFlag, v.number5, v.number6, v.number7, v.number8, v.direction}),
      "9000|104.5|107.5|1|109|110|111|112|0|");

  front.On(6256).Rows({Distinct(7).Set(3, "D").Set(7, 'x')});
  const auto p =
      Only<SpotOptionParamsRecord>("OnRspQrySpotOptionParams", Send(option, &Option::ReqQrySpotOptionParams));
  EXPECT_EQ(Show({p.broker, p.investor, p.exchange, p.instrument, p.value5, p.flag6}),
            "9000|800001|DCE|104.5|105.5|x|");

  const auto info = [&](std::string_view instrument) {
    const auto r =
        Only<OptionInsInfoRecord>("OnRspQryOptionInsInfo", Send(option, &Option::ReqQryOptionInsInfo, instrument));
    return Show({r.broker, r.investor, r.exchange, r.instrument, r.text5, r.number6, r.number7, r.value8});
  };
  for (const int function : {6258, 6259}) front.On(function).Rows({Distinct(8).Set(3, {"D", "S"})});
  EXPECT_EQ(info(""), "9000|800001|DCE|S|105.5|106|107|108.5|");
  EXPECT_EQ(info(kOption.id), "9000|800001|SHFE||105.5|106|107|108.5|");
}

TEST_F(ExtensionAnswersTest, StockOptionRatesAndAssignment) {
  front.On(6260).Rows({Distinct(13).Set(5, "S")});
  const auto c = Only<StockOptionInsCommRateRecord>("OnRspQryStockOptionInsCommRate",
                                                    Send(option, &Option::ReqQryStockOptionInsCommRate));
  EXPECT_EQ(
      Show({c.instrument, c.exchange, c.broker, c.investor, c.rate5, c.rate6, c.rate7, c.rate8, c.rate9, c.rate10}),
      "|SHFE|9000|104.5|109.5|108.5|111.5|110.5|113.5|112.5|");

  front.On(6261).Rows({Distinct(5)});
  const auto m = Only<StockOptionInsMarginRateRecord>("OnRspQryStockOptionInsMarginRate",
                                                      Send(option, &Option::ReqQryStockOptionInsMarginRate));
  EXPECT_EQ(Show({m.broker, m.investor, m.instrument, m.rate4}), "9000|103.5|105.5|104.5|");

  front.On(6262).Rows({Distinct(17).Set(4, "S").Set(8, {'0', '3'}).Set(16, 'x')});
  const auto a = Only<StockOptionAssignmentRecord>("OnRspQryStockOptionAssignment",
                                                   Send(option, &Option::ReqQryStockOptionAssignment));
  EXPECT_EQ(Show({a.broker, a.investor, a.instrument, a.direction, a.exchange, a.text6, a.text7, a.hedgeFlag, a.number9,
                  a.number10, a.number11, a.value12, a.flag13, a.text14, a.text15}),
            "9000|103.5|105.5|0|SHFE|106.5|110.5|1|117|112|113|114.5|x|115.5|107.5|");
}

TEST_F(ExtensionAnswersTest, OpenPosition) {
  front.On(6035).Rows({Distinct(30).Set(9, "S").Set(14, {'0', '3'}).Set(22, " Ordinary"), Distinct(30)});
  const std::vector<Callback> answers = trader.WaitForAnswers(Send(voc, &Voc::ReqQueryInvestorOpenPosition));

  const auto r = answers.at(0).As<InvestorOpenPositionRecord>();
  EXPECT_EQ(Show({r.instrument, r.broker, r.investor, r.hedgeFlag, r.direction, r.openDate, r.tradeNo, r.volume,
                  r.openPrice, r.tradingDay, r.number11, r.tradeType, r.relatedInstrument, r.exchange, r.amount19,
                  r.amount20, r.amount23, r.amount24}),
            "125.5|9000|107.5|1|0|104.5|105.5|116|118.5|20270104|0|0||SHFE|119.5|120.5|117.5|0|");
  EXPECT_EQ(answers.at(1).As<InvestorOpenPositionRecord>().tradeType, '4');
}

TEST_F(ExtensionAnswersTest, Strategies) {
  front.On(6034).Rows({"S|name|12345", "D|short|1234|9"});
  std::string closes;
  for (const Callback& answer : trader.WaitForAnswers(Send(voc, &Voc::ReqQryCloseStrategy))) {
    const auto r = answer.As<CloseStrategyRecord>();
    closes += Show({r.exchange, r.text2, r.flag3});
  }
  EXPECT_EQ(closes, "SHFE|name|5|DCE|short|NUL|");

  front.On(6104).Rows(
      {Distinct(29).Set(3, {"D", "SP", 'x', '?', '2'}).Set(9, {'0', '2'}).Set(12, -1).Set(14, {'?', '?'}).Set(27, -1)});
  const auto c = Only<CombStrategyRecord>("OnRspQryCombStrategy", Send(voc, &Voc::ReqQryCombStrategy));
  EXPECT_EQ(Show({c.exchange, c.strategyCode, c.flag3, c.direction, c.offsetFlags, c.number6, c.text8}),
            "DCE|SP|x| |3|108|129.5|");
  std::string legs;
  for (const auto& leg : c.legs) legs += Show({leg.direction, leg.offsetFlag, leg.value3, leg.signFlag, leg.value5});
  EXPECT_EQ(legs, "0|3|111.5|2|113.5| | |116.5|1|118.5|1|1|121.5|1|123.5|1|1|126.5|2|128.5|");
}

TEST_F(ExtensionAnswersTest, OptionStrategy) {
  front.On(6167).Rows({Distinct(36)
                           .Set(3, {"D", "STD", '0', "t4"})
                           .Set(9, {'0', 'C', 'a', '2'})
                           .Set(15, {'b', '1', 'P', 'c', '0'})
                           .Set(22, {'d', '?', 'C', 'e', '1'})
                           .Set(29, {'f', '0', '?', 'g', '?'})
                           .Set(36, 'h')});
  const auto r =
      Only<OptionCombStrategyRecord>("OnRspQryOptionCombStrategy", Send(voc, &Voc::ReqQryOptionCombStrategy));

  EXPECT_EQ(Show({r.exchange, r.strategyCode, r.direction, r.text4, r.number5, r.closingMark}), "DCE|STD|0|t4|108|h|");
  EXPECT_EQ(Show({r.leg1Direction, r.leg1OptionType, r.leg1Flag, r.leg1OffsetFlag, r.leg1Value1, r.leg1Value2}),
            "0|1|a|3|113.5|114.5|");
  EXPECT_EQ(
      Show({r.leg2Mark, r.leg2Direction, r.leg2OptionType, r.leg2Flag, r.leg2OffsetFlag, r.leg2Value1, r.leg2Value2}),
      "b|1|2|c|0|120.5|121.5|");
  EXPECT_EQ(
      Show({r.leg3Mark, r.leg3Direction, r.leg3OptionType, r.leg3Flag, r.leg3OffsetFlag, r.leg3Value1, r.leg3Value2}),
      "d|@|1|e|1|127.5|128.5|");
  EXPECT_EQ(
      Show({r.leg4Mark, r.leg4Direction, r.leg4OptionType, r.leg4Flag, r.leg4OffsetFlag, r.leg4Value1, r.leg4Value2}),
      "f|0|@|g|@|134.5|135.5|");
}

TEST_F(ExtensionAnswersTest, TransferInfoAndNotice) {
  front.On(6093).Answer(Distinct(14).Set(3, "Y").Set(14, 2));
  const auto t = Only<TransferInfoRecord>("OnRspQryTransferInfo", Send(voc, &Voc::ReqQryTransferInfo));
  EXPECT_EQ(Show({t.text1, t.text2, t.text3, t.text4, t.amount5, t.amount6, t.amount7, t.amount8, t.amount9, t.amount10,
                  t.currency}),
            "104.5|105.5|106.5|107.5|108.5|109.5|110.5|111.5|112.5|113.5|USD|");

  front.On(6090).Rows({Distinct(10).Set(4, 'k').Set(10, 'x')});
  const auto n = Only<QXTradingNoticeRecord>("OnRspQryQXTradingNotice", Send(voc, &Voc::ReqQryQXTradingNotice));
  EXPECT_EQ(Show({n.broker, n.investor, n.noticeKind, n.text4, n.content, n.text6, n.sendTime, n.sequenceNo, n.flag9}),
            "9000|103.5|k|105.5|106.5|107.5|108.5|109|x|");
}

TEST_F(ExtensionAnswersTest, AProductLinkOutlastsTheNextQuery) {
  front.On(3001).Once().Answer(Distinct(13).Set(3, {"Y", 2}).Set(8, std::string(23, 'x')));
  front.On(3001).Answer("Y|1|another");
  front.On(kNextRow).Once().Answer(Distinct(7));
  front.On(kNextRow).Answer(Distinct(7).Set(7, std::string(1025, 'u')));
  // The client is still busy with the first row when the second query has had its first answer.
  trader.During("OnRspQryUserProductUrl",
                [this, rows = front.Count(kNextRow)](const Callback&) { front.WaitFor(kNextRow, rows + 3); });
  const int first = Send(voc, &Voc::ReqQryUserProductUrl);
  const int second = Send(voc, &Voc::ReqQryUserProductUrl);

  const std::vector<Callback> answers = trader.WaitForAnswers(first);
  EXPECT_STREQ(answers.at(0).As<UserProductUrlRecord>().url, "107.5");
  const auto r = answers.at(1).As<UserProductUrlRecord>();
  EXPECT_EQ(Show({r.broker, r.productCode, r.text3, r.text4, r.text5, r.value6, r.text7, r.text8}),
            "9000|105.5|106.5|107.5|" + std::string(20, 'x') + "|109.5|112.5|113.5|");
  EXPECT_EQ(r.url, std::string(1023, 'u'));
  EXPECT_STREQ(Only<UserProductUrlRecord>("OnRspQryUserProductUrl", second).productCode, "another");
}

TEST_F(ExtensionAnswersTest, EveryPagedQueryEndsWithOneLastCallback) {
  const struct {
    int function;
    std::string callback;
    std::function<int()> send;
  } queries[] = {
      // clang-format off
      {6078, "OnRspQueryConditionalOrder", [&] { return Send(cos, &Cos::ReqQueryConditionalOrder); }},
      {6074, "OnRspQueryProfitAndLossOrder", [&] { return Send(cos, &Cos::ReqQueryProfitAndLossOrder); }},
      {6257, "OnRspQryQXExecOrder", [&] { return Send(option, &Option::ReqQryQXExecOrder); }},
      {6256, "OnRspQrySpotOptionParams", [&] { return Send(option, &Option::ReqQrySpotOptionParams); }},
      {6258, "OnRspQryOptionInsInfo", [&] { return Send(option, &Option::ReqQryOptionInsInfo); }},
      {6259, "OnRspQryOptionInsInfo", [&] { return Send(option, &Option::ReqQryOptionInsInfo, kOption.id); }},
      {6260, "OnRspQryStockOptionInsCommRate", [&] { return Send(option, &Option::ReqQryStockOptionInsCommRate); }},
      {6261, "OnRspQryStockOptionInsMarginRate", [&] { return Send(option, &Option::ReqQryStockOptionInsMarginRate); }},
      {6262, "OnRspQryStockOptionAssignment", [&] { return Send(option, &Option::ReqQryStockOptionAssignment); }},
      {6035, "OnRspQryInvestorOpenPosition", [&] { return Send(voc, &Voc::ReqQueryInvestorOpenPosition); }},
      {6034, "OnRspQryCloseStrategy", [&] { return Send(voc, &Voc::ReqQryCloseStrategy); }},
      {6104, "OnRspQryCombStrategy", [&] { return Send(voc, &Voc::ReqQryCombStrategy); }},
      {6167, "OnRspQryOptionCombStrategy", [&] { return Send(voc, &Voc::ReqQryOptionCombStrategy); }},
      {6090, "OnRspQryQXTradingNotice", [&] { return Send(voc, &Voc::ReqQryQXTradingNotice); }},
      {3001, "OnRspQryUserProductUrl", [&] { return Send(voc, &Voc::ReqQryUserProductUrl); }},
      // clang-format on
  };

  for (const auto& query : queries) {
    SCOPED_TRACE(query.function);
    const auto outcome = [&] {
      std::string text;
      for (const Callback& answer : trader.WaitForAnswers(query.send())) {
        EXPECT_EQ(answer.name, query.callback);
        EXPECT_EQ(answer.thread, kQueryAnswerThread);
        text += Show(
            {answer.HasRecord() ? "row" : "NULL", answer.errorCode, answer.errorText, answer.isLast ? "last" : "more"});
      }
      return text;
    };
    front.On(query.function).Rows({Distinct(9), Distinct(9)});
    EXPECT_EQ(outcome(), "row|0|正确|more|row|0|正确|last|");
    front.On(query.function).Rows({});
    EXPECT_EQ(outcome(), "NULL|0|正确|last|");
    front.On(query.function).Refuse(31, "closed");
    EXPECT_EQ(outcome(), "NULL|31|closed|last|");
  }
}

TEST_F(ExtensionAnswersTest, OpenCombinationsComeFromTheLoadAfterLogin) {
  const std::vector<Callback> none = trader.WaitForAnswers(Send(voc, &Voc::ReqQueryInvestorOpenCombinePosition));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].HasRecord());
  EXPECT_EQ(none[0].errorCode, 0);

  const auto leg = [](int number, const char* instrument) {
    return Distinct(40).Set(8, number).Set(35, "SP").Set(40, instrument);
  };
  const Gate load;
  front.On(6036).Hold(load).Rows({leg(2, kFarLeg.id), leg(1, kNearLeg.id)});
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();
  const int early = Send(voc, &Voc::ReqQueryInvestorOpenCombinePosition);
  trader.WaitForAnswers(Send(voc, &Voc::ReqQryCloseStrategy));  // a later query does not wait for the load
  load.Release();

  std::string legs;
  for (const Callback& answer : trader.WaitForAnswers(early)) {
    const auto r = answer.As<InvestorOpenCombinePositionRecord>();
    legs += Show({r.instrument, r.relatedInstrument});
  }
  EXPECT_EQ(legs, "qm2703|SP qm2703&qm2705|qm2705|SP qm2703&qm2705|");
  EXPECT_EQ(front.Count(6036), 2);
}

TEST_F(ExtensionAnswersTest, ALoadThatBrokeOffIsNotPassedOffAsTheOpenCombinations) {
  trader.WaitForAnswers(Send(voc, &Voc::ReqQueryInvestorOpenCombinePosition));  // the first load is over
  front.On(6036).Rows({Distinct(40), "N|12|cursor lost"});
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  LogIn();

  const std::vector<Callback> answers = trader.WaitForAnswers(Send(voc, &Voc::ReqQueryInvestorOpenCombinePosition));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].HasRecord());
  EXPECT_EQ(answers[0].errorCode, 6);
}

// Each case is a trader object of its own, against a front of its own.
TEST(OpenCombinationsTest, OnlyALoadThatBrokeOffFailsTheQuery) {
  struct Case {
    bool pa5457;
    bool loadBreaksOff;
    const char* answer;
  };
  const Case cases[] = {
      {false, false, "NULL|0|正确|last|"},
      {false, true, "NULL|6|Query OpenCombinePosition failed!|last|"},
      {true, false, "NULL|0|正确|last|"},
      {true, true, "NULL|0|正确|last|"},  // the stream check asks for no load
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PA5457 " << c.pa5457 << ", load breaks off " << c.loadBreaksOff);
    const BrokerProfile profile{.pa5457 = c.pa5457};
    StandInFront front;
    ScriptLogin(front, profile);
    if (c.loadBreaksOff) front.On(6036).Rows({Distinct(40), "N|12|cursor lost"});
    const TempDirectory flow;
    Trader trader(flow.Path());
    auto* voc = static_cast<Voc*>(trader->LoadExtApi(static_cast<CQXVocSpi*>(&trader), "QXVocApi"));
    trader.Connect(front.Address());
    trader.LogIn(profile);

    QueryInvestorOpenCombinePositionRecord query{};
    SafeStrCopy(query.broker, profile.broker);
    SafeStrCopy(query.investor, profile.user);
    ASSERT_EQ(voc->ReqQueryInvestorOpenCombinePosition(&query, 1), 0);
    std::string answers;
    for (const Callback& answer : trader.WaitForAnswers(1)) {
      answers += Show(
          {answer.HasRecord() ? "row" : "NULL", answer.errorCode, answer.errorText, answer.isLast ? "last" : "more"});
    }
    EXPECT_EQ(answers, c.answer);
    EXPECT_EQ(front.Count(6036), c.pa5457 ? 0 : 1);
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
