/*
 * Checks the push texts built from request answers and from order, trade and status rows, place by
 * place. Source fills a list with markers, so a "#n" in a result shows which source field went
 * there, and Expand turns a shortened pattern into the full text to compare with. A few texts also
 * take values from a user name or an order passed beside the row.
 */
#include <gtest/gtest.h>

#include <map>

#include "trader/AnswerTexts.h"
#include "trader/RowTexts.h"

namespace QuendrixAPI::test {
namespace {

// An answer or a row whose field n holds "#n", apart from those given.
CSList Source(const std::map<int, std::string>& given = {}) {
  CSList source;
  for (int field = 0; field < 60; ++field) {
    source.Add(given.contains(field) ? given.at(field) : "#" + std::to_string(field));
  }
  return source;
}

// Writes out each "#4-6" as "#4|#5|#6".
std::string Expand(std::string_view pattern) {
  const CSList fields(pattern);
  CSList expanded;
  for (int field = 0; field < fields.GetCount(); ++field) {
    const CSList run(fields.Text(field).substr(1), '-');
    // A field without a range is copied whole; its first character was cut off only for the split.
    // "#4-6" splits into 4 and 6, so this line adds nothing and the loop below adds three fields.
    if (run.GetCount() == 1) expanded.Add(fields.IsBlank(field) ? "" : fields.Text(field));
    for (int source = run.Int(0); run.GetCount() == 2 && source <= run.Int(1); ++source) {
      expanded.Add("#" + std::to_string(source));
    }
  }
  return expanded.Join();
}

// Fields 29 and 35 make this a single order: with markers left in them, as in the combination
// test, the same functions write another layout under other codes.
CSList SingleOrderRow(const std::string& status) { return Source({{8, status}, {29, "1"}, {35, " "}}); }

TEST(PushTexts, OfAcceptedRequests) {
  OrderRecord order{};
  SafeStrCopy(order.instrument, "cu");
  SafeStrCopy(order.userProductInfo, "prod");
  ExecOrderRecord execOrder{};
  SafeStrCopy(execOrder.userProductInfo, "prod");
  const CSList answer = Source();

  EXPECT_EQ(OrderInsertText(answer, "u"), Expand("B|||16002||||u|#4-32|0|||0|#33-41"));
  EXPECT_EQ(CombOrderInsertText(answer), Expand("B|||16008||||#4-36|0|#45-47"));
  EXPECT_EQ(OrderActionText(answer, "u", order),
            "B|||16004||||u|#5|#14||cu||#7|#8|||||||#9||#11|#12|#10||||||||#13||||||||#15|0||||#16|prod|||#17|#18");
  EXPECT_EQ(CombOrderActionText(answer), Expand("B|||16009||||#4-36|0||||"));
  EXPECT_EQ(ExecOrderInsertText(answer, "u"), Expand("B|||16012||||u|#5-19||#20|||#21-34"));
  EXPECT_EQ(ExecOrderActionText(answer, "u", execOrder),
            Expand("B|||16013||||u|#5-12||||#13-15|||#16|||#17|#18|prod|||||#20-22||#23-25"));
}

TEST(PushTexts, OfASingleOrdersRow) {
  const OrderSnapshots texts = OrderSnapshotTexts(SingleOrderRow("p"));
  const std::string tail = "||0|#31|#32|#38|#39|#41|#42|#44-46";

  // The row says p, but as inserted the order has status n, zeros where the current text has #16
  // and #15, and #13 again in place of #14.
  EXPECT_EQ(texts.asInserted, Expand("B|Z||16002|QhSrvAll|||#3-5||#34||n|等待发出|#11||#9||#10||#13|#12|0|0|"
                                     "#13|#17|#20|#7|#18|#19|#21|#22||#24-26|1|0" +
                                     tail));
  EXPECT_EQ(texts.current, Expand("B|Z||16002|QhSrvAll|||#3-5||#34||p|部分成交|#11||#9||#10||#13|#12|#16|#15|"
                                  "#14|#17|#20|#7|#18|#19|#21|#22|#23|#24-26|1|#28" +
                                  tail));
  EXPECT_EQ(OrderResyncText(SingleOrderRow("d"), 0),
            Expand("B|||16002|QhSrvAll|||#3-5||#34||n|等待发出|#11||#9|强平|#10||#13|#12|||"
                   "#13|#17|#20|#7|#18|#19|#21|#22|#23|#24-26|1|0" +
                   tail));
}

TEST(PushTexts, OfACombinationOrdersRow) {
  const CSList row = Source({{8, "d"}});
  const std::string middle = "|#17|#20|#5|#25|#31|#32|#29|#43|#26|#18|#19|";
  const std::string tail = "|#13|#12|#33|#38-40|#11|#9|#10|#34-37|0|#44-46|||1";
  const std::string current = "|QhSrvAll|||#3|#4|d|#28" + middle + "#23|#22|#14|#16|#15" + tail;

  EXPECT_EQ(OrderSnapshotTexts(row).asInserted,
            Expand("B|Z||16009|QhSrvAll|||#3|#4|n|0" + middle + "|#22|#13|0|0" + tail));
  EXPECT_EQ(OrderSnapshotTexts(row).current, Expand("B|Z||16009" + current));
  // A single order's resync text goes back to status n, while a combination's keeps the row's d
  // and differs from the current text only in its head.
  EXPECT_EQ(OrderResyncText(row, 0), Expand("B|||16008" + current));
}

TEST(PushTexts, OfTheOtherRows) {
  OrderRecord order{};
  SafeStrCopy(order.businessUnit, "unit");
  order.orderType = '2';

  EXPECT_EQ(TradeSnapshotText(Source(), "u", order),
            Expand("B|Z||16005|QhSrvAll|||u|#3-5|||#6-14||#15||#16-24|0|#25|unit||1"));
  EXPECT_EQ(ExecOrderSnapshotText(Source()),
            Expand("B|Z||16012|QhSrvAll|||#3-9|#11-17|#19|#20||#21-25|#30-32|||||#33-37"));
  EXPECT_EQ(ExchangeStatusText(Source()), "B|||16006|QhSrvAll||||8|||||||||#6|#3|#5");
}

TEST(PushTexts, OfWithdrawnOrdersAreChanges) {
  for (const char status : std::string_view("nsapcfbeqd36")) {
    const auto isAmong = [status](std::string_view statuses) { return statuses.find(status) != statuses.npos; };
    // Field 3, counted from 0, is the code in B|Z||16004. Status d is a change for both kinds, e
    // and q for single orders alone, and f, 3 and 6 for exec orders alone.
    EXPECT_EQ(CSList(OrderSnapshotTexts(SingleOrderRow({status})).current).Int(3), isAmong("eqd") ? 16004 : 16002);
    EXPECT_EQ(CSList(ExecOrderSnapshotText(Source({{7, {status}}}))).Int(3), isAmong("fd36") ? 16013 : 16012);
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
