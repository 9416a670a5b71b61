#include <atomic>
#include <climits>
#include <memory>
#include <tuple>

#include "common/Bounds.h"
#include "common/Timing.h"
#include "support/ObjectBeside.h"
#include "trader/OrderFixture.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The bounds of a paged answer, lowered before the trader objects start.
struct LowBounds {
  LowBounds(int rows, std::chrono::milliseconds time) {
    g_bounds.pagedRows = rows;
    g_timing.pagedAnswer = time;
  }
  ~LowBounds() {
    g_bounds = {};
    g_timing = {};
  }
  static constexpr int kRows = 200;
};

// Answers `function` with as many rows as an int can count, and from then on every next-row request with one more.
// Gives the count of those rows.
std::shared_ptr<std::atomic<int>> PageWithoutEnd(StandInFront& front, int function, const Row& row) {
  const auto paged = std::make_shared<std::atomic<int>>(-1);
  front.On(function).Do([paged](const Call&) { *paged = 0; }).Answer(Row("Y").Set(4, INT_MAX));
  front.On(kNextRow)
      .When([paged](const Request&) { return *paged >= 0; })
      .Do([paged](const Call&) { ++*paged; })
      .Answer(row);
  return paged;
}

// A callback's name, code and thread.
using Seen = std::tuple<std::string, int, std::string>;

// The object under attack is the fixture's; a second one trades beside it at a front of its own, on the same threads.
class PagingBoundTest : protected LowBounds, public OrderFixture {
 protected:
  explicit PagingBoundTest(int rows = kRows, std::chrono::milliseconds time = 10min) : LowBounds(rows, time) {}

  // Sends an order of the object beside once the front under attack has paged halfway to the bound of rows.
  void TradeBesideOnceThePagingRuns(const std::atomic<int>& paged) {
    ASSERT_TRUE(Eventually([&] { return paged > kRows / 2; }));
    const OrderInsertRecord order = Order("7", 1, kRestingPrice);
    ASSERT_EQ(beside.trader->ReqOrderInsert(&order, 7), 0);
  }

  // It goes out once the paging is cut off, or, when the trade thread takes it up more than a second after it was
  // sent, it is refused unsent as late.
  void ExpectTheOrderBesideIsAnswered() const {
    const Trader& other = beside.trader;
    ASSERT_TRUE(Eventually([&] { return other.Count("OnRtnOrder") + other.Count("OnRspOrderInsert") > 0; }));
    if (other.Count("OnRtnOrder") > 0) {
      EXPECT_STREQ(other.WaitFor("OnRtnOrder").As<OrderRecord>().orderRef, "7");
    } else {
      EXPECT_EQ(other.WaitFor("OnRspOrderInsert").errorCode, -3007);
    }
  }

  ObjectBeside beside;
};

TEST_F(PagingBoundTest, ALoginLoadThatPagesBeyondItsBoundFailsTheLoginAsALostLink) {
  const auto paged = PageWithoutEnd(front, 6018, Row().Set(3, kShfe.code).Set(5, {kFuture.id, "endless", 10}));
  trader.Connect(front.Address());
  const UserLoginRecord login = Trader::LoginOf(profile);
  ASSERT_EQ(trader->ReqUserLogin(&login, 1), 0);
  TradeBesideOnceThePagingRuns(*paged);

  trader.WaitFor("OnFrontDisconnected");
  std::vector<Seen> seen;
  for (const Callback& callback : trader.All()) seen.emplace_back(callback.name, callback.errorCode, callback.thread);
  seen.resize(3);
  EXPECT_THAT(seen, ElementsAre(Seen{"OnFrontConnected", 0, kProbeThread}, Seen{"OnRspUserLogin", 2, kTradeThread},
                                Seen{"OnFrontDisconnected", 0x2001, kTradeThread}));
  ExpectTheOrderBesideIsAnswered();
  EXPECT_EQ(*paged, kRows);
  EXPECT_TRUE(Logged("A paged answer was cut off after 200 rows"));
}

// A bound of time alone.
class PagingTimeBoundTest : public PagingBoundTest {
 protected:
  PagingTimeBoundTest() : PagingBoundTest(INT_MAX, 2s) {}
};

TEST_F(PagingTimeBoundTest, AFillLoadThatPagesBeyondItsTimeFailsAsOneThatWentUnanswered) {
  const auto paged = PageWithoutEnd(front, 6013, Row::Numbered(30).Set(18, "unknown"));
  trader->SubscribePrivateTopic(1);
  LogIn();
  TradeBesideOnceThePagingRuns(*paged);

  const Callback error = trader.WaitFor("OnRspError");
  EXPECT_EQ(error.errorCode, 6);
  EXPECT_EQ(error.errorText, "Query trade failed");
  ExpectTheOrderBesideIsAnswered();
  EXPECT_TRUE(Logged("A paged answer was cut off after"));
}

TEST_F(PagingBoundTest, AQueryThatPagesBeyondItsBoundEndsWithAnErrorMarkedLast) {
  LogIn();
  const auto paged = PageWithoutEnd(front, 6013, Row::Numbered(40));
  const auto query = OfInvestor<QryTradeRecord>();
  ASSERT_EQ(trader->ReqQryTrade(&query, 3), 0);
  ASSERT_TRUE(Eventually([&] { return *paged > kRows / 2; }));
  ASSERT_EQ(beside.trader->ReqQryTrade(&query, 4), 0);

  const std::vector<Callback> answers = trader.WaitForAnswers(3);
  ASSERT_EQ(answers.size(), std::size_t{kRows + 1});
  EXPECT_EQ(answers.front().errorCode, 0);
  EXPECT_EQ(answers.back().errorCode, -2);
  EXPECT_FALSE(answers.back().HasRecord());
  EXPECT_EQ(beside.trader.WaitForAnswers(4).back().errorCode, 0);
  EXPECT_EQ(*paged, kRows);
}

}  // namespace
}  // namespace QuendrixAPI::test
