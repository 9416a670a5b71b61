/*
 * Checks how the order and quote caches find, replace and keep records. Each record carries a
 * value, such as its volume, that tells which state a lookup returned; a lookup that finds nothing
 * gives an empty record, with volume 0 or a blank reference. Every test has its own cache, and the
 * order of additions matters within it.
 */
#include "trader/RecordCache.h"

#include <gtest/gtest.h>

#include "common/Strings.h"

namespace QuendrixAPI::test {
namespace {

OrderRecord Order(int sessionNo, const char* reference, int volume, const char* localNo = "",
                  const char* number = " ") {
  OrderRecord order{};
  order.frontNo = 1;
  order.sessionNo = sessionNo;
  order.volume = volume;
  SafeStrCopy(order.orderRef, reference);
  SafeStrCopy(order.exchange, "DCE");
  SafeStrCopy(order.localOrderNo, localNo);
  SafeStrCopy(order.exchangeOrderNo, number);
  return order;
}

TEST(RecordCache, EachKeyLeadsToTheLatestStateAndNoOldKeyLeadsAnywhere) {
  COrderCache cache;
  cache.Add(Order(2, "7", 10, "L1"));
  EXPECT_EQ(cache.FindByLocalID("DCE", "L1").volume, 10);
  // A blank exchange number is no key, or orders that have no number yet would be found under it.
  EXPECT_EQ(cache.FindBySysID("DCE", " ").volume, 0);

  cache.Add(Order(2, "7", 11, "L2", "900"));
  EXPECT_EQ(cache.FindByRef({1, 2, "7"}).volume, 11);
  EXPECT_EQ(cache.FindBySysID("DCE", "900").volume, 11);
  EXPECT_EQ(cache.FindBySysID("SHFE", "900").volume, 0);
  EXPECT_EQ(cache.FindByLocalID("DCE", "L1").volume, 0);

  // Another order takes the local number over, and keeps it when the first one changes.
  cache.Add(Order(2, "10", 20, "L2"));
  OrderRecord settled = Order(2, "7", 12, "L2", "900");
  settled.settlementId = 1;
  cache.Add(settled);
  EXPECT_EQ(cache.FindByLocalID("DCE", "L2").volume, 20);

  const std::vector<OrderRecord> all = cache.GetOrderMap();
  // Four additions leave two orders, since three of them are states of order 7.
  ASSERT_EQ(all.size(), 2U);
  EXPECT_STREQ(all[0].orderRef, "10");
}

TEST(RecordCache, NeitherALoadNorAPushReplacesTheOthersLaterState) {
  const auto traded = [](int volume) {
    OrderRecord order = Order(2, "7", 10, "L1");
    order.volumeTraded = volume;
    return order;
  };
  COrderCache cache;
  const auto cached = [&] { return cache.FindByRef({1, 2, "7"}).volumeTraded; };

  cache.AddLoaded(traded(3));
  // This push counts 1 lot where the load had 3, so it is the older state and is dropped. The
  // other way round, the load with 4 below yields to the push with 5.
  cache.Add(traded(1));
  EXPECT_EQ(cached(), 3);
  cache.Add(traded(5));
  cache.AddLoaded(traded(4));
  EXPECT_EQ(cached(), 5);

  // A replayed stream starts over.
  cache.Add(traded(0));
  EXPECT_EQ(cached(), 0);
}

TEST(RecordCache, TheHighestReferenceIsTheSessionsOwnAndNeverFalls) {
  COrderCache cache;
  for (const char* reference : {"12", "9", "abc"}) cache.Add(Order(2, reference, 1));
  cache.Add(Order(3, "5", 1));
  cache.Add(Order(4, "99", 1));

  // References compare as numbers, for as text 9 would be above 12, and abc does not count.
  EXPECT_EQ(cache.GetMaxOrderRef(1, 2), 12);
  // The highest of session 3 is 5, but the result stays at 12, and the 99 of session 4 counts in
  // neither call.
  EXPECT_EQ(cache.GetMaxOrderRef(1, 3), 12);
}

TEST(RecordCache, AQuotesKeyHoldsItsTwoOrderReferences) {
  QuoteRecord quote{};
  SafeStrCopy(quote.quoteRef, "1");
  SafeStrCopy(quote.askOrderRef, "2");
  SafeStrCopy(quote.bidOrderRef, "3");
  CQuoteCache cache;
  cache.Add(quote);

  EXPECT_STREQ(cache.FindByRef({0, 0, "1", "2", "3"}).quoteRef, "1");
  EXPECT_STREQ(cache.FindByRef({0, 0, "1"}).quoteRef, "");
}

}  // namespace
}  // namespace QuendrixAPI::test
