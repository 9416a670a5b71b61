// Single and combination orders, their changes, and trades.
#include "answers/OnRspPushThread.h"
#include "answers/PrivatePush.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

constexpr char kCancelled = '5';
constexpr char kSubmittedAsNew = '3';
constexpr char kSubmittedAsChange = '1';

// What every order and trade takes from the session.
template <class Record>
Record OfAccount(const CContext& session) {
  const CLoginInfo login = session.GetLoginInfo();
  Record record{};
  SafeStrCopy(record.broker, login.broker);
  SafeStrCopy(record.investor, login.user);
  SafeStrCopy(record.tradingDay, session.GetTradingDay());
  return record;
}

OrderRecord NewOrder(const CContext& session, std::string_view serverExchange, std::string_view instrument) {
  auto order = OfAccount<OrderRecord>(session);
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(serverExchange, kServerCodeToId));
  SafeStrCopy(order.instrument, instrument);
  SafeStrCopy(order.exchangeInstrument, session.LookupInstrument(order.instrument, kExchangeInstrumentOfInstrument));
  SafeStrCopy(order.insertDate, order.tradingDay);
  order.orderSource = '0';
  order.volumeCondition = '1';
  order.code16 = '1';
  order.submitStatus = kSubmittedAsNew;
  return order;
}

OrderRecord ReadOrder(const CSList& row, const CContext& session) {
  using namespace order_field;
  OrderRecord order = NewOrder(session, row.Text(kExchange), row.Text(kInstrument));
  SafeStrCopy(order.localOrderNo, row.Text(kLocalOrderNo));
  SafeStrCopy(order.clientId, row.Text(kClientId));
  SafeStrCopy(order.exchangeOrderNo, row.Text(kExchangeOrderNo));
  order.orderStatus = ConvertCode(row.Code(kStatus), kOrderStatusToApi);
  SafeStrCopy(order.statusText, row.Text(kStatusText));
  order.direction = ConvertCode(row.Code(kDirection), kDirectionToApi);
  order.offsetFlags[0] = ConvertCode(row.Code(kOffset), kOffsetToApi);
  order.userForceClose = Trimmed(row.Text(kForceCloseText)) == "强平" ? 1 : 0;
  order.hedgeFlags[0] = session.HedgeFlagToApi(row.Code(kHedge));
  order.volume = row.Int(kVolume);
  order.limitPrice = row.Double(kLimitPrice);
  order.volumeTraded = row.Int(kVolumeTraded);
  order.volumeRemaining = row.Int(kVolumeRemaining);
  SafeStrCopy(order.insertTime, row.Text(row.IsBlank(kInsertTime) ? kFallbackInsertTime : kInsertTime));
  SafeStrCopy(order.cancelTime, row.Text(kCancelTime));
  order.orderType = '0';
  order.priceType = ConvertCode(row.Code(kPriceType), kPriceTypeToApi);
  order.timeCondition = ConvertCode(row.Code(kTimeCondition), kTimeConditionToApi);
  order.stopPrice = row.Double(kStopPrice);
  SafeStrCopy(order.activeTime, row.Text(kActiveTime));
  SafeStrCopy(order.userProductInfo, row.Text(kUserProductInfo));
  order.settlementId = row.Int(kSettlementId);
  SafeStrCopy(order.businessUnit, row.Text(kBusinessUnit));
  order.requestId = row.Int(kRequestId);
  order.minVolume = row.Int(kMinVolume);
  FillIdentity(order, order.orderRef, row.Text(kIdentity), row.Text(kExchange), session);
  return order;
}

// Such as "SP a&b".
std::string CombinationNameOf(const CSList& row) {
  using namespace comb_order_field;
  std::string name = Concat({row.Text(kStrategy), " ", row.IsBlank(kFirstLeg) ? "" : row.Text(kFirstLeg)});
  for (int leg = kFirstLeg + 1; leg <= kLastLeg; ++leg) {
    if (!Trimmed(row.Text(leg)).empty()) name.append("&").append(row.Text(leg));
  }
  return name;
}

OrderRecord ReadCombOrder(const CSList& row, const CContext& session) {
  using namespace comb_order_field;
  OrderRecord order = NewOrder(session, row.Text(kExchange), CombinationNameOf(row));
  order.orderType = '2';
  order.installId = 1;
  SafeStrCopy(order.localOrderNo, row.Text(kLocalOrderNo));
  SafeStrCopy(order.exchangeOrderNo, row.Text(kExchangeOrderNo));
  order.orderStatus = ConvertCode(row.Code(kStatus), kOrderStatusToApi);
  SafeStrCopy(order.statusText, GetOrderStatusText(row.Code(kStatus)));
  order.direction = ConvertCode(row.Code(kDirection), kDirectionToApi);
  order.offsetFlags[0] = ConvertCode(row.Code(kOffset), kOffsetToApi);
  order.hedgeFlags[0] = session.HedgeFlagToApi(row.Code(kHedge));
  order.volume = row.Int(kVolume);
  order.limitPrice = row.Double(kLimitPrice);
  order.volumeTraded = row.Int(kVolumeTraded);
  order.volumeRemaining = row.Int(kVolumeRemaining);
  order.totalTradedVolume = row.Int(kTotalTradedVolume);
  SafeStrCopy(order.insertTime, row.Text(row.IsBlank(kInsertTime) ? kFallbackInsertTime : kInsertTime));
  SafeStrCopy(order.cancelTime, row.Text(kCancelTime));
  order.priceType = ConvertCode(row.Code(kPriceType), kPriceTypeToApi);
  order.timeCondition = ConvertCode(row.Code(kTimeCondition), kTimeConditionToApi);
  order.userForceClose = row.Int(kForceClose);
  order.settlementId = row.Int(kSettlementId);
  SafeStrCopy(order.businessUnit, row.Text(kBusinessUnit));
  SafeStrCopy(order.userProductInfo, row.Text(kUserProductInfo));
  order.requestId = row.Int(kRequestId);
  FillIdentity(order, order.orderRef, row.Text(kIdentity), row.Text(kExchange), session);
  return order;
}

TradeRecord ReadTrade(const CSList& row, const CContext& session) {
  using namespace trade_field;
  auto trade = OfAccount<TradeRecord>(session);
  SafeStrCopy(trade.exchange, session.TranslateExchangeCode(row.Text(kExchange), kServerCodeToId));
  SafeStrCopy(trade.localOrderNo, row.Text(kLocalOrderNo));
  SafeStrCopy(trade.clientId, row.Text(kClientId));
  SafeStrCopy(trade.exchangeOrderNo, row.Text(kExchangeOrderNo));
  SafeStrCopy(trade.instrument, row.Text(kInstrument));
  SafeStrCopy(trade.exchangeInstrument, session.LookupInstrument(trade.instrument, kExchangeInstrumentOfInstrument));
  trade.direction = ConvertCode(row.Code(kDirection), kDirectionToApi);
  trade.offsetFlag = ConvertCode(row.Code(kOffset), kOffsetToApi);
  trade.hedgeFlag = session.HedgeFlagToApi(row.Code(kHedge));
  trade.volume = row.Int(kVolume);
  trade.price = row.Double(kPrice);
  SafeStrCopy(trade.tradeNo, row.Text(kTradeNo));
  SafeStrCopy(trade.tradeDate, trade.tradingDay);
  SafeStrCopy(trade.tradeTime, row.Text(kTradeTime));
  trade.tradingRole = '2';
  trade.priceSource = trade.direction == '0' ? '1' : '2';
  trade.tradeType = row.Int(kCombinationKind) != 0 ? '4' : '0';
  trade.tradeSource = '0';
  SafeStrCopy(trade.businessUnit, row.Text(kBusinessUnit));
  trade.settlementId = row.Int(kSettlementId);
  return trade;
}

void DeliverOrder(const Answer& push, OrderRecord& order) {
  CacheUnlessSnapshot(push, push.context.GetOrderCache(), order);
  DeliverPrivate(push, order.sequenceNo,
                 [&] { push.client.Notify(&CThostFtdcTraderSpi::OnRtnOrder, CInterfaceLog::OnRtnOrder_log, order); });
}

// The client may cancel by the exchange's number, so a record without it must not take it out of the cache.
void KeepExchangeOrderNo(const Answer& push, OrderRecord& order) {
  if (!IsBlankString(order.exchangeOrderNo)) return;
  const auto known = FindKnown(push.context.GetOrderCache(), order);
  if (known && TextOf(known->orderRef) == TextOf(order.orderRef)) {
    SafeStrCopy(order.exchangeOrderNo, known->exchangeOrderNo);
  }
}

void KeepInsertTime(const Answer& push, OrderRecord& cancelled) {
  const OrderRecord known = KnownOrPushed(push.context.GetOrderCache(), cancelled, "委托回报查报单失败");
  if (IsBlankString(cancelled.insertTime)) SafeStrCopy(cancelled.insertTime, known.insertTime);
}

// Applies what single and combination changes both say, and delivers the order.
void DeliverChange(const Answer& push, OrderRecord& order, int keepsVolumeTradedField) {
  const CSList& row = push.row;
  const OrderLayout& at = OrderLayoutOf(push.message.key);

  // The update after a trade is written over the order's last record, whatever that one said of its own volume.
  const bool followsTrade = row.Text(push_field::kKind) == kOrderUpdateKind;
  if (followsTrade || row.Int(keepsVolumeTradedField) == 0) Update(order.volumeTraded, row, at.volumeTraded);
  Update(order.volumeRemaining, row, at.volumeRemaining);
  if (!row.IsBlank(at.status)) order.orderStatus = ConvertCode(row.Code(at.status), kOrderStatusToApi);
  Update(order.exchangeOrderNo, row, at.exchangeOrderNo);
  order.submitStatus = kSubmittedAsChange;
  DeliverOrder(push, order);
}

OrderActionRecord ActionOn(const OrderRecord& order, const CContext& session) {
  const CLoginInfo login = session.GetLoginInfo();
  OrderActionRecord action{};
  SafeStrCopy(action.broker, login.broker);
  SafeStrCopy(action.investor, login.user);
  SafeStrCopy(action.user, login.user);
  action.frontNo = order.frontNo;
  action.sessionNo = order.sessionNo;
  action.code10 = '0';
  return action;
}

void DeliverRefusedAction(const Answer& push, const OrderActionRecord& action, const ErrorRecord& error) {
  DeliverRefusal(push, &CThostFtdcTraderSpi::OnRspOrderAction, CInterfaceLog::OnRspOrderAction_log, action, error);
}

}  // namespace

void COnRspPushThread::HandlePush16002(const Answer& push) {
  OrderRecord order = ReadOrder(push.row, push.context);
  if (order.orderStatus == kCancelled) KeepInsertTime(push, order);
  KeepExchangeOrderNo(push, order);
  DeliverOrder(push, order);
}

void COnRspPushThread::HandlePush16008(const Answer& push) {
  OrderRecord order = ReadCombOrder(push.row, push.context);
  KeepExchangeOrderNo(push, order);
  DeliverOrder(push, order);
}

void COnRspPushThread::HandlePush16004(const Answer& push) {
  using namespace order_field;
  const CSList& row = push.row;
  OrderRecord order = KnownOrPushed(push.context.GetOrderCache(), ReadOrder(row, push.context), "委托查报单失败");
  if (row.Int(kErrorCode) != 0) return ReportOrderActionError_16004(push, order);

  Update(order.statusText, row, kStatusText);
  Update(order.cancelTime, row, kCancelTime);
  Update(order.userProductInfo, row, kUserProductInfo);
  Update(order.minVolume, row, kMinVolume);
  DeliverChange(push, order, kKeepsVolumeTraded);
}

void COnRspPushThread::HandlePush16009(const Answer& push) {
  using namespace comb_order_field;
  const CSList& row = push.row;
  OrderRecord order = KnownOrPushed(push.context.GetOrderCache(), ReadCombOrder(row, push.context), "委托查报单失败");
  if (row.Int(kErrorCode) != 0) return ReportOrderActionError_16009(push, order);

  if (!row.IsBlank(kStatus)) SafeStrCopy(order.statusText, GetOrderStatusText(row.Code(kStatus)));
  Update(order.cancelTime, row, kCancelTime);
  Update(order.userForceClose, row, kForceClose);
  DeliverChange(push, order, kKeepsVolumeTraded);
}

void COnRspPushThread::ReportOrderActionError_16004(const Answer& push, const OrderRecord& order) {
  using namespace order_field;
  const CSList& row = push.row;
  OrderActionRecord action = ActionOn(order, push.context);
  SafeStrCopy(action.orderRef, ReferenceIn(push, kIdentity, row.Text(kLocalOrderNo)));
  action.requestId = row.Int(kRequestId);
  SafeStrCopy(action.exchange, row.Text(kExchange));
  SafeStrCopy(action.exchangeOrderNo, row.Text(kExchangeOrderNo));
  action.limitPrice = row.Double(kLimitPrice);
  SafeStrCopy(action.instrument, row.Text(kInstrument));
  DeliverRefusedAction(push, action, MakeError(row.Int(kErrorCode), row.Text(kErrorText)));
}

void COnRspPushThread::ReportOrderActionError_16009(const Answer& push, const OrderRecord& order) {
  using namespace comb_order_field;
  const CSList& row = push.row;
  OrderActionRecord action = ActionOn(order, push.context);
  SafeStrCopy(action.instrument, CombinationNameOf(row));
  SafeStrCopy(action.orderRef, ReferenceIn(push, kIdentity, row.Text(kLocalOrderNo)));
  action.requestId = row.Int(kRequestId);
  SafeStrCopy(action.exchange, row.Text(kExchange));
  SafeStrCopy(action.exchangeOrderNo, row.Text(kExchangeOrderNo));
  action.limitPrice = row.Double(kLimitPrice);
  DeliverRefusedAction(push, action, MakeError(row.Int(kErrorCode), ""));
}

void COnRspPushThread::HandlePush16005(const Answer& push) {
  TradeRecord trade = ReadTrade(push.row, push.context);
  SafeStrCopy(trade.orderRef, ReferenceIn(push, trade_field::kIdentity, ""));
  if (IsBlankString(trade.orderRef)) {
    SafeStrCopy(trade.orderRef,
                push.context.GetOrderCache().FindBySysID(trade.exchange, trade.exchangeOrderNo).orderRef);
  }
  if (IsBlankString(trade.orderRef)) WriteLogAt("成交查报单失败");
  DeliverPrivate(push, trade.sequenceNo,
                 [&] { push.client.Notify(&CThostFtdcTraderSpi::OnRtnTrade, CInterfaceLog::OnRtnTrade_log, trade); });
}

}  // namespace QuendrixAPI
