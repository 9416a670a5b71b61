#include <gmock/gmock.h>

#include <future>
#include <string>

#include "comm/PushQueue.h"
#include "comm/QXInterB2C.h"
#include "common/Bounds.h"
#include "support/ObjectBeside.h"
#include "support/SessionFixture.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI::test {
namespace {

// The bounds of what waits on the road of the pushes, lowered before the trader objects start.
struct LowPushBounds {
  LowPushBounds() {
    g_bounds.pushBytesOfALink = kLinkBytes;
    g_bounds.undeliveredPushes = kUndelivered;
  }
  ~LowPushBounds() { g_bounds = {}; }

  static constexpr std::size_t kLinkBytes = 16 << 10;
  static constexpr std::size_t kUndelivered = 64;
};

// A trading notice for the fixture's user, numbered in its content.
std::string Notice(int number) {
  return Row::Numbered(19).Set(3, 15006).Set(7, "800001").Set(8, 0).Set(16, number).AsPush();
}

// The object under attack is the fixture's; a second one trades beside it at a front of its own, on the same threads.
class PushFloodTest : protected LowPushBounds, public SessionFixture {
 protected:
  CContext& Session() const { return static_cast<CThostFtdcTraderApi_impl&>(trader.Api()).GetContext(); }

  ObjectBeside beside;
};

// A client whose callbacks cannot keep up: the library holds so many of its records and reads no more of them, so the
// front is held back, and the client gets every record once it catches up.
TEST_F(PushFloodTest, AClientThatCannotKeepUpHoldsItsFrontBackAndLosesNothing) {
  constexpr int kFlood = 5000;
  LogIn();
  // The answers of the loads after the login come before the flood, which would otherwise hold them back too.
  front.WaitFor(6036);
  std::promise<void> catchUp;
  const std::shared_future<void> caughtUp = catchUp.get_future().share();
  trader.During("OnRtnTradingNotice", [caughtUp](const Callback&) { caughtUp.wait(); });
  front.MergeWrites([&] {
    for (int number = 0; number < kFlood; ++number) front.Push(Notice(number));
  });

  const int link = Session().TradeConnection();
  const MessageQueue& undelivered = Session().Queues().pushes;
  ASSERT_TRUE(Eventually(
      [&] { return undelivered.Count() >= kUndelivered && QXI_CountWaitingPushBytes_B2C(link) >= kLinkBytes; }));
  // One item more than each bound at most: the records of a packet, and those of an item of the push queue.
  EXPECT_LE(undelivered.Count(), kUndelivered + PushQueue::kMaxRecordsSize / Notice(0).size());
  EXPECT_LE(QXI_CountWaitingPushBytes_B2C(link), kLinkBytes + PushQueue::kMaxRecordsSize);

  // The object beside goes on trading; its order states wait behind the slow client's callbacks on the push thread.
  const OrderInsertRecord order = Order("7", 1, kFuture.price - 10);
  ASSERT_EQ(beside.trader->ReqOrderInsert(&order, 7), 0);
  beside.front.WaitFor(6021);

  catchUp.set_value();
  // Each notice comes as its content and an empty piece that marks its end.
  trader.WaitFor("OnRtnTradingNotice", 2 * kFlood);
  std::vector<std::string> contents;
  for (const Callback& piece : trader.All("OnRtnTradingNotice")) {
    contents.emplace_back(piece.As<RtnTradingNoticeRecord>().content);
  }
  ASSERT_EQ(contents.size(), std::size_t{2 * kFlood});
  for (int number = 0; number < kFlood; ++number) {
    ASSERT_EQ(contents[2 * number], std::to_string(number));
    ASSERT_EQ(contents[2 * number + 1], "");
  }
  EXPECT_STREQ(beside.trader.WaitFor("OnRtnOrder").As<OrderRecord>().orderRef, "7");
}

}  // namespace
}  // namespace QuendrixAPI::test
