// Exercise orders and their changes.
#include <cstddef>
#include <cstring>

#include "answers/OnRspPushThread.h"
#include "answers/PrivatePush.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using namespace exec_order_field;

// The option extension hears of every action type, the trader interface of one for each topic.
constexpr char kTraderActionOfOrder = '1';
constexpr char kTraderActionOfChange = '2';

ExecOrderRecord ReadExecOrder(const CSList& row, const CContext& session) {
  ExecOrderRecord order{};
  SafeStrCopy(order.broker, session.GetLoginInfo().broker);
  SafeStrCopy(order.investor, row.Text(push_field::kInvestor));
  SafeStrCopy(order.user, row.Text(push_field::kInvestor));
  order.sequenceNo = row.Int(push_field::kSerial);
  SafeStrCopy(order.localOrderNo, row.Text(kLocalOrderNo));
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(row.Text(kExchange), kServerCodeToId));
  SafeStrCopy(order.instrument, row.Text(kInstrument));
  SafeStrCopy(order.exchangeInstrument, session.LookupInstrument(order.instrument, kExchangeInstrumentOfInstrument));
  order.hedgeFlag = session.HedgeFlagToApi(row.Code(kHedge));
  order.volume = row.Int(kVolume);
  SafeStrCopy(order.exchangeOrderNo, row.Text(kExchangeOrderNo));
  SafeStrCopy(order.clientId, row.Text(kClientId));
  SafeStrCopy(order.businessUnit, row.Text(kBusinessUnit));
  SafeStrCopy(order.tradingDay, session.GetTradingDay());
  SafeStrCopy(order.insertDate, order.tradingDay);
  SafeStrCopy(order.insertTime, row.Text(kInsertTime));
  SafeStrCopy(order.cancelTime, row.Text(kCancelTime));
  order.settlementId = row.Int(kSettlementId);
  SafeStrCopy(order.userProductInfo, row.Text(kUserProductInfo));
  order.requestId = row.Int(kRequestId);
  SafeStrCopy(order.statusText, row.Text(kStatusText));
  order.submitStatus = '0';
  order.execResult = '0';
  order.positionDirection = ConvertCode(row.Code(kDirection), kPositionDirectionToApi);
  order.reserveFlag = ConvertCode(row.Code(kReserveFlag), kExecFlagToApi);
  order.closeFlag = row.Code(kCloseFlag);
  order.actionType = row.Code(kActionType);
  FillIdentity(order, order.execOrderRef, row.Text(kIdentity), row.Text(kExchange), session);
  return order;
}

QXExecOrderRecord Extended(const ExecOrderRecord& order, const CSList& row) {
  static_assert(offsetof(QXExecOrderRecord, execKind) == sizeof order);
  QXExecOrderRecord extended{};
  std::memcpy(&extended, &order, sizeof order);
  extended.execKind = order.actionType;
  extended.execOffsetFlag = row.Code(kOffset);
  extended.execDirection = ConvertCode(row.Code(kDirection), kDirectionToApi);
  extended.execCloseFlag = row.Code(kCloseFlag);
  extended.execReserveFlag = ConvertCode(row.Code(kReserveFlag), kExecFlagToApi);
  return extended;
}

void DeliverExecOrder(const Answer& push, ExecOrderRecord& order, char traderAction) {
  CacheUnlessSnapshot(push, push.context.GetExecOrderCache(), order);
  DeliverPrivate(push, order.sequenceNo, [&] {
    push.client.Notify(&CQXOptionSpi::OnRtnQXExecOrder, CInterfaceLog::OnRtnQXExecOrder_log, Extended(order, push.row));
    if (order.actionType == traderAction) {
      push.client.Notify(&CThostFtdcTraderSpi::OnRtnExecOrder, CInterfaceLog::OnRtnExecOrder_log, order);
    }
  });
}

}  // namespace

void COnRspPushThread::HandlePush16012(const Answer& push) {
  ExecOrderRecord order = ReadExecOrder(push.row, push.context);
  DeliverExecOrder(push, order, kTraderActionOfOrder);
}

void COnRspPushThread::HandlePush16013(const Answer& push) {
  const CSList& row = push.row;
  ExecOrderRecord order =
      KnownOrPushed(push.context.GetExecOrderCache(), ReadExecOrder(row, push.context), "行权委托查报单失败");
  if (row.Int(kErrorCode) != 0) return ReportExecOrderActionError(push, order);

  SafeStrCopy(order.statusText, row.Text(kStatusText));
  Update(order.cancelTime, row, kCancelTime);
  Update(order.userProductInfo, row, kUserProductInfo);
  Update(order.exchangeOrderNo, row, kExchangeOrderNo);
  if (!row.IsBlank(kActionType)) order.actionType = row.Code(kActionType);
  order.submitStatus = '1';
  DeliverExecOrder(push, order, kTraderActionOfChange);
}

void COnRspPushThread::ReportExecOrderActionError(const Answer& push, const ExecOrderRecord& order) {
  const CSList& row = push.row;
  ExecOrderActionRecord action{};
  SafeStrCopy(action.broker, push.context.GetLoginInfo().broker);
  SafeStrCopy(action.investor, row.Text(push_field::kInvestor));
  SafeStrCopy(action.user, row.Text(push_field::kInvestor));
  SafeStrCopy(action.execOrderRef, ReferenceIn(push, kIdentity, row.Text(kLocalOrderNo)));
  action.requestId = row.Int(kRequestId);
  action.frontNo = order.frontNo;
  action.sessionNo = order.sessionNo;
  SafeStrCopy(action.exchange, row.Text(kExchange));
  SafeStrCopy(action.exchangeOrderNo, row.Text(kExchangeOrderNo));
  action.code10 = '0';
  SafeStrCopy(action.instrument, row.Text(kInstrument));
  DeliverRefusal(push, &CThostFtdcTraderSpi::OnRspExecOrderAction, CInterfaceLog::OnRspExecOrderAction_log, action,
                 MakeError(row.Int(kErrorCode), row.Text(kStatusText)));
}

}  // namespace QuendrixAPI
