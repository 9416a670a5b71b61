// What holds for every query that goes to the server: its request text, and exactly one callback marked last.
#include <functional>

#include "support/QueryFixture.h"
#include "support/ShortBackOffs.h"

namespace QuendrixAPI::test {
namespace {

enum Shape { kPaged, kOneRowLess, kUnpaged };

struct Query {
  int Function() const { return ToInt(text.substr(std::string_view("R||id|").size())); }

  std::string callback;
  std::function<int(TraderApi&, int)> send;
  std::string text;
  Shape shape;
};

template <class Record>
Query Case(std::string name, int (TraderApi::*operation)(const Record*, int), Record record, std::string text,
           Shape shape = kPaged) {
  return {"OnRsp" + name, [=](TraderApi& api, int id) { return (api.*operation)(&record, id); }, text, shape};
}

// The records name the broker "b", the login 9000. Only a text that takes the login's user gets by with investor "i".
#define QUERY(Name, ...) Case(#Name, &TraderApi::Req##Name, __VA_ARGS__)
// clang-format off
const std::vector<Query> kQueries = {
    QUERY(QueryMaxOrderVolume, {"b", "800001", "qa2703", '1', '0', '1'},
          "R||id|6044|b|station|user|password|qa2703|S||1|0|10000011|", kUnpaged),
    QUERY(QueryMaxOrderVolume, {"b", "800001", "qa2703", '0', '1', '3'}, "R||id|6068|b|station|user|password|qa2703|S|0|1|||"),
    QUERY(QueryMaxOrderVolume, {"b", "800001", "SP qm2703&qm2705", '1', '0', '2'},
          "R||id|6108|b|station|user|password|10000012|D|12|SP|1|2|qm2703|qm2705|||0|", kUnpaged),
    QUERY(QueryMaxOrderVolume, {"b", "800001", "SP qm2703&qm2705", '0', '1', '1'},
          "R||id|6108|b|station|user|password|10000012|D|12|SP|0|0|qm2703|qm2705|||0|", kUnpaged),
    QUERY(QryOrder, {"b", "800001", "qa2703", "SHFE", "77"}, "R||id|6145|b|station|user|password|77|S||"),
    QUERY(QryTrade, {"b", "800001", "qa2703", "SHFE"}, "R||id|6013|b|station|user|password||||||S|qa2703||||a|"),
    QUERY(QryTrade, {"b", "800001", "qa2703", "SHFE", "7", "20270104", "20270105"},
          "R||id|6013|b|station|user|password|20270104|20270105||||S|qa2703||||a|"),
    QUERY(QryTrade, {"b", "800001", "qa2703", "SHFE", "7", "20261201", "20261231"},
          "R||id|6053|b|station|user|password|20261201|20261231||||S|qa2703||||a|"),
    QUERY(QryInvestorPosition, {"b", "800001", "qa2703"}, "R||id|6014|b|station|user|password||||||qa2703||1|a|"),
    QUERY(QryTradingAccount, {"b", "800001", "USD"}, "R||id|6114|b|station|user|password|2|"),
    QUERY(QryInvestor, {"b", "800001"}, "R||id|6045|b|station|user|password|"),
    QUERY(QryTradingCode, {"b", "800001", "DCE"}, "R||id|6040|b|station|user|password|D|"),
    QUERY(QryInstrumentMarginRate, {"b", "800001", "qa2703", '1'},
          "R||id|6130|b|station|user|password|20270104|S|11|qa2703|1|a|"),
    QUERY(QryInstrumentCommissionRate, {"b", "i", "qa2703"},
          "R||id|6129|b|station|user|password|20270104|S|11|qa2703|1|a|"),
    QUERY(QryOptionInstrCommRate, {"b", "800001", "qm2703-C-3000"},
          "R||id|6129|b|station|user|password|20270104|D|12|qm2703-C-3000|1|1|"),
    QUERY(QryExchangeMarginRate, {"b", "qa2703"}, "R||id|6128|9000|station|user|password|20270104|S|11|||2|a|qa2703|"),
    QUERY(QryExchange, {"CZCE"}, "R||id|6038|9000|station|user|password|Z|"),
    QUERY(QryProduct, {"qm_o", '2'}, "R||id|6168|9000|station|user|password||a|7||qm_o|"),
    QUERY(QryDepthMarketData, {"QC705"}, "R||id|6017|9000|station|user|password|Z|QC705|1|", kUnpaged),
    QUERY(QryDepthMarketData, {" "}, "R||id|6150|9000|station|user|password|"),
    QUERY(QrySettlementInfo, {"b", "800001", "20261231"}, "R||id|6072|b|station|user|password|1|20261231|"),
    QUERY(QrySettlementInfo, {"b", "800001", "202612"}, "R||id|6072|b|station|user|password|2|202612|"),
    QUERY(QryInvestorPositionDetail, {"b", "800001", "qa2703"}, "R||id|6151|b|station|user|password|qa2703|"),
    QUERY(QryInvestorPositionCombineDetail, {"b", "800001", "qa2703"}, "R||id|6152|b|station|user|password|qa2703|"),
    QUERY(QryNotice, {"b"}, "R||id|6091|b|station|user|password|"),
    QUERY(QryCFMMCTradingAccountKey, {"b", "800001"}, "R||id|6056|b|station|user|password|", kUnpaged),
    QUERY(QryEWarrantOffset, {"b", "800001", "SHFE", "qa2703"}, "R||id|6097|b|station|user|password|S|qa2703|"),
    QUERY(QryExecOrder, {"b", "800001", "qm2703-C-3000", "DCE"}, "R||id|6257|b|station|user|password|D|12|qm2703-C-3000|||||"),
    QUERY(QryQuote, {"b", "800001", "qm2703", "DCE", "77", "09:00:00", "10:00:00"},
          "R||id|6166|b|station|user|password|D|qm2703|||77|09:00:00|10:00:00|"),
    QUERY(QryTransferSerial, {"b", "800001"}, "R||id|6043|b|station|user|password|"),
    QUERY(QryAccountregister, {"b", "i"}, "R||id|6042|b|station|user|password|", kOneRowLess),
    QUERY(QryContractBank, {"b"}, "R||id|6042|b|station|user|password|", kOneRowLess),
    QUERY(QryTradingNotice, {"b", "800001"}, "R||id|6090|b|station|user|password|1||20270104|20270104|"),
    QUERY(QryBrokerTradingParams, {"b", "800001"}, "R||id|6026|b|station|user|password|2||ACCFRZ|"),
};
// clang-format on
#undef QUERY

// Some of its tests cut a session for each query, each soon after its login.
class EveryQueryTest : private ShortBackOffs, public QueryFixture {
 protected:
  EveryQueryTest() { front.On(6052).Answer("Y|1|"); }

  int Send(const Query& query) {
    EXPECT_EQ(query.send(trader.Api(), ++requestId), 0);
    return requestId;
  }

  // A row that passes every query's filter.
  static Row AnyRow() { return Row::Numbered(55).Set(5, kFuture.id).Set(16, {0, "01"}); }

  static void ExpectAnswers(const std::vector<Callback>& answers, const std::string& outline,
                            const std::string& callback) {
    EXPECT_EQ(Outline(answers), outline);
    for (const Callback& answer : answers) EXPECT_EQ(answer.name, callback);
  }

  // The loss of the query connection ends the session. Gives the query's answers from within the next one.
  std::vector<Callback> AskUntilCut(const Query& query) {
    const int nth = trader.Count("OnFrontConnected") + 1;
    const int id = Send(query);
    trader.WaitFor("OnFrontConnected", nth);
    StartSession();
    return AnswersTo(id);
  }

  static std::string ErrorCallbackOf(const Query& query) {
    return query.shape == kUnpaged && query.Function() != 6044 ? "OnRspError" : query.callback;
  }
};

TEST_F(EveryQueryTest, SendsItsTextAndDeliversEachRow) {
  StartSession();
  for (const Query& query : kQueries) {
    SCOPED_TRACE(query.text);
    if (query.shape == kUnpaged) {
      front.On(query.Function()).Once().Answer(AnyRow().Set(3, 'Y'));
    } else {
      front.On(query.Function()).Once().Rows({AnyRow(), AnyRow(), AnyRow()}, query.shape == kOneRowLess ? 4 : 3);
    }
    const auto answers = AnswersTo(Send(query));

    EXPECT_EQ(LastText(query.Function()), query.text);
    ExpectAnswers(answers, query.shape == kUnpaged ? "row!" : "row row row!", query.callback);
    EXPECT_EQ(answers.back().errorText, "正确");
    EXPECT_EQ(answers.back().thread, kQueryAnswerThread);
  }
  EXPECT_EQ(LastText(kNextRow), "R||id|0||station|user|password|");
}

TEST_F(EveryQueryTest, EndsWithoutARecordWhenThereAreNoRows) {
  StartSession();
  for (const int announced : {0, -3}) {
    for (const Query& query : kQueries) {
      // Its field 4 is the volume.
      if (query.Function() == 6044) continue;
      SCOPED_TRACE(query.text);
      front.On(query.Function()).Once().Rows({}, announced);
      const auto answers = AnswersTo(Send(query));
      ExpectAnswers(answers, "null!", query.callback);
      EXPECT_EQ(answers.back().errorText, "正确");
    }
  }
}

TEST_F(EveryQueryTest, EndsWithTheServersRefusal) {
  StartSession();
  for (const int olderFunction : {6012, 6127, 6014, 6106}) front.On(olderFunction).Refuse(31, "not today");
  for (const Query& query : kQueries) {
    SCOPED_TRACE(query.text);
    front.On(query.Function()).Once().Refuse(31, "not today");
    const auto answers = AnswersTo(Send(query));
    ExpectAnswers(answers, "31!", query.callback);
    EXPECT_EQ(answers.back().errorText, "not today");
  }
}

TEST_F(EveryQueryTest, LogsItsAnswerExceptForTwoKindsOfRate) {
  profile.raisesLogLevel = true;
  UseProfile();
  StartSession();
  front.On(6011).Refuse(47, "no");
  const int firstId = requestId + 1;
  for (const Query& query : kQueries) AnswersTo(Send(query));
  ASSERT_TRUE(Logged("Error" + kQueries.back().callback));

  int id = firstId;
  for (const Query& query : kQueries) {
    const std::string line = "Error" + query.callback + "$" + std::to_string(id++) + "|true|47|no|";
    const bool isLogged =
        query.callback != "OnRspQryExchangeMarginRate" && query.callback != "OnRspQryOptionInstrCommRate";
    EXPECT_EQ(LogContains(flow.Path(), line), isLogged) << line;
  }
}

TEST_F(EveryQueryTest, EndsWithTheRefusalOfTheQueryLogin) {
  StartSession();
  front.On(6011).Refuse(47, "too many connections");
  for (const Query& query : kQueries) {
    SCOPED_TRACE(query.text);
    ExpectAnswers(AnswersTo(Send(query)), "47!", query.callback);
  }
}

TEST_F(EveryQueryTest, ReportsALinkCutBeforeTheRows) {
  StartSession();
  for (const Query& query : kQueries) {
    SCOPED_TRACE(query.text);
    front.On(query.Function()).Once().Cut();
    const auto answers = AskUntilCut(query);
    EXPECT_THAT(Outline(answers), testing::MatchesRegex("-[0-9]+!"));
    EXPECT_EQ(answers.back().name, ErrorCallbackOf(query));
    EXPECT_EQ(answers.back().thread, kQueryThread);
  }
}

TEST_F(EveryQueryTest, ReportsALinkCutBehindTheRowsThatCame) {
  StartSession();
  for (const Query& query : kQueries) {
    if (query.shape == kUnpaged) continue;
    SCOPED_TRACE(query.text);
    front.On(query.Function()).Once().Rows({AnyRow(), AnyRow()}, 5);
    front.On(kNextRow).WhenField(2, std::to_string(requestId + 1)).After(2).Once().Cut();
    const auto answers = AskUntilCut(query);
    // An account's rows are incomplete until the fund query has run behind them.
    EXPECT_THAT(Outline(answers), testing::MatchesRegex(query.Function() == 6114 ? "-[0-9]+!" : "row row -[0-9]+!"));
    EXPECT_EQ(answers.back().name, query.callback);
  }
}

TEST_F(EveryQueryTest, FailsWhenTheSessionIsNotOpen) {
  for (const Query& query : kQueries) EXPECT_EQ(query.send(trader.Api(), ++requestId), -7) << query.text;

  // The query thread is kept in a callback until the session has ended under the waiting queries.
  StartSession();
  trader.During("OnRspQryNotice", [this](const Callback&) { trader.WaitFor("OnFrontDisconnected"); });
  front.On(6091).Once().Silence();
  QueryFixture::Send(&TraderApi::ReqQryNotice);
  front.WaitFor(6091);
  int id = requestId;
  for (const Query& query : kQueries) Send(query);
  const int local = QueryFixture::Send(&TraderApi::ReqQryInstrument);
  front.Cut();

  ExpectAnswers(trader.WaitForAnswers(local), "-20!", "OnRspQryInstrument");
  for (const Query& query : kQueries) {
    SCOPED_TRACE(query.text);
    ExpectAnswers(trader.WaitForAnswers(++id), "-20!", ErrorCallbackOf(query));
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
