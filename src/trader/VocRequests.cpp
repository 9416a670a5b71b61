// Open positions, bulk cancel, strategies, transfer information, notices and product links.
#include <algorithm>
#include <iterator>

#include "common/CodeTables.h"
#include "log/InterfaceLog.h"
#include "trader/ClientRequest.h"
#include "trader/Extensions.h"

namespace QuendrixAPI {
namespace {

constexpr int kCancelItemsPerField = 5;
constexpr char kCancelSingleOrders = '0';

// Empty when the keys can be sent.
InputFault FaultOfKeys(const BulkCancelOrderRecord& cancel) {
  if (cancel.nCount <= 0 || cancel.nCount > std::ssize(cancel.keys)) return "have a count that is not from 1 to 20";
  if (TextOf(cancel.keys[0].orderRef).empty()) return "have an empty first reference";
  const bool separated = std::any_of(cancel.keys, cancel.keys + cancel.nCount, [](const BulkCancelOrderKeyRecord& key) {
    return TextOf(key.orderRef).find_first_of(",;#") != std::string_view::npos;
  });
  return separated ? "have a ',', ';' or '#' in a reference" : "";
}

// An order that the session does not know is named by its reference, and left to the back end to find.
std::string CancelItem(const CContext& context, const BulkCancelOrderKeyRecord& key, int requestId) {
  const std::string_view reference = TextOf(key.orderRef);
  const OrderRecord order = context.GetOrderCache().FindByRef(
      {key.frontNo, key.sessionNo, std::string(reference.substr(0, sizeof key.orderRef - 1))});
  if (TextOf(order.localOrderNo).empty()) {
    CInterfaceLog::ReqBulkCancelOrder_ErrorKey_log(&key, requestId);
    return Concat({reference, ",", std::to_string(key.frontNo), ",", std::to_string(key.sessionNo), ";"});
  }
  const std::string exchange = context.TranslateExchangeCode(key.exchange, kIdToSecondCode);
  return Concat({exchange, ",", order.businessUnit, ",", order.localOrderNo, ";"});
}

void AddCancelItems(RequestText& text, const CContext& context, const BulkCancelOrderRecord& cancel, int requestId) {
  for (int first = 0; first < cancel.nCount; first += kCancelItemsPerField) {
    const int end = std::min(first + kCancelItemsPerField, cancel.nCount);
    std::string items;
    for (int i = first; i < end; ++i) items += CancelItem(context, cancel.keys[i], requestId);
    text.Add(items);
  }
}

}  // namespace

int CQXVocApi_impl::ReqQueryInvestorOpenPosition(const QueryInvestorOpenPositionRecord* record, int requestId) {
  CInterfaceLog::ReqQueryInvestorOpenPosition_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryOpenPosition, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, record->investor); });
}

int CQXVocApi_impl::ReqQueryInvestorOpenCombinePosition(const QueryInvestorOpenCombinePositionRecord* record,
                                                        int requestId) {
  CInterfaceLog::ReqQueryInvestorOpenCombinePosition_log(record, requestId);
  // Nothing is sent. It takes the trade road to stay behind the load that fills the table it is answered from.
  return Submit<kTradeRoad>(m_context, __func__, kQryOpenCombinePosition, record, requestId, [](RequestText&) {});
}

int CQXVocApi_impl::ReqBulkCancelOrder(const BulkCancelOrderRecord* record, int requestId) {
  CInterfaceLog::ReqBulkCancelOrder_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (record == nullptr) return request.Refuse(kBadInput);
  if (const InputFault fault = FaultOfKeys(*record); !fault.empty()) return request.Refuse(kBadInput, fault);
  if (const int refusal = request.Admit(record)) return refusal;

  RequestText text = request.Begin(record->cancelKind == kCancelSingleOrders ? kBulkCancelOrder : kBulkCancelCombOrder);
  text.Account(record->broker, record->investor).Add(m_context.GetSessionID()).Empty();
  AddCancelItems(text, m_context, *record, requestId);
  return request.Queue(kTradeRoad, text);
}

int CQXVocApi_impl::ReqQryCloseStrategy(const QryCloseStrategyRecord* record, int requestId) {
  CInterfaceLog::ReqQryCloseStrategy_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryCloseStrategy, record, requestId,
                            [](RequestText& text) { text.LoginAccount(); });
}

int CQXVocApi_impl::ReqQryCombStrategy(const QryCombStrategyRecord* record, int requestId) {
  CInterfaceLog::ReqQryCombStrategy_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryCombStrategy, record, requestId, [&](RequestText& text) {
    text.LoginAccount().Add(ConvertCode(record->productClass, kProductClassToServer));
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Add(record->strategyCode).Add(" ");
  });
}

int CQXVocApi_impl::ReqQryOptionCombStrategy(const QryOptionCombStrategyRecord* record, int requestId) {
  CInterfaceLog::ReqQryOptionCombStrategy_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryOptionCombStrategy, record, requestId, [&](RequestText& text) {
    text.LoginAccount().Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
    text.Add(record->strategyCode).Add(ConvertCode(record->direction, kStrategyDirectionToServer));
    text.Add(ConvertCode(record->offsetFlags[0], kStrategyOffsetToServer));
  });
}

int CQXVocApi_impl::ReqQryTransferInfo(const QryTransferInfoRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryTransferInfo, record, requestId, [&](RequestText& text) {
    text.LoginAccount().Add(record->text1).Add(ConvertCodeText(TextOf(record->currency), kCurrencyToServer)).Empty(2);
  });
}

int CQXVocApi_impl::ReqQryQXTradingNotice(const QryQXTradingNoticeRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryQXTradingNotice, record, requestId, [&](RequestText& text) {
    text.Account(text.Login().broker, record->investor).Add("1").Add(" ").Add(record->text5).Add(record->text6);
  });
}

int CQXVocApi_impl::ReqQryUserProductUrl(const QryUserProductUrlRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryUserProductUrl, record, requestId, [&](RequestText& text) {
    text.Account(text.Login().broker, record->investor).Add(record->productCode).Empty(2);
  });
}

}  // namespace QuendrixAPI
