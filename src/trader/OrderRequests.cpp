// Orders, exercise orders and quotes.
#include <cmath>

#include "common/CodeTables.h"
#include "log/InterfaceLog.h"
#include "trader/ClientRequest.h"
#include "trader/RequestFields.h"
#include "trader/TraderApi.h"
#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

// Tolerance within which ServerPriceType takes a limit price as zero, on either side: 0 and
// -0.000005 count as zero, 0.01 does not.
constexpr double kZeroPrice = 0.00001;

// The one answer that is given on the caller's thread.
template <class Record>
int AnswerReferenceTooSmall(const CContext& context, const ClientCallbacks& client,
                            AnswerCallback<CThostFtdcTraderSpi, Record> callback, const Record* record, int requestId) {
  // The front and session go into the log line because a reference identifies an order only
  // together with them, as in KeyOf.
  const ErrorRecord error = MakeError(1, "Quendrix平台下单失败[报单引用输入过小]");
  WriteLog("Msg:%s;Front:%d;Session:%d", error.errorText, context.GetFrontID(), context.GetSessionID());
  // The method returns 0, as for a request that was taken, so the client learns of this refusal
  // from the callback alone, and gets it before its own call has returned.
  client.Respond(callback, kNoLog, record, error, requestId, true);
  return 0;
}

// The back end's market order has a price type that the code table does not lead to.
char ServerPriceType(const OrderInsertRecord& order) {
  // All three conditions must hold. Type '1' with time condition '1' and price 0 gives '1'
  // directly; the same order with time condition '3' or price 5.0 goes through the code table.
  const bool isMarket =
      order.priceType == '1' && order.timeCondition == '1' && std::abs(order.limitPrice) <= kZeroPrice;
  return isMarket ? '1' : ConvertCode(order.priceType, kPriceTypeToServer);
}

// The back end has no field for the volume condition, and takes this one as a time condition of its own.
char ServerTimeCondition(const OrderInsertRecord& order) {
  // The combination '2', '3', '3' is sent as '1'. With volume condition '1' instead, the time
  // condition '3' is converted by the table and the volume condition itself is not sent.
  const bool hasVolumeCondition = order.priceType == '2' && order.timeCondition == '3' && order.volumeCondition == '3';
  return hasVolumeCondition ? '1' : ConvertCode(order.timeCondition, kTimeConditionToServer);
}

// Shared by single and combination orders, which place these three fields at different points of
// their messages. Only the first character of the offset and hedge strings is read, for a
// combination too.
void AddOrderSide(RequestText& text, const CContext& context, const OrderInsertRecord& order) {
  text.Add(ConvertCode(order.direction, kDirectionToServer));
  text.Add(ConvertCode(order.offsetFlags[0], kOffsetToServer));
  text.Add(context.HedgeFlagToServer(order.hedgeFlags[0]));
}

// The fields carry no names, so the order of the calls is the message format. Leaving out an
// Empty() would move each later field one place forward.
void AddSingleOrder(RequestText& text, const CContext& context, const OrderInsertRecord& order) {
  const Venue venue(context, order.instrument, order.hedgeFlags[0]);
  text.Add(venue.exchange).Add(order.instrument);
  AddOrderSide(text, context, order);
  text.Add(order.volume).Add(order.limitPrice).Add(venue.tradingCode).Add(venue.secondCode);
  text.Add(ServerPriceType(order)).Add(ServerTimeCondition(order)).Add(order.stopPrice);
  // The request number comes from the record here, not from the method's argument, which
  // ReqOrderInsert uses for its log, its ClientRequest and the answer to a small reference. The
  // quote requests pass the argument instead.
  AddOrderOrigin(text, context, order.requestId, {order.orderRef});
  text.Add("A").Add("1").Empty().Add("2").Empty().Add(order.minVolume);
}

// The layout differs from that of a single order: the venue's codes lead, and volume and price
// come before the side. A field added to one layout has no matching place in the other.
void AddCombinationOrder(RequestText& text, const CContext& context, const OrderInsertRecord& order) {
  // CombinationName takes the one instrument string apart. The venue is looked up under listedAs,
  // while the type and the two legs go out as fields of their own.
  const CombinationName name(order.instrument);
  const Venue venue(context, name.listedAs, order.hedgeFlags[0]);
  text.Add(venue.tradingCode).Add(venue.exchange).Add(venue.secondCode).Add(order.orderOption1).Add("2").Add("1");
  text.Add(order.volume).Add(order.limitPrice).Add(name.type);
  text.Add(ServerPriceType(order)).Add(ServerTimeCondition(order)).Add(order.orderOption2);
  AddOrderSide(text, context, order);
  text.Add(name.firstLeg).Add(name.secondLeg).Empty(2);
  AddOrderOrigin(text, context, order.requestId, {order.orderRef});
  text.Add("J").Empty(4).Add(order.minVolume);
}

// Front, session and reference form one key, since the same reference can occur in another
// session. The key holds its own copy of the reference text.
ReferenceKey KeyOf(int frontNo, int sessionNo, TextArg reference) {
  return {frontNo, sessionNo, std::string(reference)};
}

}  // namespace

// Logs the call first, so that refused requests are logged too, then checks, then builds and
// queues the message. Admission and price refusals come back as the return value, but a reference
// that is not new is answered through OnRspOrderInsert with a return of 0.
int CThostFtdcTraderApi_impl::ReqOrderInsert(const OrderInsertRecord* record, int requestId) {
  CInterfaceLog::ReqOrderInsert_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  // A price that was never filled in is refused for spreads as well, so this test stands ahead of
  // the one that exempts them.
  if (record->limitPrice == kNoValue) return request.Refuse(kIllegalPrice);
  if (!IsNewReference(m_context, record->orderRef)) {
    return AnswerReferenceTooSmall(m_context, m_client, &CThostFtdcTraderSpi::OnRspOrderInsert, record, requestId);
  }

  // The price of a spread may be negative.
  const bool isCombination = CombinationName::IsCombination(record->instrument);
  // This comes after the reference check, so an order with both an old reference and an illegal
  // price gets the callback and 0, not the price refusal.
  if (!isCombination && IsIllegalPrice(record->limitPrice)) return request.Refuse(kIllegalPrice);

  // The function and the field layout are chosen by the same flag and must stay paired, as each
  // layout fits only its own function.
  RequestText text = request.Begin(isCombination ? kCombOrderInsert : kOrderInsert);
  text.Account(record->broker, record->investor);
  (isCombination ? AddCombinationOrder : AddSingleOrder)(text, m_context, *record);
  return request.Queue(kTradeRoad, text);
}

// A cancellation needs the local order number and business unit, which the caller does not pass.
// They come from the order cache, searched with the exchange's order number and with the front,
// session and reference.
int CThostFtdcTraderApi_impl::ReqOrderAction(const OrderActionRecord* record, int requestId) {
  CInterfaceLog::ReqOrderAction_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;

  const OrderRecord order =
      m_context.GetOrderCache().FindForAction(TextOf(record->exchange), TextOf(record->exchangeOrderNo),
                                              KeyOf(record->frontNo, record->sessionNo, record->orderRef));
  const std::string secondCode = m_context.TranslateExchangeCode(record->exchange, kIdToSecondCode);
  // ReadOrderRow sets installId to 1 for a combination and 0 for a single order, so this field
  // tells the two apart here. Changing its use there would send cancellations to the wrong
  // function.
  const bool isCombination = order.installId == 1;

  RequestText text = request.Begin(isCombination ? kCombOrderAction : kOrderAction);
  text.Account(record->broker, record->investor);
  if (isCombination) {
    text.Add(secondCode).Add(order.businessUnit).Add(order.localOrderNo).Add("2");
  } else {
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
    // A caller may leave the instrument blank when the order is identified in another way; the
    // cached order then supplies it.
    text.Add(IsBlankString(TextOf(record->instrument)) ? order.instrument : record->instrument).Empty(4);
    text.Add(record->limitPrice).Add(order.localOrderNo).Add(record->volumeChange).Empty();
    text.Add(secondCode).Add(order.businessUnit);
  }
  return request.Queue(kTradeRoad, text);
}

int CThostFtdcTraderApi_impl::ReqExecOrderInsert(const ExecOrderInsertRecord* record, int requestId) {
  CInterfaceLog::ReqExecOrderInsert_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  // Kinds other than '1' and '2' are refused here, so the choice of function below needs to test
  // only for '1': whatever remains is '2', the abandonment.
  if (record->actionType != '1' && record->actionType != '2') return request.Refuse(kUnknownExerciseKind);

  const Venue venue(m_context, record->instrument, record->hedgeFlag);
  RequestText text = request.Begin(record->actionType == '1' ? kExecOrderInsert : kExecOrderAbandon);
  text.Account(record->broker, record->investor).Add(venue.exchange).Add(record->instrument);
  text.Add(record->actionType).Add(m_context.HedgeFlagToServer(record->hedgeFlag)).Add(record->volume);
  text.Add(venue.tradingCode).Add(venue.secondCode);
  AddOrderOrigin(text, m_context, record->requestId, {record->execOrderRef});
  text.Empty(2).Add("1").Empty().Add(ConvertCode(record->positionDirection, kPositionDirectionToServer));
  text.Add(ConvertCode(record->reserveFlag, kExecFlagToServer)).Add(record->closeFlag);
  return request.Queue(kTradeRoad, text);
}

int CThostFtdcTraderApi_impl::ReqExecOrderAction(const ExecOrderActionRecord* record, int requestId) {
  CInterfaceLog::ReqExecOrderAction_log(record, requestId);
  // There is no check of its own between admission and message, so the common steps are left to
  // Submit and only the fields are filled in here.
  return Submit<kTradeRoad>(m_context, __func__, kExecOrderAction, record, requestId, [&](RequestText& text) {
    const ExecOrderRecord order =
        m_context.GetExecOrderCache().FindForAction(TextOf(record->exchange), TextOf(record->exchangeOrderNo),
                                                    KeyOf(record->frontNo, record->sessionNo, record->execOrderRef));
    const std::string exchange = m_context.TranslateExchangeCode(record->exchange, kIdToServerCode);
    text.Account(record->broker, record->investor).Add(exchange).Add(order.localOrderNo);
    // The second code is reached in two steps: the line above turns the exchange id into the
    // server code, and this table takes that server code as its input. Passing record->exchange
    // here would look up an id in a table of server codes.
    text.Add(m_context.TranslateExchangeCode(exchange, kServerCodeToSecondCode));
    text.Add(order.businessUnit).Add(record->sessionNo);
  });
}

int CThostFtdcTraderApi_impl::ReqForQuoteInsert(const ForQuoteInsertRecord* record, int requestId) {
  CInterfaceLog::ReqForQuoteInsert_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  if (!IsNewReference(m_context, record->forQuoteRef)) {
    return AnswerReferenceTooSmall(m_context, m_client, &CThostFtdcTraderSpi::OnRspForQuoteInsert, record, requestId);
  }

  const Venue venue(m_context, record->instrument);
  RequestText text = request.Begin(kForQuoteInsert);
  // The broker is taken from the login, not from the record, as in the other quote requests;
  // orders and exercise orders use the record's broker.
  text.Account(text.Login().broker, record->investor);
  text.Add(venue.exchange).Add(record->instrument).Add(venue.tradingCode).Add(venue.secondCode);
  AddOrderOrigin(text, m_context, requestId, {record->forQuoteRef});
  text.Empty().Add(m_context.GetSessionID()).Empty();
  return request.Queue(kTradeRoad, text);
}

int CThostFtdcTraderApi_impl::ReqQuoteInsert(const QuoteInsertRecord* record, int requestId) {
  CInterfaceLog::ReqQuoteInsert_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  // A quote carries three references, and one that is not new is enough to refuse the whole quote
  // before a message is begun.
  if (!IsNewReference(m_context, record->quoteRef) || !IsNewReference(m_context, record->orderRefA) ||
      !IsNewReference(m_context, record->orderRefB)) {
    return AnswerReferenceTooSmall(m_context, m_client, &CThostFtdcTraderSpi::OnRspQuoteInsert, record, requestId);
  }

  const Venue venue(m_context, record->instrument);
  RequestText text = request.Begin(kQuoteInsert);
  text.Account(text.Login().broker, record->investor);
  text.Add(venue.exchange).Add(venue.secondCode).Add(venue.tradingCode).Add(record->instrument);
  text.Add(m_context.HedgeFlagToServer(record->hedgeFlagB));
  // The B side goes out whole before the A side, each as offset, price and volume. Swapping the
  // two lines would exchange the sides of the quote.
  text.Add(ConvertCode(record->offsetFlagB, kOffsetToServer)).Add(record->priceB).Add(record->volumeB);
  text.Add(ConvertCode(record->offsetFlagA, kOffsetToServer)).Add(record->priceA).Add(record->volumeA).Empty(3);
  AddOrderOrigin(text, m_context, requestId, {record->quoteRef, record->orderRefA, record->orderRefB});
  return request.Queue(kTradeRoad, text);
}

int CThostFtdcTraderApi_impl::ReqQuoteAction(const QuoteActionRecord* record, int requestId) {
  CInterfaceLog::ReqQuoteAction_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  // This reference is a number and is compared directly. It must be greater than the highest one
  // so far: if that is 7, then 7 is refused and 8 passes.
  if (record->actionRef <= m_context.UpdateMaxOrderRef()) {
    return AnswerReferenceTooSmall(m_context, m_client, &CThostFtdcTraderSpi::OnRspQuoteAction, record, requestId);
  }

  const QuoteRecord quote =
      m_context.GetQuoteCache().FindForAction(TextOf(record->exchange), TextOf(record->exchangeQuoteNo),
                                              KeyOf(record->frontNo, record->sessionNo, record->quoteRef));
  RequestText text = request.Begin(kQuoteAction);
  text.Account(text.Login().broker, record->investor);
  text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
  text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToSecondCode));
  // The quote number goes out as the caller gave it; only the business unit is taken from the
  // cached quote.
  text.Add(record->exchangeQuoteNo).Add(quote.businessUnit);
  return request.Queue(kTradeRoad, text);
}

}  // namespace QuendrixAPI
