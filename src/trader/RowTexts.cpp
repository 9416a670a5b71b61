/*
 * Turns rows of the server's lists into the texts of pushed records, field by field. A loaded
 * order gives two texts: one as if it had just been inserted, and one made from a copy of it with
 * the present state written over. A resynchronised order gives just one of these forms, chosen by
 * its progress and local number. Trades, exercise orders and exchange states are copied in one
 * step.
 */
#include "trader/RowTexts.h"

#include "common/CodeTables.h"
#include "trader/PushText.h"

namespace QuendrixAPI {
namespace {

// Positions in a row, which differ from those in the pushed record: the constants of the
// order_field namespaces count the latter.
constexpr int kRowLocalOrderNo = 4;
constexpr int kRowStatus = 8;
constexpr int kRowVolumeTraded = 16;
constexpr int kRowForceClose = 29;
constexpr int kRowSecondLeg = 35;
constexpr int kExecRowStatus = 7;

// Orders in these states come as changes.
constexpr std::string_view kWithdrawnStatuses = "eqd";
constexpr std::string_view kWithdrawnExecStatuses = "fd36";

bool IsAmong(std::string_view statuses, char status) { return statuses.find(status) != std::string_view::npos; }
// Only a combination fills the second leg, and its record has a layout of its own.
bool IsCombination(const CSList& row) { return !row.IsBlank(kRowSecondLeg); }

PushText OrderAsInserted(PushText text, const CSList& row) {
  using namespace order_field;
  // The row holds the present state, so status, traded volume, price and sequence are set to their
  // starting values instead of copied. Row field 13 goes out twice, as the volume and as the
  // volume remaining, because nothing has traded yet.
  text.CopyRun(push_field::kInvestor, row, 3, 5)
      .Copy(kInstrument, row, {34})
      .Set(kStatus, order_status::kWaitingToSend)
      .Set(kStatusText, GetOrderStatusText(order_status::kWaitingToSend))
      .Copy(kDirection, row, {11})
      .Copy(kOffset, row, {9})
      .Copy(kHedge, row, {10})
      .Copy(kVolume, row, {13, 12})
      .Set(kVolumeTraded, 0)
      .Set(kTradePrice, 0)
      .Copy(kVolumeRemaining, row, {13, 17, 20, 7, 18, 19, 21, 22})
      .CopyRun(34, row, 24, 26)
      .Set(kKeepsVolumeTraded, 1)
      .Set(kOrderSequence, 0)
      .Set(kErrorCode, 0)
      .Copy(kBusinessUnit, row, {31, 32, 38, 39, 41, 42, 44, 45, 46});
  return text;
}

// Takes the text by value, so the caller's as-inserted text stays as it was. What is not
// overwritten here keeps its value from the insertion.
std::string CurrentOrder(PushText asInserted, const CSList& row) {
  using namespace order_field;
  return asInserted.Copy(kStatus, row, {kRowStatus})
      .Set(kStatusText, GetOrderStatusText(row.Code(kRowStatus)))
      .Copy(kVolumeTraded, row, {16, 15, 14})
      .Copy(kCancelTime, row, {23})
      .Copy(kOrderSequence, row, {28})
      .Text();
}

PushText CombOrderAsInserted(PushText text, const CSList& row) {
  using namespace comb_order_field;
  text.Copy(push_field::kInvestor, row, {3, 4})
      .Set(kStatus, order_status::kWaitingToSend)
      .Set(kOrderSequence, 0)
      .Copy(kExchangeOrderNo, row, {17, 20, 5, 25, 31, 32, 29, 43, 26, 18, 19})
      .Copy(23, row, {22, 13})
      .Set(kVolumeTraded, 0)
      .Set(kTradePrice, 0)
      .Copy(kVolume, row, {13, 12, 33, 38, 39, 40, 11, 9, 10, 34, 35, 36, 37})
      .Set(kErrorCode, 0)
      .CopyRun(kUserProductInfo, row, 44, 46)
      .Set(kKeepsVolumeTraded, 1);
  return text;
}

std::string CurrentCombOrder(PushText asInserted, const CSList& row) {
  using namespace comb_order_field;
  // Row field 28, the order sequence, follows the status directly in this layout, and no status
  // text is set.
  return asInserted.Copy(kStatus, row, {kRowStatus, 28})
      .Copy(kCancelTime, row, {23})
      .Copy(kVolumeRemaining, row, {14, 16, 15})
      .Text();
}

}  // namespace

OrderSnapshots OrderSnapshotTexts(const CSList& row) {
  // The present status picks the topic for both texts: with 'd' even the as-inserted one goes out
  // as a change, though its own status field says waiting to send.
  const bool isWithdrawn = IsAmong(kWithdrawnStatuses, row.Code(kRowStatus));
  if (IsCombination(row)) {
    const PushText text = CombOrderAsInserted(SnapshotText(isWithdrawn ? kTopicCombOrderChange : kTopicCombOrder), row);
    return {text.Text(), CurrentCombOrder(text, row)};
  }
  const PushText text = OrderAsInserted(SnapshotText(isWithdrawn ? kTopicOrderChange : kTopicOrder), row);
  return {text.Text(), CurrentOrder(text, row)};
}

std::string OrderResyncText(const CSList& row, int awaitedLocalNo) {
  using namespace order_field;
  // A combination comes as it is now, whatever the awaited number.
  if (IsCombination(row)) return CurrentCombOrder(CombOrderAsInserted(RowText(kTopicCombOrder), row), row);

  PushText text = OrderAsInserted(RowText(kTopicOrder), row);
  text.Set(kForceCloseText, row.Int(kRowForceClose) != 0 ? "强平" : "");
  const bool hasMovedOn = row.Int(kRowVolumeTraded) != 0 || IsFinishedStatus(row.Code(kRowStatus));
  // With 12 awaited, a row numbered 7 that has traded 3 goes out as it is now, while the same row
  // numbered 12 goes out as inserted. So does a row of any number that has neither traded nor
  // finished.
  if (hasMovedOn && row.Int(kRowLocalOrderNo) != awaitedLocalNo) return CurrentOrder(text, row);
  // Traded volume and price become empty here, not the 0 of a loaded order.
  return text.Set(kVolumeTraded, "").Set(kTradePrice, "").Copy(kCancelTime, row, {23}).Text();
}

std::string TradeSnapshotText(const CSList& row, std::string_view user, const OrderRecord& order) {
  using namespace trade_field;
  return SnapshotText(kTopicTrade)
      .Set(push_field::kInvestor, user)
      .CopyRun(kExchange, row, 3, 5)
      .CopyRun(kInstrument, row, 6, 14)
      .Copy(kPrice, row, {15})
      .CopyRun(25, row, 16, 24)
      .Set(kOrderSequence, 0)
      .Copy(kTradeNo, row, {25})
      .Set(kBusinessUnit, TextOf(order.businessUnit).substr(0, 19))
      .Set(kCombinationKind, ConvertCode(order.orderType, kOrderTypeToTradeKind))
      .Text();
}

std::string ExecOrderSnapshotText(const CSList& row) {
  using namespace exec_order_field;
  // The status picks only the topic; the run from 3 to 9 below carries it unchanged, so one text
  // is enough.
  const bool isWithdrawn = IsAmong(kWithdrawnExecStatuses, row.Code(kExecRowStatus));
  return SnapshotText(isWithdrawn ? kTopicExecOrderChange : kTopicExecOrder)
      .CopyRun(push_field::kInvestor, row, 3, 9)
      .CopyRun(kExchangeOrderNo, row, 11, 17)
      .Copy(21, row, {19, 20})
      .CopyRun(kOrderSequence, row, 21, 25)
      .CopyRun(kUserProductInfo, row, 30, 32)
      .CopyRun(kActionType, row, 33, 37)
      .Text();
}

std::string ExchangeStatusText(const CSList& row) {
  constexpr int kNoticeKindField = 8;
  // The two 8s are unrelated: the first is a position in the pushed record, the second the value
  // written there.
  constexpr int kExchangeStatus = 8;
  return RowText(kTopicNotice).Set(kNoticeKindField, kExchangeStatus).Copy(17, row, {6, 3, 5}).Text();
}

}  // namespace QuendrixAPI
