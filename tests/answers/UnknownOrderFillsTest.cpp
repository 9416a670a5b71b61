#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/ObjectBeside.h"
#include "support/SessionFixture.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI::test {
namespace {

// Fills of orders that the client has not heard of, from a front without numbered streams: the library fetches each
// such order (6145) while the records behind the fill wait.
class UnknownOrderFillsTest : public SessionFixture {
 protected:
  CContext& Session() const { return static_cast<CThostFtdcTraderApi_impl&>(trader.Api()).GetContext(); }

  // Logs in and holds at the front the first fetch of an order until `first` opens and every later one until `later`
  // does; gives the fetches that the login's loads made.
  int LogInHoldingFetches(const Gate& first, const Gate& later) {
    LogIn();
    front.WaitFor(6036);
    const int loads = front.Count(6145);
    front.On(6145).Once().Hold(first);
    front.On(6145).After(1).Hold(later);
    return loads;
  }

  TradingDay day{front, profile};
  ObjectBeside beside;
};

// The orders of the fills that wait behind one fetch are fetched in the same wait, each once, so the stream drains at
// the pace of the fetches' answers. The object beside goes on trading meanwhile. The fills come during the wait for a
// first order, so that all of them wait as the next begins.
TEST_F(UnknownOrderFillsTest, AreFetchedTogetherAndEachOrderOnce) {
  constexpr int kOrders = 20;
  constexpr int kFillsEach = 3;
  const Gate lead;
  const Gate fetches;
  const int loads = LogInHoldingFetches(lead, fetches);
  day.Fill(day.AddUnannouncedOrder({.volume = 1, .price = kFuture.price - 10, .key = "1#2#0"}), 1);
  ASSERT_TRUE(Eventually([&] { return front.Count(6145) == loads + 1; }));

  std::vector<int> orders;
  for (int order = 1; order <= kOrders; ++order) {
    orders.push_back(day.AddUnannouncedOrder(
        {.volume = kFillsEach, .price = kFuture.price - 10, .key = "1#2#" + std::to_string(order)}));
  }
  for (int fill = 0; fill < kFillsEach; ++fill) {
    for (const int localNo : orders) day.Fill(localNo, 1);
  }
  ASSERT_TRUE(Eventually([&] { return Session().Stream().CountCached() == 1 + kOrders * kFillsEach; }));
  lead.Release();
  // The first fetch waits at the front, and the other orders' wait on the query thread behind it.
  const MessageQueue& queries = Session().Queues().queryRequests;
  EXPECT_TRUE(Eventually([&] { return front.Count(6145) == loads + 2 && queries.Count() == kOrders - 1; }));

  const OrderInsertRecord besideOrder = Order("7", 1, kFuture.price - 10);
  ASSERT_EQ(beside.trader->ReqOrderInsert(&besideOrder, 7), 0);
  EXPECT_STREQ(beside.trader.WaitFor("OnRtnOrder").As<OrderRecord>().orderRef, "7");
  EXPECT_EQ(trader.Count("OnRtnTrade"), 1);

  fetches.Release();
  trader.WaitFor("OnRtnTrade", 1 + kOrders * kFillsEach);
  EXPECT_EQ(front.Count(6145), loads + 1 + kOrders);
  std::vector<std::string> references;
  for (const Callback& fill : trader.All("OnRtnTrade")) references.emplace_back(fill.As<TradeRecord>().orderRef);
  std::vector<std::string> expected{"0"};
  for (int fill = 0; fill < kFillsEach; ++fill) {
    for (int order = 1; order <= kOrders; ++order) expected.push_back(std::to_string(order));
  }
  EXPECT_EQ(references, expected);
}

// Only the fills that wait when a fetch begins join its wait; one that comes during the wait waits for the next. Else
// a stream of such fills, faster than the fetches' answers, would keep the first from ever being handed on.
TEST_F(UnknownOrderFillsTest, AFillThatComesDuringTheWaitWaitsForTheNext) {
  const Gate first;
  const Gate second;
  const int loads = LogInHoldingFetches(first, second);

  const int early = day.AddUnannouncedOrder({.volume = 1, .price = kFuture.price - 10, .key = "1#2#1"});
  const int late = day.AddUnannouncedOrder({.volume = 1, .price = kFuture.price - 10, .key = "1#2#2"});
  day.Fill(early, 1);
  ASSERT_TRUE(Eventually([&] { return front.Count(6145) == loads + 1; }));
  day.Fill(late, 1);
  // The first fill, put back, and the second wait in the push cache.
  ASSERT_TRUE(Eventually([&] { return Session().Stream().CountCached() == 2; }));

  first.Release();
  EXPECT_STREQ(trader.WaitFor("OnRtnTrade").As<TradeRecord>().orderRef, "1");
  EXPECT_TRUE(Eventually([&] { return front.Count(6145) == loads + 2; }));
  EXPECT_EQ(trader.Count("OnRtnTrade"), 1);
  second.Release();
  EXPECT_STREQ(trader.WaitFor("OnRtnTrade", 2).As<TradeRecord>().orderRef, "2");
}

}  // namespace
}  // namespace QuendrixAPI::test
