// A burst of fills against a client that does not keep up.
#include <atomic>
#include <future>

#include "support/SessionFixture.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {
namespace {

constexpr int kFills = 100000;
constexpr int kFillsPerPacket = 50;

// A lot of the day's first order, with no more than names it: what is tried here is the road, not the fields.
std::string FillRecord(int number) {
  return StreamRecord(15005, 1 + number)
      .Set(8, kShfe.code)
      .Set(10, TradingDay::kFirstLocalNo)
      .Set(13, kFuture.id)
      .Set(21, 1)
      .Set(28, number)
      .Set(35, {number, kBusinessUnit})
      .AsPush();
}

// Stays in its first fill until it is let go. It keeps no records, which would cost more than the library does.
class SlowClient final : public CThostFtdcTraderSpi {
 public:
  explicit SlowClient(std::future<void> letGo) : m_letGo(std::move(letGo)) {}

  std::atomic<int> fills = 0;
  std::atomic<int> outOfOrder = 0;

 private:
  void OnRtnTrade(const TradeRecord* trade) override {
    if (fills == 0) m_letGo.wait();
    if (ToInt(trade->tradeNo) != ++fills) ++outOfOrder;
  }

  const std::future<void> m_letGo;
};

class BurstTest : public SessionFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    letGo = {};
    trader.Release();
  }

  std::promise<void> letGo;
  SlowClient client{letGo.get_future()};
};

INSTANTIATE_TEST_SUITE_P(Engines, BurstTest, ::testing::Bool(), [](auto& test) { return test.param ? "V8" : "V6"; });

TEST_P(BurstTest, EveryFillArrivesInOrderBehindACallbackThatBlocks) {
  profile.pa5457 = GetParam();
  TradingDay day(front, profile);
  LogIn();
  const OrderInsertRecord order = Order("1", kFills, kFuture.price - 100);
  ASSERT_EQ(trader->ReqOrderInsert(&order, 1), 0);
  ASSERT_TRUE(Eventually([&] { return day.OrderCount() == 1; }));
  trader.WaitFor("OnRtnOrder");
  trader->RegisterSpi(&client);

  // The library takes in what its bounds allow while the client is held, and TCP holds the front back with the rest.
  for (int sent = 0; sent < kFills;) {
    std::vector<std::string> packet(kFillsPerPacket);
    for (std::string& record : packet) record = FillRecord(++sent);
    front.PushInOnePacket(packet);
  }
  letGo.set_value();

  for (int seen = 0; seen < kFills; seen = client.fills) {
    ASSERT_TRUE(Eventually([&] { return client.fills > seen; })) << "nothing came after fill " << seen;
  }
  trader.Release();
  EXPECT_EQ(client.fills, kFills);
  EXPECT_EQ(client.outOfOrder, 0);
}

}  // namespace
}  // namespace QuendrixAPI::test
