#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include "RateLimitFixture.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;

// A client's request that the library has to complete with requests of its own.
struct FollowUpCase {
  std::string name;
  std::function<void(StandInFront& front)> script;
  std::function<int(CThostFtdcTraderApi& trader, CQXCosApi& cos, int requestId)> ask;
  std::string answers;  // as Outline gives them
};

using FollowUpFixture = RateLimitFixture;

class FollowUpTest : public FollowUpFixture, public testing::WithParamInterface<FollowUpCase> {};

TEST_P(FollowUpTest, WaitsForItsPlaceWhileTheClientsOwnIsRefused) {
  StartUnderALimit();
  GetParam().script(front);

  const int id = ++requestId;
  ASSERT_EQ(GetParam().ask(trader.Api(), *cos, id), 0);
  EXPECT_EQ(Outline(trader.WaitForAnswers(id)), GetParam().answers);

  const auto second = trader.WaitForAnswers(Send(&TraderApi::ReqQryInvestor));
  EXPECT_EQ(Outline(second), std::to_string(kOverTheLimit) + "!");
  EXPECT_EQ(second[0].errorText, "[QXI_B2C]超出流控.");
  EXPECT_LE(MostInOneSecond(), 1);
}

const FollowUpCase kFollowUps[] = {
    {"AccountFallsBackAndCompletesItsFunds",
     [](StandInFront& front) {
       front.On(6012).Answer("Y|1|2|");
       front.On(6016).Rows({Row().Set(5, {1.5, 2.5})});
       front.On(6052).Answer("Y|3.5|");
     },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QryTradingAccountRecord>({"b", "", "RMB"});
       return trader.ReqQryTradingAccount(&record, id);
     },
     "row!"},
    {"AccountCompletesItsFund",
     [](StandInFront& front) {
       front.On(6114).Rows({Row::Numbered(9)});
       front.On(6052).Answer("Y|3.5|");
     },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QryTradingAccountRecord>({});
       return trader.ReqQryTradingAccount(&record, id);
     },
     "row!"},
    {"PositionDetailFallsBack", [](StandInFront& front) { front.On(6014).Rows({Row::Numbered(30)}); },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QryInvestorPositionDetailRecord>({"b", "", "qa2703"});
       return trader.ReqQryInvestorPositionDetail(&record, id);
     },
     "row!"},
    {"CombineDetailFallsBack", [](StandInFront& front) { front.On(6106).Rows({Row::Numbered(30)}); },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QryInvestorPositionCombineDetailRecord>({"b", "", "qa2703"});
       return trader.ReqQryInvestorPositionCombineDetail(&record, id);
     },
     "row!"},
    {"MarginRateFallsBack", [](StandInFront& front) { front.On(6127).Rows({Row::Numbered(27)}); },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QryInstrumentMarginRateRecord>({"b", "", "qa2703", '1'});
       return trader.ReqQryInstrumentMarginRate(&record, id);
     },
     "row!"},
    {"BankBalanceIsPolledFor",
     [](StandInFront& front) {
       front.On(6041).Answer("Y|800001|20270104000123|");
       front.On(6043).Rows({Row().Set(11, 1234.5).Set(16, 0)});
     },
     [](CThostFtdcTraderApi& trader, CQXCosApi&, int id) {
       const auto record = OfUser<QueryBankAccountMoneyByFutureRecord>({});
       return trader.ReqQueryBankAccountMoneyByFuture(&record, id);
     },
     "row!"},
    {"ConditionalOrderIsConfirmed",
     [](StandInFront& front) {
       front.On(6077).Answer(Row("Y|1").Set(39, 1));
       front.On(6077).WhenField(25, "1").Answer(Row("Y|2").Set(39, 1));
     },
     [](CThostFtdcTraderApi&, CQXCosApi& cos, int id) {
       const auto record = OfUser<InitInsertConditionalOrderRecord>(
           {"b", "", "qa2703", "SHFE", "", '1', '3', '3', 7, 3500.5, 'f', '0', 12.5, 14, 15, 'g', "", "", "CNY"});
       return cos.ReqInitInsertConditionalOrder(&record, id);
     },
     "row!"},
};

std::string CaseName(const testing::TestParamInfo<FollowUpCase>& followUp) { return followUp.param.name; }

INSTANTIATE_TEST_SUITE_P(UnderARateLimit, FollowUpTest, testing::ValuesIn(kFollowUps), CaseName);

TEST_F(FollowUpFixture, ReleaseEndsTheWaitForAPlace) {
  // A series of one request for each instrument, which takes longer at this rate than the test may.
  std::vector<Row> instruments;
  for (int n = 0; n < 200; ++n) instruments.push_back(Row("S").Set(5, "x" + std::to_string(n)));
  front.On(6018).Rows(instruments);
  StartUnderALimit();
  front.On(6127).Rows({});
  Send(&TraderApi::ReqQryInstrumentMarginRate);
  front.WaitFor(6127, 2);

  trader.Release();
  EXPECT_LE(MostInOneSecond(), 1);
}

// The front counts every request of a login: the trade connection's own, the flow-control query that announces the
// limit for the first time, the loads behind them, and the login that the communication layer sends by itself when it
// brings a lost link back. The first login and its flow-control query go out together, before any limit is known;
// every request after them counts both.
class FirstLimitTest : public FollowUpFixture, public testing::WithParamInterface<int> {
 protected:
  int TradeLogins() const {
    return static_cast<int>(std::ranges::count_if(
        front.Requests(6011), [](const Request& login) { return login.Field(kLoginChannelField) != kQueryChannel; }));
  }

  static constexpr int kLoginChannelField = 26;
  static constexpr const char* kQueryChannel = "3";
  static constexpr int kSentBeforeTheLimit = 2;
};

TEST_P(FirstLimitTest, CountsTheLoginsOfTheTradeConnection) {
  const int limit = GetParam();
  g_timing.connectionTick = 20ms;
  profile.flowControl = std::to_string(limit) + ",0";
  UseProfile();
  trader.Connect(front.Address());
  // The answer thread, held here, cannot close the session that lost its link, so the link comes back first. Only the
  // first login's answer cuts it, and the test ends only once that callback is done with the fixture.
  const auto cutDone = std::make_shared<std::atomic<bool>>(false);
  trader.During("OnRspUserLogin", [this, cutDone, cuts = std::make_shared<std::atomic<int>>(0)](const Callback&) {
    if (cuts->fetch_add(1) != 0) return;
    front.WaitFor(6036);
    front.Cut(kTradeLinks);
    Eventually([this] { return TradeLogins() == 2; });
    *cutDone = true;
  });

  since = Clock::now();
  LogIn();
  ASSERT_TRUE(Eventually([&] { return *cutDone && TradeLogins() == 2; }));
  EXPECT_LE(MostInOneSecond(), std::max(limit, kSentBeforeTheLimit));
  EXPECT_LE(front.MostInAnyWindow(kOneSecond, front.WaitFor(kFlowControlQuery).arrival), limit);
}

INSTANTIATE_TEST_SUITE_P(PerSecond, FirstLimitTest, testing::Values(1, 2));

}  // namespace
}  // namespace QuendrixAPI::test
