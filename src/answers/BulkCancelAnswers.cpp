// The verdicts of a bulk cancel, one row for each order.
#include <any>
#include <string>

#include "answers/OnRspTradeThread.h"
#include "answers/PrivatePush.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "trader/PushText.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI {
namespace {

// The row of an order that was not cancelled.
namespace failed_field {
constexpr int kErrorCode = 3;
constexpr int kErrorText = 4;
constexpr int kOrderRef = 5;
constexpr int kFrontNo = 6;
constexpr int kSessionNo = 7;
}  // namespace failed_field

// The row of an order whose cancel the back end has accepted.
namespace accepted_field {
constexpr int kSecondExchangeCode = 5;
constexpr int kBusinessUnit = 6;
constexpr int kLocalOrderNo = 7;
}  // namespace accepted_field

// Where a change of an order keeps what an accepted cancel tells of it.
struct ChangeLayout {
  int topic;
  int localOrderNo;
  int status;
  int exchange;
  int secondExchangeCode;
  int businessUnit;
  int settlementId;
  int volume;
  int volumeTraded;
  int volumeRemaining;
  int lastField;
};

constexpr ChangeLayout kOrderChange{
    .topic = kTopicOrderChange,
    .localOrderNo = order_field::kLocalOrderNo,
    .status = order_field::kStatus,
    .exchange = order_field::kExchange,
    .secondExchangeCode = order_field::kSecondExchangeCode,
    .businessUnit = order_field::kBusinessUnit,
    .settlementId = order_field::kSettlementId,
    .volume = order_field::kVolume,
    .volumeTraded = order_field::kVolumeTraded,
    .volumeRemaining = order_field::kVolumeRemaining,
    .lastField = 51,
};

constexpr ChangeLayout kCombOrderChange{
    .topic = kTopicCombOrderChange,
    .localOrderNo = comb_order_field::kLocalOrderNo,
    .status = comb_order_field::kStatus,
    .exchange = comb_order_field::kExchange,
    .secondExchangeCode = comb_order_field::kSecondExchangeCode,
    .businessUnit = comb_order_field::kBusinessUnit,
    .settlementId = comb_order_field::kSettlementId,
    .volume = comb_order_field::kVolume,
    .volumeTraded = comb_order_field::kVolumeTraded,
    .volumeRemaining = comb_order_field::kVolumeRemaining,
    .lastField = 46,
};

// Zeroed when the cache does not know the order.
OrderRecord FindCancelledOrder(const CSList& row, const CContext& session) {
  using namespace accepted_field;
  OrderRecord named{};
  SafeStrCopy(named.exchange, session.TranslateExchangeCode(row.Text(kSecondExchangeCode), kSecondCodeToId));
  SafeStrCopy(named.localOrderNo, row.Text(kLocalOrderNo));
  SafeStrCopy(named.businessUnit, row.Text(kBusinessUnit));
  const std::optional<OrderRecord> order = FindKnown(session.GetOrderCache(), named);
  if (!order) WriteLogAt("撤单回报查报单失败", "OnRspTradeThread");
  return order.value_or(OrderRecord{});
}

PushText WaitingToCancelText(const ChangeLayout& at, const CSList& row, const CContext& session,
                             const OrderRecord& order) {
  using namespace accepted_field;
  return PushText(at.topic)
      .Set(push_field::kKind, "R")
      .Set(push_field::kInvestor, TextOf(session.GetLoginInfo().user))
      .Set(at.localOrderNo, row.Text(kLocalOrderNo))
      .Set(at.status, order_status::kWaitingToCancel)
      .Set(at.exchange, session.TranslateExchangeCode(row.Text(kSecondExchangeCode), kSecondCodeToServerCode))
      .Set(at.secondExchangeCode, row.Text(kSecondExchangeCode))
      .Set(at.businessUnit, row.Text(kBusinessUnit))
      .Set(at.settlementId, 0)
      .Set(at.volume, order.volume)
      .Set(at.volumeTraded, order.volumeTraded)
      .Set(at.volumeRemaining, ClampToInt(static_cast<long long>(order.volume) - order.volumeTraded))
      .EndAt(at.lastField);
}

void PushAcceptedCancel(const Answer& answer) {
  const bool isSingle = answer.message.key == kBulkCancelOrder;
  const OrderRecord order = FindCancelledOrder(answer.row, answer.context);
  PushText change = WaitingToCancelText(isSingle ? kOrderChange : kCombOrderChange, answer.row, answer.context, order);
  if (isSingle) {
    change.Set(order_field::kInstrument, TextOf(order.instrument));
    change.Set(order_field::kStatusText, GetOrderStatusText(order_status::kWaitingToCancel));
  }
  answer.context.GetPushEngine().OnPush(change.Text());
}

void ReportFailedCancel(const Answer& answer) {
  using namespace failed_field;
  const CSList& row = answer.row;
  BulkCancelOrderRecord cancel{};
  CopyLoginAccount(cancel, answer.context);
  SafeStrCopy(cancel.keys[0].orderRef, row.Text(kOrderRef));
  cancel.keys[0].frontNo = row.Int(kFrontNo);
  cancel.keys[0].sessionNo = row.Int(kSessionNo);
  answer.Respond(&CQXVocSpi::OnRspBulkCancelOrder, kNoLog, &cancel,
                 MakeError(row.Int(kErrorCode), row.Text(kErrorText)), answer.message.isLast);
  WriteLog("OnRspBulkCancelOrder%s%s", "$", cancel.broker);
}

}  // namespace

void COnRspTradeThread::HandleRspBulkCancelOrder(const Answer& answer) {
  if (const auto* broken = std::any_cast<BrokenBulkCancel>(&answer.message.record)) {
    answer.Respond(&CQXVocSpi::OnRspBulkCancelOrder, kNoLog, &broken->request, broken->error);
  } else if (IsRefused(answer.row)) {
    answer.Respond(&CQXVocSpi::OnRspBulkCancelOrder, kNoLog, nullptr, RefusalOf(answer.row));
  } else if (answer.row.Int(failed_field::kErrorCode) != 0) {
    ReportFailedCancel(answer);
  } else {
    PushAcceptedCancel(answer);
  }
}

}  // namespace QuendrixAPI
