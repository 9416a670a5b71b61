// Exercise orders and the queries about options.
#include <optional>

#include "common/CodeTables.h"
#include "trader/ClientRequest.h"
#include "trader/Extensions.h"
#include "trader/RequestFields.h"
#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

std::optional<AnswerKey> KeyOfExecKind(char kind) {
  switch (kind) {
    case '1':
      return kQXExecOrderInsertKind1;
    case '2':
      return kQXExecOrderInsertKind2;
    case '3':
      return kQXExecOrderInsertKind3;
    case '4':
      return kQXExecOrderInsertKind4;
    default:
      return std::nullopt;
  }
}

void AddExecOrder(RequestText& text, const CContext& context, const QXExecOrderInsertRecord& order) {
  const bool namesPosition = order.execKind == '1' || order.execKind == '2';
  const Venue venue(context, order.instrument, order.hedgeFlag);
  text.Add(venue.exchange).Add(order.instrument).Add(order.execKind);
  text.Add(namesPosition ? context.HedgeFlagToServer(order.hedgeFlag) : order.hedgeFlag);
  text.Add(order.volume).Add(venue.tradingCode).Add(venue.secondCode);
  AddOrderOrigin(text, context, order.number7, {order.orderRef});
  text.Empty(2).Add("1");
  if (namesPosition) {
    text.Empty().Add(ConvertCode(order.direction, kDirectionToServer));
    text.Add(ConvertCode(order.execFlag, kExecFlagToServer)).Add(order.flag12);
  } else {
    text.Add(order.instrument);
  }
}

RequestText& AddListedInstrument(RequestText& text, const CContext& context, TextArg instrument) {
  return text.Add(context.LookupInstrument(instrument, kExchangeOfInstrument)).Add(instrument);
}

}  // namespace

int CQXOptionApi_impl::ReqQryQXExecOrder(const QryQXExecOrderRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryQXExecOrder, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    AddExchangeCodes(text, m_context, record->exchange).Add(record->instrument);
    text.Add(Venue(m_context, record->instrument, record->hedgeFlag).tradingCode);
    text.Add(m_context.HedgeFlagToServer(record->hedgeFlag)).Add(record->flag9).Add(record->text10);
  });
}

int CQXOptionApi_impl::ReqQXExecOrderInsert(const QXExecOrderInsertRecord* record, int requestId) {
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  if (!IsNewReference(m_context, record->orderRef)) {
    m_client.Respond(&CQXOptionSpi::OnRspQXExecOrderInsert, kNoLog, record,
                     MakeError(1, "Quendrix平台下单失败[宣告引用输入过小]"), requestId, true);
    return 0;
  }
  const std::optional<AnswerKey> key = KeyOfExecKind(record->execKind);
  if (!key) return request.Refuse(kUnknownExerciseKind);

  RequestText text = request.Begin(*key);
  AddExecOrder(text.Account(record->broker, record->investor), m_context, *record);
  return request.Queue(kTradeRoad, text);
}

int CQXOptionApi_impl::ReqQryExecOrderVolume(const QryExecOrderVolumeRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryExecOrderVolume, record, requestId, [&](RequestText& text) {
    const Venue venue(m_context, record->instrument, record->hedgeFlag);
    text.Account(record->broker, record->investor).Add(venue.exchange).Add(venue.secondCode).Add(record->instrument);
    text.Add(venue.tradingCode).Add(m_context.HedgeFlagToServer(record->hedgeFlag)).Add(record->flag5);
    text.Add(m_context.LookupInstrument(record->instrument, kProductOfInstrument));
    text.Add(ConvertCode(record->direction, kDirectionToServer));
  });
}

int CQXOptionApi_impl::ReqQrySpotOptionParams(const QrySpotOptionParamsRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQrySpotOptionParams, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Add(record->instrument);
    text.Add(record->flag5 != '\0' ? record->flag5 : 'a');
  });
}

int CQXOptionApi_impl::ReqQryOptionInsInfo(const QryOptionInsInfoRecord* record, int requestId) {
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;

  const bool byExchange = IsBlankString(TextOf(record->instrument));
  RequestText text = request.Begin(byExchange ? kQryOptionInsInfoByExchange : kQryOptionInsInfoByInstrument);
  text.Account(record->broker, record->investor);
  if (byExchange) {
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
  } else {
    AddListedInstrument(text, m_context, record->instrument);
  }
  return request.Queue(kQueryRoad, text);
}

int CQXOptionApi_impl::ReqQryStockOptionInsCommRate(const QryStockOptionInsCommRateRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryStockOptionInsCommRate, record, requestId, [&](RequestText& text) {
    AddRateSubject(text.Account(record->broker, record->investor), m_context, record->instrument);
  });
}

int CQXOptionApi_impl::ReqQryStockOptionInsMarginRate(const QryStockOptionInsMarginRateRecord* record, int requestId) {
  return Submit<kQueryRoad>(
      m_context, __func__, kQryStockOptionInsMarginRate, record, requestId,
      [&](RequestText& text) { text.Account(record->broker, record->investor).Add(record->instrument); });
}

int CQXOptionApi_impl::ReqQryStockOptionAssignment(const QryStockOptionAssignmentRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryStockOptionAssignment, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    AddListedInstrument(text, m_context, record->instrument).Add(ConvertCode(record->direction, kDirectionToServer));
  });
}

}  // namespace QuendrixAPI
