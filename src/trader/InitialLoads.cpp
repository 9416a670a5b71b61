// How a session learns of the day so far when the server cannot resume its streams: the loads after a login, and the
// resynchronisation of an order whose trade came first.
#include "common/CodeTables.h"
#include "push/PushFields.h"
#include "trader/OrderRows.h"
#include "trader/QueryThread.h"
#include "trader/RowTexts.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI {
namespace {

// kUnanswered and kRefused mean that no row was handled; after kCutShort, the rows before the
// break already have been.
enum class LoadResult { kComplete, kUnanswered, kRefused, kCutShort };

// Fetches and handles one row at a time. onRow runs while the server's paging cursor is still in
// use, so it must not query on the same channel.
template <class OnRow>
LoadResult LoadRows(const Channel& channel, const Job& job, OnRow onRow) {
  const Reply first = channel.Send(job.message.text);
  if (first.Failed()) return LoadResult::kUnanswered;
  if (first.Refused()) return LoadResult::kRefused;
  for (int left = first.RowCount(); left > 0; --left) {
    const Reply row = channel.NextRow(first);
    // A verdict can come in place of a row: after a count of 10, a "Y" in the fourth place ends
    // the load as complete with three rows, while an "N" or a failed fetch there gives kCutShort.
    if (row.Failed() || row.IsVerdict()) return row.Accepted() ? LoadResult::kComplete : LoadResult::kCutShort;
    onRow(row.fields);
  }
  return LoadResult::kComplete;
}

template <class OnRow>
LoadResult LoadRows(const TradeJob& job, OnRow onRow) {
  return LoadRows(job.context.TradeChannel(), job, onRow);
}

// A client that resumes from login wants no orders from before it, so the loads of orders and exec
// orders then fill their caches without pushing snapshots.
bool WantsSnapshots(CContext& context) { return context.Stream().GetPrivateResumeType() != kResumeFromLogin; }

// The order goes into the cache even when no snapshot is wanted, as LoadTrade looks it up there.
// With snapshots, the text as inserted goes out before the current one.
void LoadOrder(CContext& context, const CSList& row) {
  const OrderRecord order = ReadOrderRow(row, context);
  context.GetOrderCache().AddLoaded(order);
  if (!WantsSnapshots(context)) return;

  const OrderSnapshots snapshots = OrderSnapshotTexts(row);
  context.GetPushEngine().OnPush(snapshots.asInserted);
  // Kept as well for ReleaseHeldOrders, which runs after the trades. If this fails, only that
  // later push is lost; both snapshots here still go out.
  if (!context.Stream().GetInitOrderQueue().Push(snapshots.asInserted)) {
    WriteLogText(order.installId == 0 ? "Push error" : "Push ComOrder error");
  }
  context.GetPushEngine().OnPush(snapshots.current);
}

// Needs the order load to have run: the trade finds its order in the cache by exchange and number,
// with the server's exchange code first translated to the id used there.
void LoadTrade(CContext& context, const CSList& row) {
  const std::string exchange = context.TranslateExchangeCode(row.Text(3), kServerCodeToId);
  const OrderRecord order = context.GetOrderCache().FindBySysID(exchange, row.Text(18));
  const std::string trade = TradeSnapshotText(row, context.GetLoginInfo().user, order);
  // A blank businessUnit is the sign that the cache has no such order.
  if (!IsBlankString(TextOf(order.businessUnit))) return context.GetPushEngine().OnPush(trade);
  WriteLogAt("60131初始成交查报单失败", CTradeThread::kLogName);
  // The order may have got the exchange's number after the order load read its row, and then a push that waits for
  // the end of the loads has it. So the fill waits behind the pushes, to find its order when it is called back.
  context.Stream().HoldBack(trade);
}

void ReleaseHeldOrders(CContext& context) {
  CMsgQueue<std::string>& held = context.Stream().GetInitOrderQueue();
  // Taken once, so that the loop ends even if texts are added meanwhile.
  const std::size_t count = held.Count();
  WriteLog("m_InitOrder.size:%zu", count);
  for (std::size_t released = 0; released < count; ++released) {
    const std::optional<std::string> text = held.Pop();
    if (!text) return WriteLogText("Pop error");
    const char status = CSList(*text).Code(order_field::kStatus);
    if (status == order_status::kPartlyTraded || status == order_status::kAllTraded) continue;
    context.GetPushEngine().OnPush(*text);
  }
}

OpenCombinations::Leg ReadCombinationLeg(const CSList& row, const CContext& session) {
  OpenCombinations::Leg leg{};
  SafeStrCopy(leg.field1, session.GetTradingDay());
  SafeStrCopy(leg.openDate, row.Text(12));
  SafeStrCopy(leg.exchange, session.TranslateExchangeCode(row.Text(4), kServerCodeToId));
  SafeStrCopy(leg.broker, session.GetLoginInfo().broker);
  SafeStrCopy(leg.investor, row.Text(6));
  SafeStrCopy(leg.text7, row.Text(10));
  SafeStrCopy(leg.tradeNo, row.Text(14));
  // Field 40 is used when it is filled; otherwise the name comes from looking up fields 15 and 16
  // joined.
  SafeStrCopy(leg.instrument, row.IsBlank(40) ? session.LookupInstrument(Concat({row.Text(15), row.Text(16)}),
                                                                         kExchangeInstrumentOfInstrument)
                                              : row.Text(40));
  leg.hedgeFlag = session.HedgeFlagToApi(row.Code(20));
  leg.direction = ConvertCode(row.Code(21), kDirectionToApi);
  leg.volume = row.Int(18);
  leg.amount13 = row.Double(30);
  leg.amount14 = row.Double(31);
  leg.field15 = row.Double(29);
  leg.number17 = row.Int(8);
  leg.number18 = row.Int(38);
  SafeStrCopy(leg.relatedInstrument, session.GetSystemParams().pa5457 ? row.Text(39) : " ");
  return leg;
}

void ReportLoadError(const TradeJob& job, std::string_view text) {
  job.client.OnRspError(MakeError(kLoadErrorCode, text), job.message.requestId);
}

}  // namespace

void CTradeThread::HandleInitStatus(const TradeJob& job) {
  LoadRows(job, [&](const CSList& row) { job.context.GetPushEngine().OnPush(ExchangeStatusText(row)); });
}

void CTradeThread::HandleInitOrders(const TradeJob& job) {
  const LoadResult result = LoadRows(job, [&](const CSList& row) { LoadOrder(job.context, row); });
  // A refusal counts as a failure here, unlike in the load of combinations. Orders read before a
  // break stay in the cache.
  if (result != LoadResult::kComplete) ReportLoadError(job, "Query order failed");
}

void CTradeThread::HandleInitTrades(const TradeJob& job) {
  const LoadResult result = LoadRows(job, [&](const CSList& row) { LoadTrade(job.context, row); });
  if (result == LoadResult::kComplete || result == LoadResult::kUnanswered) ReleaseHeldOrders(job.context);
  // Runs whatever the result, since pushes wait for the end of the loads and would otherwise stay
  // held. It follows the release so that the held orders go out ahead of them.
  job.context.Stream().EndLoads();
  if (result != LoadResult::kComplete) ReportLoadError(job, "Query trade failed");
}

void CTradeThread::HandleInitExecOrders(const TradeJob& job) {
  LoadRows(job, [&](const CSList& row) {
    ExecOrderRecord order = ReadExecOrderRow(row, job.context);
    // Set in the cached record alone; the snapshot pushed below is made from the row.
    SafeStrCopy(order.statusText, "执行成功");
    job.context.GetExecOrderCache().Add(order);
    if (WantsSnapshots(job.context)) job.context.GetPushEngine().OnPush(ExecOrderSnapshotText(row));
  });
}

void CTradeThread::HandleInitOpenCombinePositions(const TradeJob& job) {
  constexpr std::size_t kTypeLength = 3;
  OpenCombinations& combinations = job.context.GetOpenCombinations();
  // Legs from an earlier load must not mix with the new ones.
  combinations.Clear();
  const LoadResult result = LoadRows(job, [&](const CSList& row) {
    const OpenCombinations::Leg leg = ReadCombinationLeg(row, job.context);
    // The key is text7 with at most the first three characters of field 35, so "ABCDE" counts as
    // "ABC".
    combinations.SetCombination({leg.text7, std::string(row.Text(35).substr(0, kTypeLength))}, leg);
  });
  // A refusal may be the server's way to say that there are none.
  if (result == LoadResult::kComplete || result == LoadResult::kRefused) combinations.BuildCombinationNames();
  if (result == LoadResult::kRefused) WriteLogText(kCombinationLoadFailed);
}

// The waiting trade gets one more try, so it is let go only after the last row: its order may be any of them.
void CQueryThread::HandleOrderResync(const QueryJob& job) {
  constexpr int kRequestLocalOrderNo = 8;
  const int localNo = CSList(job.message.text).Int(kRequestLocalOrderNo);
  LoadRows(job.context.QueryChannel(), job,
           [&](const CSList& row) { job.context.GetPushEngine().OnPush(OrderResyncText(row, localNo)); });
  // Reached also when the query fails or brings no row, so that the trade does not wait for good.
  job.context.Stream().EndOrderLookup(job.message.RecordAs<SessionStream::OrderLookup>());
}

}  // namespace QuendrixAPI
