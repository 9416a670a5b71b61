#include <ostream>
#include <string>
#include <vector>

#include "RateLimitFixture.h"
#include "TraderFixture.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kOrderInsert = 6021;
constexpr int kLastLoad = 6036;
constexpr int kConditionalOrder = 6077;
constexpr int kBankBalance = 6041;
constexpr int kTransferSerial = 6043;  // polled for the bank's answer
// Far below a window of the limits, and far above the gaps between requests that go out one after another.
constexpr auto kAMoment = 100ms;
// Far below a window of the limits, and far above the time an order takes to reach the front.
constexpr auto kAtOnce = 500ms;

// An order either reaches the front at once or is refused, and then is never sent. A callback that orders sets
// `calledAt`, so it is read once the answers have come.
void ExpectAtOnceOrRefused(const Trader& trader, const StandInFront& front, int requestId,
                           const Clock::time_point& calledAt, bool refused) {
  const std::vector<Callback> answers = trader.WaitForAnswers(requestId);
  if (refused) {
    EXPECT_EQ(answers.back().errorCode, kOverTheLimit);
    EXPECT_EQ(answers.back().errorText, "[QXI_B2C]超出流控.");
    EXPECT_EQ(front.Count(kOrderInsert), 0);
  } else {
    ASSERT_EQ(front.Count(kOrderInsert), 1);
    EXPECT_LT(front.WaitFor(kOrderInsert).arrival - calledAt, kAtOnce);
  }
}

struct LimitCase {
  std::string name;
  std::string limits;  // as the flow-control answer of the trade connection's login announces them
  bool refused;
};

void PrintTo(const LimitCase& limit, std::ostream* out) { *out << limit.name; }

// A client that orders from OnRspUserLogin, as the README's does, while the loads that follow the login wait for
// their places.
class OrderAtLoginTest : public TraderFixture, public testing::WithParamInterface<LimitCase> {};

TEST_P(OrderAtLoginTest, GoesOutAtOnceOrIsRefusedNeverLate) {
  profile.flowControl = GetParam().limits;
  UseProfile();
  // The last load's answer takes a moment. Where the loads leave room in their last window, as at these limits, the
  // place that the order would take is then free again when the trade thread takes the order up.
  front.On(kLastLoad).Delay(kAMoment).Rows({});
  constexpr int kOrderId = 7;
  Clock::time_point calledAt;
  trader.During("OnRspUserLogin", [&](const Callback&) {
    calledAt = Clock::now();
    Insert(Order("1", 1, 3500), kOrderId);
  });
  LogIn();
  ExpectAtOnceOrRefused(trader, front, kOrderId, calledAt, GetParam().refused);
}

const LimitCase kLimits[] = {
    {"FourASecond", "4,0", true},
    {"SixInFiveSeconds", "0,6", true},
    {"ThatTheLoadsDoNotFill", "1000,0", false},
};

INSTANTIATE_TEST_SUITE_P(UnderALimit, OrderAtLoginTest, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<LimitCase>& limit) { return limit.param.name; });

// An object whose login its front answers only after a while holds the trade thread that long, for every object. A
// client's trade request taken up more than a second after the call is refused unsent; one taken up in time goes out.
using AnotherObjectsLoginTest = TraderFixture;

TEST_F(AnotherObjectsLoginTest, HoldsNoOrderThatWouldGoOutLate) {
  LogInAndSettle();
  Trader other(flow.Path());
  SendAnotherLogin(other, [](Rule& login) { login.Delay(TradeJob::kPatience + kAtOnce); });

  constexpr int kLateId = 7;
  ASSERT_EQ(Insert(Order("1", 1, 3500), kLateId), 0);
  ASSERT_EQ(other.WaitFor("OnRspUserLogin").errorCode, 0);
  ExpectAtOnceOrRefused(trader, front, kLateId, Clock::now(), /*refused=*/true);
  EXPECT_TRUE(Logged("已过发送时限"));

  constexpr int kInTimeId = 8;
  const Clock::time_point calledAt = Clock::now();
  ASSERT_EQ(Insert(Order("2", 1, 3500), kInTimeId), 0);
  ExpectAtOnceOrRefused(trader, front, kInTimeId, calledAt, /*refused=*/false);
}

using LateRequestTest = RateLimitFixture;

// The query and the conditional order take the places of a second, and the confirmation waits for the next one, which
// the order made meanwhile would go out behind.
TEST_F(LateRequestTest, AnOrderBehindAQueryAndAConditionalOrderIsNotSentLate) {
  g_timing.queryIdle = 1h;
  StartUnderALimit("2,0");
  front.On(kConditionalOrder).Answer(Row("Y|1").Set(39, 1));
  // The confirmation's answer takes a moment, so that a place is free again when the trade thread takes the order up.
  front.On(kConditionalOrder).WhenField(25, "1").Delay(kAMoment).Answer(Row("Y|2").Set(39, 1));
  const auto conditional = OfUser<InitInsertConditionalOrderRecord>(
      {"b", "", "qa2703", "SHFE", "", '1', '3', '3', 7, 3500.5, 'f', '0', 12.5, 14, 15, 'g', "", "", "CNY"});
  const OrderInsertRecord order = Order("1", 1, 3500);

  Send(&TraderApi::ReqQryInvestor);
  ASSERT_EQ(cos->ReqInitInsertConditionalOrder(&conditional, ++requestId), 0);
  const Clock::time_point calledAt = Clock::now();
  ASSERT_EQ(trader->ReqOrderInsert(&order, ++requestId), 0);

  ExpectAtOnceOrRefused(trader, front, requestId, calledAt, /*refused=*/true);
  EXPECT_LE(MostInOneSecond(), 2);
}

// The polls wait for their places, which the time-out counts.
TEST_F(LateRequestTest, ABankThatNeverAnswersTimesOutInTimeUnderALimit) {
  constexpr auto kFiveSeconds = 5s;
  g_timing.bankPollPatience = 7s;
  // The bank's question then goes out on the open connection at once, with no login before it.
  g_timing.queryIdle = 1h;
  StartUnderALimit("0,1", kFiveSeconds);
  front.On(kBankBalance).Answer("Y|800001|20270104000123|");
  front.On(kTransferSerial).Rows({});

  const Clock::time_point calledAt = Clock::now();
  const std::vector<Callback> answers = trader.WaitForAnswers(Send(&TraderApi::ReqQueryBankAccountMoneyByFuture));
  const Clock::duration waited = Clock::now() - calledAt;

  EXPECT_EQ(Outline(answers), "3!");
  EXPECT_GE(waited, g_timing.bankPollPatience);
  EXPECT_LT(waited, g_timing.bankPollPatience + kOneSecond);
  EXPECT_GE(front.Count(kTransferSerial), 1);
  EXPECT_LE(front.MostInAnyWindow(kFiveSeconds - (1s - kOneSecond), since), 1);
}

}  // namespace
}  // namespace QuendrixAPI::test
