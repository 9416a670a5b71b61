// Two-sided quotes. Every record carries the whole quote, so a change is read like a new one.
#include "answers/OnRspPushThread.h"
#include "answers/PrivatePush.h"
#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

using namespace quote_field;

constexpr int kIdentityParts = 5;

// Takes the whole identity either from the five parts or from other fields, without mixing them.
// "3#8#21#22#23" gives front 3, session 8, quote reference 21, ask 22 and bid 23. Otherwise the
// front number is made up from the exchange, and the exchange's quote number serves as the
// reference.
void FillQuoteIdentity(QuoteRecord& quote, const CSList& row, const CContext& session) {
  const CSList parts(row.Text(kIdentity), '#');
  const bool isOurs = parts.GetCount() == kIdentityParts;
  quote.frontNo = isOurs ? parts.Int(0) : MadeUpFrontNo(row.Text(kExchange));
  // Reads the business unit from the record, not the row, so the caller must have filled it
  // before.
  quote.sessionNo = isOurs ? parts.Int(1) : session.GetStringId(quote.businessUnit);
  SafeStrCopy(quote.quoteRef, isOurs ? parts.Text(2) : row.Text(kQuoteSysNo));
  SafeStrCopy(quote.askOrderRef, isOurs ? parts.Text(3) : row.Text(kAskLocalNo));
  SafeStrCopy(quote.bidOrderRef, isOurs ? parts.Text(4) : row.Text(kBidLocalNo));
}

QuoteRecord ReadQuote(const CSList& row, const CContext& session) {
  QuoteRecord quote{};
  SafeStrCopy(quote.broker, session.GetLoginInfo().broker);
  SafeStrCopy(quote.investor, row.Text(push_field::kInvestor));
  SafeStrCopy(quote.user, row.Text(push_field::kInvestor));
  SafeStrCopy(quote.instrument, row.Text(kInstrument));
  quote.askPrice = row.Double(kAskPrice);
  quote.bidPrice = row.Double(kBidPrice);
  quote.askVolume = row.Int(kAskVolume);
  quote.bidVolume = row.Int(kBidVolume);
  quote.requestId = row.Int(kRequestId);
  SafeStrCopy(quote.businessUnit, row.Text(kBusinessUnit));
  quote.askOffsetFlag = ConvertCode(row.Code(kAskOffset), kOffsetToApi);
  quote.bidOffsetFlag = ConvertCode(row.Code(kBidOffset), kOffsetToApi);
  quote.bidHedgeFlag = '1';
  // The quote takes the local number of its bid side as its own.
  SafeStrCopy(quote.localQuoteNo, row.Text(kBidLocalNo));
  SafeStrCopy(quote.exchange, session.TranslateExchangeCode(row.Text(kExchange), kServerCodeToId));
  SafeStrCopy(quote.traderId, row.Text(kTraderId));
  quote.submitStatus = '3';
  SafeStrCopy(quote.tradingDay, session.GetTradingDay());
  SafeStrCopy(quote.quoteSysNo, row.Text(kQuoteSysNo));
  SafeStrCopy(quote.insertDate, row.Text(kInsertDate));
  SafeStrCopy(quote.insertTime, row.Text(kInsertTime));
  SafeStrCopy(quote.cancelTime, row.Text(kCancelTime));
  quote.quoteStatus = ConvertCode(row.Code(kStatus), kOrderStatusToApi);
  // Must follow the copy of the business unit, from which the session number of a foreign quote is
  // derived.
  FillQuoteIdentity(quote, row, session);
  return quote;
}

}  // namespace

void COnRspPushThread::HandlePush16014(const Answer& push) {
  QuoteRecord quote = ReadQuote(push.row, push.context);
  // Caching comes before the callback, so the cache is up to date when the client hears of the
  // change. A snapshot skips the cache but still goes through DeliverPrivate.
  CacheUnlessSnapshot(push, push.context.GetQuoteCache(), quote);
  // DeliverPrivate writes the stream number into the quote before it runs the callback. The lambda
  // captures by reference and so sends that number; a capture by value would send the old one.
  DeliverPrivate(push, quote.notifySequence,
                 [&] { push.client.Notify(&CThostFtdcTraderSpi::OnRtnQuote, kNoLog, quote); });
}

}  // namespace QuendrixAPI
