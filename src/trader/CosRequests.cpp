// Conditional orders and profit-and-loss orders.
#include "common/CodeTables.h"
#include "trader/ClientRequest.h"
#include "trader/Extensions.h"
#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

constexpr char kOrdersForbidden = '0';

// A text keeps its first refusal, so the order of these two calls is the order of the checks.
void CheckPermission(RequestText& text, const CContext& context) {
  if (context.GetOrderPermission() == kOrdersForbidden) text.Refuse(kNoPermission);
}

void CheckPrice(RequestText& text, double price) {
  if (IsIllegalPrice(price)) text.Refuse(kIllegalPrice);
}

// Every request of this interface, queries included, needs the order permission.
template <class Record>
RequestText& AddPermittedAccount(RequestText& text, const CContext& context, const Record& record) {
  CheckPermission(text, context);
  return text.Account(record.broker, record.investor);
}

// Fields 8 to 24 of an insert or a modification.
void AddConditionalOrder(RequestText& text, const CContext& context, const InitInsertConditionalOrderRecord& order) {
  const Venue venue(context, order.instrument);
  text.Add(order.instrument).Add(venue.exchange);
  text.Add(context.TranslateExchangeCode(order.exchange, kIdToSecondCode)).Add(venue.tradingCode);
  text.Add(ConvertCode(order.direction, kDirectionToServer)).Add(ConvertCode(order.offsetFlag, kOffsetToServer));
  text.Add(ConvertCode(order.hedgeFlag, kHedgeToServer)).Add(order.volume).Add(order.limitPrice).Add(order.flag11);
  if (order.priceForm == '0') {
    text.Add("999999").Add(order.price2);
  } else if (order.priceForm == '1') {
    text.Add(order.price2).Add("0");
  } else {
    text.Refuse(kIllegalPrice);
  }
  text.Empty(5);
}

void AddProfitAndLossKey(RequestText& text, const CContext& context, const RemoveProfitAndLossOrderRecord& key) {
  AddPermittedAccount(text, context, key).Add(key.profitLossOrderNo).Add(key.text4);
  text.Add(context.TranslateExchangeCode(key.exchange, kIdToServerCode)).Add(key.instrument);
}

}  // namespace

int CQXCosApi_impl::ReqInitInsertConditionalOrder(const InitInsertConditionalOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kInsertConditionalOrder, record, requestId, [&](RequestText& text) {
    CheckPermission(text, m_context);
    CheckPrice(text, record->limitPrice);
    AddConditionalOrder(text.Account(record->broker, record->investor), m_context, *record);
    text.Add("0").Add(record->number15).Add(record->flag16).Add(record->text17).Add(record->text18);
    text.Add(ConvertCodeText(TextOf(record->currency), kCurrencyToServer));
  });
}

int CQXCosApi_impl::ReqQueryConditionalOrder(const QueryConditionalOrderRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryConditionalOrder, record, requestId, [&](RequestText& text) {
    AddPermittedAccount(text, m_context, *record).Add(record->conditionalOrderNo).Empty();
  });
}

int CQXCosApi_impl::ReqModifyConditionalOrder(const ModifyConditionalOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kModifyConditionalOrder, record, requestId, [&](RequestText& text) {
    CheckPrice(text, record->limitPrice);
    CheckPermission(text, m_context);
    AddConditionalOrder(text.Account(record->broker, record->investor), m_context, *record);
    text.Add(record->number14).Add(record->number15).Add(record->flag16).Add(record->text17).Add(record->text18);
  });
}

int CQXCosApi_impl::ReqRemoveConditionalOrder(const RemoveConditionalOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kRemoveConditionalOrder, record, requestId, [&](RequestText& text) {
    AddPermittedAccount(text, m_context, *record).Add(record->conditionalOrderNo);
  });
}

int CQXCosApi_impl::ReqStateAlterConditionalOrder(const StateAlterConditionalOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(
      m_context, __func__, kStateAlterConditionalOrder, record, requestId, [&](RequestText& text) {
        AddPermittedAccount(text, m_context, *record).Add(record->conditionalOrderNo).Add(record->newState);
      });
}

int CQXCosApi_impl::ReqSelectConditionalOrder(const SelectConditionalOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kSelectConditionalOrder, record, requestId, [&](RequestText& text) {
    AddPermittedAccount(text, m_context, *record).Add(record->conditionalOrderNo).Empty().Add(record->selectFlag);
  });
}

int CQXCosApi_impl::ReqInsertProfitAndLossOrder(const InsertProfitAndLossOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kInsertProfitAndLossOrder, record, requestId, [&](RequestText& text) {
    CheckPermission(text, m_context);
    CheckPrice(text, record->price1);
    text.Account(record->broker, record->investor).Add(record->text3);
    text.Add(record->price1).Add(record->price2).Add(record->priceFlag).Add(record->price3).Empty();
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Add(record->text9);
    text.Add(record->flag10).Add(record->flag11).Add(record->volume).Add(record->price4).Empty(10);
    text.Add(ConvertCodeText(TextOf(record->currency), kCurrencyToServer));
  });
}

int CQXCosApi_impl::ReqModifyProfitAndLossOrder(const ModifyProfitAndLossOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kModifyProfitAndLossOrder, record, requestId, [&](RequestText& text) {
    AddPermittedAccount(text, m_context, *record).Add(record->profitLossOrderNo);
    text.Add(record->price1).Add(record->price2).Add(record->priceFlag).Add(record->price3);
    text.Add(record->flag10).Add(record->flag11).Add(record->volume).Add(record->price4);
  });
}

int CQXCosApi_impl::ReqRemoveProfitAndLossOrder(const RemoveProfitAndLossOrderRecord* record, int requestId) {
  return Submit<kTradeRoad>(m_context, __func__, kRemoveProfitAndLossOrder, record, requestId,
                            [&](RequestText& text) { AddProfitAndLossKey(text, m_context, *record); });
}

int CQXCosApi_impl::ReqQueryProfitAndLossOrder(const QueryProfitAndLossOrderRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryProfitAndLossOrder, record, requestId,
                            [&](RequestText& text) { AddProfitAndLossKey(text, m_context, *record); });
}

}  // namespace QuendrixAPI
