// The answers about conditional orders and profit-and-loss orders.
#include <algorithm>
#include <cstddef>

#include "answers/OnRspQueryThread.h"
#include "answers/OnRspTradeThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

// A trade answer is a query row with the verdict in front, so its fields come one place later.
enum Shift { kQueryRow = 0, kTradeAnswer = 1 };

constexpr char kNoOrderStatus = 'b';

template <Shift at>
ConditionalOrderRecord ReadConditionalOrder(const CSList& row, const CContext& session) {
  ConditionalOrderRecord order{};
  CopyLoginAccount(order, session);
  order.conditionalOrderNo = row.Int(at + 3);
  SafeStrCopy(order.text4, row.Text(at + 4));
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(row.Text(at + 5), kServerCodeToId));
  SafeStrCopy(order.instrument, row.Text(at + 7));
  order.orderStatus = row.IsBlank(at + 8) ? kNoOrderStatus : ConvertCode(row.Code(at + 8), kOrderStatusToApi);
  order.offsetFlag = ConvertCode(row.Code(at + 9), kOffsetToApi);
  order.hedgeFlag = ConvertCode(row.Code(at + 10), kHedgeToApi);
  order.direction = ConvertCode(row.Code(at + 11), kDirectionToApi);
  order.limitPrice = row.Double(at + 12);
  order.volume = row.Int(at + 13);
  SafeStrCopy(order.text13, row.Text(at + 14));
  SafeStrCopy(order.text14, row.Text(at + 16));
  SafeStrCopy(order.text15, row.Text(at + 17));
  SafeStrCopy(order.text16, row.Text(at + 18));
  // The second code is field 10 in both layouts.
  order.conditionalStatus = ConvertConditionalOrderStatus(row.Code(at + 21), row.Code(10));
  SafeStrCopy(order.statusText, row.Text(at + 22));
  order.flag19 = row.Code(at + 25);
  order.number20 = row.Int(at + 39);
  order.flag21 = row.Code(at + 40);
  SafeStrCopy(order.text22, row.Text(at + 41));
  SafeStrCopy(order.text23, row.Text(at + 42));
  SafeStrCopy(order.text24, row.Text(at + 43));
  return order;
}

ConditionalOrderRecord ReadQueriedConditionalOrder(const CSList& row, const CContext& session) {
  ConditionalOrderRecord order = ReadConditionalOrder<kQueryRow>(row, session);
  // Five nines, although a request of this form sends six.
  if (row.Text(26) == "99999") {
    order.priceForm = '0';
    order.price2 = row.Double(27);
  } else if (row.Text(27) == "0") {
    order.priceForm = '1';
    order.price2 = row.Double(26);
  }
  return order;
}

template <Shift at>
ProfitAndLossOrderRecord ReadProfitAndLossOrder(const CSList& row, const CContext& session) {
  ProfitAndLossOrderRecord order{};
  SafeStrCopy(order.broker, session.GetLoginInfo().broker);
  SafeStrCopy(order.investor, row.Text(at + 5));
  order.profitLossOrderNo = row.Int(at + 3);
  SafeStrCopy(order.text4, row.Text(at + 4));
  SafeStrCopy(order.instrument, row.Text(at + 6));
  SafeStrCopy(order.text6, row.Text(at + 7));
  order.price1 = row.Double(at + 8);
  order.price2 = row.Double(at + 9);
  order.priceFlag = row.Code(at + 12);
  order.price3 = row.Double(at + 13);
  order.price4 = row.Double(at + 14);
  SafeStrCopy(order.text12, row.Text(at + 15));
  SafeStrCopy(order.text13, row.Text(at + 16));
  SafeStrCopy(order.text14, row.Text(at + 17));
  order.flag15 = row.Code(at + 18);
  order.number16 = row.Int(at + 19);
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(row.Text(at + 21), kServerCodeToId));
  SafeStrCopy(order.text18, row.Text(at + 23));
  SafeStrCopy(order.text19, row.Text(at + 24));
  order.offsetFlag = ConvertCode(row.Code(at + 26), kOffsetToApi);
  order.hedgeFlag = ConvertCode(row.Code(at + 27), kHedgeToApi);
  order.direction = ConvertCode(row.Code(at + 25), kDirectionToApi);
  order.price23 = row.Double(at + 29);
  order.volume = row.Int(at + 28);
  order.flag25 = row.Code(at + 30);
  SafeStrCopy(order.text26, row.Text(at + 22));
  order.flag27 = row.Code(at + 32);
  order.price28 = row.Double(at + 34);
  order.price29 = row.Double(at + 35);
  return order;
}

RemoveConditionalOrderRecord ReadOrderNumber(const CSList& row, const CContext& session) {
  RemoveConditionalOrderRecord order{};
  CopyLoginAccount(order, session);
  order.conditionalOrderNo = row.Int(4);
  return order;
}

// A string literal as a template argument.
template <std::size_t N>
struct Title {
  constexpr Title(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  char text[N]{};
};

// A log function that serves several callbacks, bound to the name of one.
template <auto log, Title title, class Record>
void Titled(const Record* record, const ErrorRecord* error, int requestId, bool isLast, int level) {
  log(record, error, title.text, requestId, isLast, level);
}

constexpr auto kConditionalLog = CInterfaceLog::OnRspConditionalOrder_log;
constexpr auto kRemoveConditionalLog = CInterfaceLog::OnRspRemoveConditionalOrder_log;
constexpr auto kProfitAndLossLog = CInterfaceLog::OnRspProfitAndLossOrder_log;
constexpr auto kRemoveProfitAndLossLog = CInterfaceLog::OnRspRemoveProfitAndLossOrder_log;

}  // namespace

void COnRspTradeThread::HandleRspConditionalOrder(const Answer& answer) {
  constexpr auto read = ReadConditionalOrder<kTradeAnswer>;
  switch (answer.message.key) {
    case kInsertConditionalOrder:
      return DeliverAnswer(answer, read, &CQXCosSpi::OnRspInitInsertConditionalOrder,
                           Titled<kConditionalLog, "OnRspInitInsertConditionalOrder">);
    case kModifyConditionalOrder:
      return DeliverAnswer(answer, read, &CQXCosSpi::OnRspModifyConditionalOrder,
                           Titled<kConditionalLog, "OnRspModifyConditionalOrder">);
    case kStateAlterConditionalOrder:
      return DeliverAnswer(answer, read, &CQXCosSpi::OnRspPauseConditionalOrder,
                           Titled<kConditionalLog, "OnRspPauseConditionalOrder">);
  }
}

void COnRspTradeThread::HandleRspRemoveSelectConditionalOrder(const Answer& answer) {
  switch (answer.message.key) {
    case kRemoveConditionalOrder:
      return DeliverAnswer(answer, ReadOrderNumber, &CQXCosSpi::OnRspRemoveConditionalOrder,
                           Titled<kRemoveConditionalLog, "OnRspRemoveConditionalOrder">);
    case kSelectConditionalOrder:
      return DeliverAnswer(answer, ReadOrderNumber, &CQXCosSpi::OnRspSelectConditionalOrder,
                           Titled<kRemoveConditionalLog, "OnRspSelectConditionalOrder">);
  }
}

void COnRspTradeThread::HandleRspProfitAndLossOrder(const Answer& answer) {
  constexpr auto read = ReadProfitAndLossOrder<kTradeAnswer>;
  switch (answer.message.key) {
    case kInsertProfitAndLossOrder:
      return DeliverAnswer(answer, read, &CQXCosSpi::OnRspInsertProfitAndLossOrder,
                           Titled<kProfitAndLossLog, "OnRspInsertProfitAndLossOrder">);
    case kModifyProfitAndLossOrder:
      return DeliverAnswer(answer, read, &CQXCosSpi::OnRspModifyProfitAndLossOrder,
                           Titled<kProfitAndLossLog, "OnRspModifyProfitAndLossOrder">);
  }
}

void COnRspTradeThread::HandleRspRemoveProfitAndLossOrder(const Answer& answer) {
  DeliverAnswer(answer, ReadOrderNumber, &CQXCosSpi::OnRspRemoveProfitAndLossOrder,
                Titled<kRemoveProfitAndLossLog, "OnRspRemoveProfitAndLossOrder">);
}

void COnRspQueryThread::HandleRspQueryConditionalOrder(const Answer& answer) {
  DeliverRow(answer, ReadQueriedConditionalOrder, &CQXCosSpi::OnRspQueryConditionalOrder,
             Titled<kConditionalLog, "OnRspQueryConditionalOrder">);
}

void COnRspQueryThread::HandleRspQueryProfitAndLossOrder(const Answer& answer) {
  DeliverRow(answer, ReadProfitAndLossOrder<kQueryRow>, &CQXCosSpi::OnRspQueryProfitAndLossOrder,
             Titled<kProfitAndLossLog, "OnRspQueryProfitAndLossOrder">);
}

}  // namespace QuendrixAPI
