// The answers to the queries about orders, trades, exercise orders and quotes. None of them changes a cache.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"
#include "trader/OrderRows.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

constexpr char kOffsetClose = '1';
constexpr char kOffsetOtherClose = '3';
// The parts are front number, session number, quote reference, ask order reference and bid order
// reference, joined by '#'.
constexpr int kQuoteIdentityParts = 5;
constexpr std::size_t kMaxQuoteNoLength = 12;

// ReadOrderRow returns a whole record, so the two conditions and the minimum volume must be set
// after it and replace whatever it left there.
OrderRecord ReadOrder(const CSList& row, const CContext& session) {
  OrderRecord order = ReadOrderRow(row, session);
  order.timeCondition = ConvertCode(row.Code(39), kTimeConditionToApi);
  // Field 39 decides both conditions: code '1' gives volume condition '3', and any other code
  // gives '1'.
  order.volumeCondition = row.Code(39) == '1' ? '3' : '1';
  order.minVolume = row.Int(55);
  return order;
}

// What a trade of today and one of an earlier day have in the same fields.
TradeRecord BeginTrade(const CSList& row, const CContext& session) {
  // The record has to start empty: ReadEarlierTrade sets no order reference, so that field reaches
  // the client blank.
  TradeRecord trade{};
  CopyLoginAccount(trade, session);
  SafeStrCopy(trade.instrument, row.Text(6));
  // The server's exchange code becomes the client's id here. ReadTrade searches the order cache
  // under this translated value, so it must be filled before this function returns.
  SafeStrCopy(trade.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  trade.direction = ConvertCode(row.Code(8), kDirectionToApi);
  trade.tradingRole = '2';
  SafeStrCopy(trade.exchangeInstrument, session.LookupInstrument(row.Text(6), kExchangeInstrumentOfInstrument));
  trade.offsetFlag = ConvertCode(row.Code(10), kOffsetToApi);
  trade.hedgeFlag = session.HedgeFlagToApi(row.Code(12));
  trade.price = row.Double(15);
  trade.volume = row.Int(14);
  // Derived from the direction converted above, not from a field of its own: direction '0' gives
  // '1', anything else gives '2'.
  trade.priceSource = trade.direction == '0' ? '1' : '2';
  SafeStrCopy(trade.localOrderNo, row.Text(5));
  SafeStrCopy(trade.tradingDay, session.GetTradingDay());
  trade.tradeSource = '0';
  return trade;
}

// Reads a trade of the current day. The client's order reference is not taken from the row but
// from the cached order with the same exchange and exchange order number.
TradeRecord ReadTrade(const CSList& row, const CContext& session) {
  TradeRecord trade = BeginTrade(row, session);
  const OrderRecord order = session.GetOrderCache().FindBySysID(trade.exchange, row.Text(18));
  // An order that is not found does not hold the trade back: the client still gets it, with a
  // blank order reference, and this log line tells why.
  if (IsBlankString(order.orderRef)) WriteLogAt("查成交报单失败");

  SafeStrCopy(trade.orderRef, order.orderRef);
  SafeStrCopy(trade.tradeNo, row.Text(25));
  SafeStrCopy(trade.exchangeOrderNo, row.Text(18));
  SafeStrCopy(trade.clientId, row.Text(17));
  SafeStrCopy(trade.tradeDate, session.GetTradingDay());
  SafeStrCopy(trade.tradeTime, row.Text(21));
  const bool isCombination = order.installId != 0;
  // The row's own mark wins: a non-zero field 26 gives '1' even if the order has an install id.
  // With 0 in field 26, an order with install id 7 gives '4' and one with install id 0 gives '0'.
  trade.tradeType = row.Int(26) != 0 ? '1' : isCombination ? '4' : '0';
  trade.settlementId = row.Int(24);
  return trade;
}

// This row has its later fields in other places than today's: the trade number is in 27 instead of
// 25, the exchange order number in 17 instead of 18. The order cache is not asked, so trade type
// '4' cannot occur here. The trade date comes from the row, while BeginTrade has set the trading
// day from the session.
TradeRecord ReadEarlierTrade(const CSList& row, const CContext& session) {
  TradeRecord trade = BeginTrade(row, session);
  SafeStrCopy(trade.tradeNo, row.Text(27));
  SafeStrCopy(trade.exchangeOrderNo, row.Text(17));
  SafeStrCopy(trade.clientId, row.Text(16));
  SafeStrCopy(trade.tradeDate, row.Text(19));
  SafeStrCopy(trade.tradeTime, row.Text(23));
  trade.tradeType = row.Int(28) != 0 ? '1' : '0';
  trade.settlementId = row.Int(26);
  return trade;
}

// The close flag is passed on as the server wrote it, whereas the position direction and the
// reserve flag go through code tables.
ExecOrderRecord ReadExecOrder(const CSList& row, const CContext& session) {
  ExecOrderRecord order = ReadExecOrderRow(row, session);
  order.positionDirection = ConvertCode(row.Code(35), kPositionDirectionToApi);
  order.reserveFlag = ConvertCode(row.Code(36), kExecFlagToApi);
  order.closeFlag = row.Code(37);
  SafeStrCopy(order.statusText, row.Text(7));
  return order;
}

// A quote placed through this library also names the orders of its two sides.
ReferenceKey ReadQuoteIdentity(const CSList& row, const CContext& session) {
  // For example "1#77#12#13#14" gives front 1, session 77, quote reference 12, ask order reference
  // 13 and bid order reference 14.
  const CSList parts(row.Text(28), '#');
  if (parts.GetCount() == kQuoteIdentityParts) {
    return {parts.Int(0), parts.Int(1), parts.GetAt(2), parts.GetAt(3), parts.GetAt(4)};
  }
  // With any other number of parts the field is read like an order's identity. The quote's number
  // stands in for the local order number, and the settlement id is given as 0.
  return ReadOrderIdentity({row.Text(28), row.Text(5), row.Text(4), row.Text(6), 0}, session);
}

QuoteRecord ReadQuote(const CSList& row, const CContext& session) {
  QuoteRecord quote{};
  SafeStrCopy(quote.broker, session.GetLoginInfo().broker);
  SafeStrCopy(quote.investor, row.Text(3));
  SafeStrCopy(quote.instrument, row.Text(10));
  quote.askPrice = row.Double(18);
  quote.bidPrice = row.Double(15);
  quote.askVolume = row.Int(19);
  quote.bidVolume = row.Int(16);
  SafeStrCopy(quote.businessUnit, row.Text(6));
  quote.askOffsetFlag = ConvertCode(row.Code(17), kOffsetToApi);
  quote.bidOffsetFlag = ConvertCode(row.Code(14), kOffsetToApi);
  quote.bidHedgeFlag = '1';
  SafeStrCopy(quote.exchange, session.TranslateExchangeCode(row.Text(5), kServerCodeToId));
  // Cuts a longer number to its first 12 characters; a shorter or empty one stays as it is.
  // ReadQuoteIdentity gets the uncut field.
  SafeStrCopy(quote.quoteSysNo, row.Text(4).substr(0, kMaxQuoteNoLength));
  SafeStrCopy(quote.insertDate, row.Text(42));
  SafeStrCopy(quote.insertTime, row.Text(23));
  SafeStrCopy(quote.cancelTime, row.Text(24));
  quote.quoteStatus = ConvertCode(row.Code(7), kOrderStatusToApi);

  const ReferenceKey identity = ReadQuoteIdentity(row, session);
  quote.frontNo = identity.frontNo;
  quote.sessionNo = identity.sessionNo;
  SafeStrCopy(quote.quoteRef, identity.reference);
  SafeStrCopy(quote.askOrderRef, identity.askOrderRef);
  SafeStrCopy(quote.bidOrderRef, identity.bidOrderRef);
  return quote;
}

// A reader is handed just the row and the session, so the message's record has to come in through
// the capture. The capture is a reference: the reader must not outlive the answer, and the handler
// uses it up within its own call.
auto MaxOpenVolumeReader(const Answer& answer) {
  return [&answer](const CSList& row, const CContext&) {
    auto limit = answer.message.RecordAs<QueryMaxOrderVolumeRecord>();
    limit.maxVolume = row.Int(4);
    return limit;
  };
}

auto MaxCloseVolumeReader(const Answer& answer) {
  return [&answer](const CSList& row, const CContext&) {
    auto limit = answer.message.RecordAs<QueryMaxOrderVolumeRecord>();
    // The offset flag in the message's record picks the field: '1' takes field 6 and '3' takes
    // field 7. With any other flag the record keeps the volume it came with.
    if (limit.offsetFlag == kOffsetClose) limit.maxVolume = row.Int(6);
    if (limit.offsetFlag == kOffsetOtherClose) limit.maxVolume = row.Int(7);
    return limit;
  };
}

// Unlike the two readers above, this one starts from an empty record, so the client gets the
// volume and nothing that identifies the query.
QueryMaxOrderVolumeRecord ReadMaxCombOpenVolume(const CSList& row, const CContext&) {
  QueryMaxOrderVolumeRecord limit{};
  limit.maxVolume = row.Int(7);
  return limit;
}

QueryMaxOrderVolumeRecord ReadMaxCombCloseVolume(const CSList& row, const CContext&) {
  QueryMaxOrderVolumeRecord limit{};
  SafeStrCopy(limit.investor, row.Text(4));
  limit.maxVolume = row.Int(8);
  return limit;
}

}  // namespace

void COnRspQueryThread::HandleRspQryOrder_6145(const Answer& answer) {
  DeliverRow(answer, ReadOrder, &TraderSpi::OnRspQryOrder, CInterfaceLog::OnRspQryOrder_log);
}

void COnRspQueryThread::HandleRspQryTrade_6013(const Answer& answer) {
  DeliverRow(answer, ReadTrade, &TraderSpi::OnRspQryTrade, CInterfaceLog::OnRspQryTrade_log);
}

// Uses the same callback and log as the trades of today, so the client sees no difference in kind
// between the two answers.
void COnRspQueryThread::HandleRspQryTrade_6053(const Answer& answer) {
  DeliverRow(answer, ReadEarlierTrade, &TraderSpi::OnRspQryTrade, CInterfaceLog::OnRspQryTrade_log);
}

void COnRspQueryThread::HandleRspQryExecOrder(const Answer& answer) {
  DeliverRow(answer, ReadExecOrder, &TraderSpi::OnRspQryExecOrder, CInterfaceLog::OnRspQryExecOrder_log);
}

void COnRspQueryThread::HandleRspQryQuote(const Answer& answer) {
  DeliverRow(answer, ReadQuote, &TraderSpi::OnRspQryQuote, CInterfaceLog::OnRspQryQuote_log);
}

void COnRspQueryThread::HandleRspQueryMaxOrderVolume_6044(const Answer& answer) {
  DeliverAnswer(answer, MaxOpenVolumeReader(answer), &TraderSpi::OnRspQueryMaxOrderVolume,
                CInterfaceLog::OnRspQueryMaxOrderVolume_log);
}

void COnRspQueryThread::HandleRspQueryMaxOrderVolume_6068(const Answer& answer) {
  DeliverRow(answer, MaxCloseVolumeReader(answer), &TraderSpi::OnRspQueryMaxOrderVolume,
             CInterfaceLog::OnRspQueryMaxOrderVolume_log);
}

// DeliverIfFilled looks for any non-blank field after the row count. If there is one, the row goes
// to DeliverAnswer as data, otherwise to DeliverRow.
void COnRspQueryThread::HandleRspQueryMaxOrderVolume_61081(const Answer& answer) {
  DeliverIfFilled(answer, ReadMaxCombOpenVolume, &TraderSpi::OnRspQueryMaxOrderVolume,
                  CInterfaceLog::OnRspQueryMaxOrderVolume_log);
}

void COnRspQueryThread::HandleRspQueryMaxOrderVolume_61082(const Answer& answer) {
  DeliverIfFilled(answer, ReadMaxCombCloseVolume, &TraderSpi::OnRspQueryMaxOrderVolume,
                  CInterfaceLog::OnRspQueryMaxOrderVolume_log);
}

}  // namespace QuendrixAPI
