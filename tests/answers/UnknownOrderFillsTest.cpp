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

  TradingDay day{front, profile};
  ObjectBeside beside;
};

// The orders of the fills that wait behind one fetch are fetched in the same wait, each once, so the stream drains at
// the pace of the fetches' answers. The object beside goes on trading meanwhile.
TEST_F(UnknownOrderFillsTest, AreFetchedTogetherAndEachOrderOnce) {
  constexpr int kOrders = 20;
  constexpr int kFillsEach = 3;
  LogIn();
  front.WaitFor(6036);
  const int loads = front.Count(6145);
  const Gate fetches;
  front.On(6145).Hold(fetches);

  std::vector<int> orders;
  for (int order = 1; order <= kOrders; ++order) {
    orders.push_back(day.AddUnannouncedOrder(
        {.volume = kFillsEach, .price = kFuture.price - 10, .key = "1#2#" + std::to_string(order)}));
  }
  for (int fill = 0; fill < kFillsEach; ++fill) {
    for (const int localNo : orders) day.Fill(localNo, 1);
  }
  // The first fetch waits at the front, and the other orders' wait on the query thread behind it.
  const MessageQueue& queries = Session().Queues().queryRequests;
  EXPECT_TRUE(Eventually([&] { return front.Count(6145) == loads + 1 && queries.Count() == kOrders - 1; }));

  const OrderInsertRecord besideOrder = Order("7", 1, kFuture.price - 10);
  ASSERT_EQ(beside.trader->ReqOrderInsert(&besideOrder, 7), 0);
  EXPECT_STREQ(beside.trader.WaitFor("OnRtnOrder").As<OrderRecord>().orderRef, "7");
  EXPECT_EQ(trader.Count("OnRtnTrade"), 0);

  fetches.Release();
  trader.WaitFor("OnRtnTrade", kOrders * kFillsEach);
  EXPECT_EQ(front.Count(6145), loads + kOrders);
  std::vector<std::string> references;
  for (const Callback& fill : trader.All("OnRtnTrade")) references.emplace_back(fill.As<TradeRecord>().orderRef);
  std::vector<std::string> expected;
  for (int fill = 0; fill < kFillsEach; ++fill) {
    for (int order = 1; order <= kOrders; ++order) expected.push_back(std::to_string(order));
  }
  EXPECT_EQ(references, expected);
}

}  // namespace
}  // namespace QuendrixAPI::test
