#include <gmock/gmock.h>

#include <future>
#include <string>

#include "comm/PushQueue.h"
#include "comm/QXInterB2C.h"
#include "common/Bounds.h"
#include "support/ObjectBeside.h"
#include "support/SessionFixture.h"
#include "support/TradingDay.h"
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

  void Flood(int count) {
    front.MergeWrites([&] {
      for (int number = 0; number < count; ++number) front.Push(Notice(number));
    });
  }

  // Each notice comes as its content and an empty piece that marks its end.
  void ExpectEveryNoticeInTurn(int count) {
    trader.WaitFor("OnRtnTradingNotice", 2 * count);
    std::vector<std::string> contents;
    for (const Callback& piece : trader.All("OnRtnTradingNotice")) {
      contents.emplace_back(piece.As<RtnTradingNoticeRecord>().content);
    }
    ASSERT_EQ(contents.size(), std::size_t{2} * count);
    for (int number = 0; number < count; ++number) {
      ASSERT_EQ(contents[2 * number], std::to_string(number));
      ASSERT_EQ(contents[2 * number + 1], "");
    }
  }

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
  Flood(kFlood);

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
  ExpectEveryNoticeInTurn(kFlood);
  EXPECT_STREQ(beside.trader.WaitFor("OnRtnOrder").As<OrderRecord>().orderRef, "7");
}

// A front that floods while the library fetches an order that it does not know: the records that wait in the push cache
// for the fetch count toward the same bound, so the library reads no further of that link either, and the fetch's own
// answer, which is not pushed, still ends the wait.
TEST_F(PushFloodTest, RecordsThatWaitForAFetchHoldTheFrontBackToo) {
  constexpr int kFlood = 5000;
  TradingDay day{front, profile};
  LogIn();
  front.WaitFor(6036);
  const int loads = front.Count(6145);
  const Gate fetch;
  front.On(6145).Hold(fetch);
  day.Fill(day.AddUnannouncedOrder({.volume = 1, .price = kFuture.price - 10, .key = "1#2#1"}), 1);
  ASSERT_TRUE(Eventually([&] { return front.Count(6145) == loads + 1; }));
  Flood(kFlood);

  const int link = Session().TradeConnection();
  const SessionStream& stream = Session().Stream();
  ASSERT_TRUE(Eventually([&] { return QXI_CountWaitingPushBytes_B2C(link) >= kLinkBytes; }));
  EXPECT_LE(stream.CountCached(), kUndelivered + PushQueue::kMaxRecordsSize / Notice(0).size());
  EXPECT_EQ(trader.Count("OnRtnTradingNotice"), 0);

  fetch.Release();
  EXPECT_STREQ(trader.WaitFor("OnRtnTrade").As<TradeRecord>().orderRef, "1");
  ExpectEveryNoticeInTurn(kFlood);
}

}  // namespace
}  // namespace QuendrixAPI::test
