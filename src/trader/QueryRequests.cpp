// The queries of the trader interface.
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"
#include "trader/ClientRequest.h"
#include "trader/RequestFields.h"
#include "trader/TraderApi.h"
#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

// ReqQueryMaxOrderVolume compares the client's offset flag with this one value, and whatever else
// the flag holds counts as closing.
constexpr char kOffsetOpen = '0';
// A tradingDay of six characters holds a year and a month without a day. ReqQrySettlementInfo
// tells a monthly statement from a daily one by this length alone.
constexpr std::size_t kMonthLength = 6;

}  // namespace

// Picks one of four function keys, by opening or closing and by combination or single instrument.
// The key depends on the record, so this method goes through Admit, Begin and Queue itself instead
// of using Submit, which is given one fixed key.
int CThostFtdcTraderApi_impl::ReqQueryMaxOrderVolume(const QueryMaxOrderVolumeRecord* record, int requestId) {
  CInterfaceLog::ReqQueryMaxOrderVolume_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  // A non-zero result goes straight back to the caller and nothing is queued. The fields that
  // choose the key are read only after this step.
  if (const int refusal = request.Admit(record)) return refusal;

  // The test is for opening alone, so each kind of closing flag ends up at the same closing
  // function.
  const bool opens = record->offsetFlag == kOffsetOpen;
  const char direction = ConvertCode(record->direction, kDirectionToServer);
  const char hedge = m_context.HedgeFlagToServer(record->hedgeFlag);

  // A combination has to be taken apart before it can be asked about, because its request carries
  // the type and the two legs as fields of their own. This branch returns by itself, so the code
  // below it deals with single instruments only.
  if (CombinationName::IsCombination(record->instrument)) {
    const CombinationName name(record->instrument);
    // The venue is looked up by the name that the combination is listed under, not by the text the
    // client passed.
    const Venue venue(m_context, name.listedAs, record->hedgeFlag);
    RequestText text = request.Begin(opens ? kQryMaxCombOpenVolume : kQryMaxCombCloseVolume);
    text.Account(record->broker, record->investor).Add(venue.tradingCode).Add(venue.exchange).Add(venue.secondCode);
    // The fields are told apart by their place, so Empty(2) holds two places open before the
    // closing value. Leaving it out would move that value forward by two.
    text.Add(name.type).Add(direction).Add(hedge).Add(name.firstLeg).Add(name.secondLeg).Empty(2).Add("0");
    return request.Queue(kQueryRoad, text);
  }

  const Venue venue(m_context, record->instrument, record->hedgeFlag);
  RequestText text = request.Begin(opens ? kQryMaxOpenVolume : kQryMaxCloseVolume);
  text.Account(record->broker, record->investor).Add(record->instrument).Add(venue.exchange);
  // The two functions share their first fields and then differ in order. Opening has a gap,
  // direction, hedge flag and trading code, while closing has direction, hedge flag and two gaps.
  // Both add four fields, so a change to one branch should not be copied blindly to the other.
  if (opens) {
    text.Empty().Add(direction).Add(hedge).Add(venue.tradingCode);
  } else {
    text.Add(direction).Add(hedge).Empty(2);
  }
  return request.Queue(kQueryRoad, text);
}

// Submit gets the fixed key and a lambda that fills in the fields after the request has been
// begun. The lambda captures by reference, so it may only run while this method is still active.
// The other queries built on Submit follow the same pattern.
int CThostFtdcTraderApi_impl::ReqQryOrder(const QryOrderRecord* record, int requestId) {
  CInterfaceLog::ReqQryOrder_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryOrder, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor).Add(record->exchangeOrderNo);
    // The client's exchange identifier is not what goes out: the table kIdToServerCode turns it
    // into the server's code first.
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Empty();
  });
}

// Chooses between two functions by the start of the wanted period, and therefore begins the
// request itself instead of calling Submit.
int CThostFtdcTraderApi_impl::ReqQryTrade(const QryTradeRecord* record, int requestId) {
  CInterfaceLog::ReqQryTrade_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;

  const std::string_view start = TextOf(record->timeStart);
  // A blank start counts as today. Otherwise the text has to equal the trading day exactly, and
  // the end of the period plays no part in the choice.
  const bool isToday = IsBlankString(start) || start == m_context.GetTradingDay();
  // Both functions take the same fields in the same order, so only the key differs and the rest is
  // filled in without a branch.
  RequestText text = request.Begin(isToday ? kQryTrade : kQryEarlierTrade);
  text.Account(record->broker, record->investor).Add(record->timeStart).Add(record->timeEnd).Empty(3);
  text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode))
      .Add(record->instrument)
      .Empty(3)
      .Add("a");
  return request.Queue(kQueryRoad, text);
}

int CThostFtdcTraderApi_impl::ReqQryInvestorPosition(const QryInvestorPositionRecord* record, int requestId) {
  CInterfaceLog::ReqQryInvestorPosition_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryInvestorPosition, record, requestId, [&](RequestText& text) {
    // The instrument stands sixth after the account, behind five open places. The count given to
    // Empty is therefore part of the layout.
    text.Account(record->broker, record->investor).Empty(5).Add(record->instrument).Empty().Add("1").Add("a");
  });
}

int CThostFtdcTraderApi_impl::ReqQryTradingAccount(const QryTradingAccountRecord* record, int requestId) {
  CInterfaceLog::ReqQryTradingAccount_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryTradingAccount, record, requestId, [&](RequestText& text) {
    // The currency is a text, not a single character, so it goes through ConvertCodeText where the
    // flags elsewhere use ConvertCode.
    text.Account(record->broker, record->investor).Add(ConvertCodeText(TextOf(record->currency), kCurrencyToServer));
  });
}

int CThostFtdcTraderApi_impl::ReqQryInvestor(const QryInvestorRecord* record, int requestId) {
  CInterfaceLog::ReqQryInvestor_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryInvestor, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, record->investor); });
}

int CThostFtdcTraderApi_impl::ReqQryTradingCode(const QryTradingCodeRecord* record, int requestId) {
  CInterfaceLog::ReqQryTradingCode_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryTradingCode, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
  });
}

// In the query thread this key leads to HandleQueryWithFallback, as do those of the commission
// rate, the trading account and the two position detail queries.
int CThostFtdcTraderApi_impl::ReqQryInstrumentMarginRate(const QryInstrumentMarginRateRecord* record, int requestId) {
  CInterfaceLog::ReqQryInstrumentMarginRate_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryInstrumentMarginRate, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    // AddRateSubject turns the instrument into the fields that the rate functions expect and
    // returns the text, so that the last field can be chained on. The three rate queries for an
    // instrument share it and must keep it right after the account.
    AddRateSubject(text, m_context, record->instrument).Add("a");
  });
}

int CThostFtdcTraderApi_impl::ReqQryInstrumentCommissionRate(const QryInstrumentCommissionRateRecord* record,
                                                             int requestId) {
  CInterfaceLog::ReqQryInstrumentCommissionRate_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryInstrumentCommissionRate, record, requestId,
                            [&](RequestText& text) {
                              // The user is taken from the login, while the margin rate query
                              // above takes the investor from the record. Only the broker and the
                              // instrument of the record shape this request.
                              text.Account(record->broker, text.Login().user);
                              AddRateSubject(text, m_context, record->instrument).Add("a");
                            });
}

int CThostFtdcTraderApi_impl::ReqQryOptionInstrCommRate(const QryOptionInstrCommRateRecord* record, int requestId) {
  CInterfaceLog::ReqQryOptionInstrCommRate_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryOptionInstrCommRate, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    // The closing field is "1" here, where the margin and commission queries put "a". The three
    // lambdas look alike but are not interchangeable.
    AddRateSubject(text, m_context, record->instrument).Add("1");
  });
}

int CThostFtdcTraderApi_impl::ReqQryExchangeMarginRate(const QryExchangeMarginRateRecord* record, int requestId) {
  return Submit<kQueryRoad>(m_context, __func__, kQryExchangeMarginRate, record, requestId, [&](RequestText& text) {
    // The record supplies just an instrument. Its exchange and second code come from the venue,
    // which is looked up without a hedge flag here.
    const Venue venue(m_context, record->instrument);
    // LoginAccount takes the place of the account built from the record, so this query is asked in
    // the name of the logged-in user. The day is the context's trading day and cannot be chosen by
    // the client.
    text.LoginAccount().Add(m_context.GetTradingDay()).Add(venue.exchange).Add(venue.secondCode);
    text.Empty(2).Add("2").Add("a").Add(record->instrument);
  });
}

int CThostFtdcTraderApi_impl::ReqQryExchange(const QryExchangeRecord* record, int requestId) {
  CInterfaceLog::ReqQryExchange_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryExchange, record, requestId, [&](RequestText& text) {
    // The exchange is the one thing taken from the record; the account is that of the login.
    text.LoginAccount().Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode));
  });
}

int CThostFtdcTraderApi_impl::ReqQryProduct(const QryProductRecord* record, int requestId) {
  CInterfaceLog::ReqQryProduct_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryProduct, record, requestId, [&](RequestText& text) {
    // The product class is a client code and has to pass through its own table, whereas the
    // product itself is sent as it stands.
    text.LoginAccount().Empty().Add("a").Add(ConvertCode(record->productClass, kProductClassToServer));
    text.Empty().Add(record->product);
  });
}

int CThostFtdcTraderApi_impl::ReqQryInstrument(const QryInstrumentRecord* record, int requestId) {
  CInterfaceLog::ReqQryInstrument_log(record, requestId);
  // No request text is built for this query. In CQueryThread its key leads to HandleLocalQuery,
  // which hands the message to the queue of answers instead of sending it to the server.
  return SubmitLocalQuery(m_context, __func__, kQryInstrument, record, requestId);
}

// A blank instrument asks for the market data of all instruments, which is a different function
// with a shorter request.
int CThostFtdcTraderApi_impl::ReqQryDepthMarketData(const QryDepthMarketDataRecord* record, int requestId) {
  CInterfaceLog::ReqQryDepthMarketData_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (const int refusal = request.Admit(record)) return refusal;

  const bool wantsAll = IsBlankString(TextOf(record->instrument));
  // The choice also decides how the answer is treated: the key for all instruments has a handler
  // of its own in CQueryThread, which tests each row against the known instruments.
  RequestText text = request.Begin(wantsAll ? kQryAllDepthMarketData : kQryDepthMarketData);
  text.LoginAccount();
  // The request for everything ends after the account. For one instrument the exchange is looked
  // up from the instrument, not read from the record.
  if (!wantsAll) {
    text.Add(m_context.LookupInstrument(record->instrument, kExchangeOfExchangeInstrument))
        .Add(record->instrument)
        .Add("1");
  }
  return request.Queue(kQueryRoad, text);
}

int CThostFtdcTraderApi_impl::ReqQrySettlementInfo(const QrySettlementInfoRecord* record, int requestId) {
  CInterfaceLog::ReqQrySettlementInfo_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQrySettlementInfo, record, requestId, [&](RequestText& text) {
    // Six characters give '2', and every other length gives '1', so a full day of eight characters
    // and an empty text are both sent as '1'. The text itself is passed on unchanged in either
    // case.
    const bool isMonth = TextOf(record->tradingDay).size() == kMonthLength;
    text.Account(record->broker, record->investor).Add(isMonth ? '2' : '1').Add(record->tradingDay);
  });
}

int CThostFtdcTraderApi_impl::ReqQryInvestorPositionDetail(const QryInvestorPositionDetailRecord* record,
                                                           int requestId) {
  CInterfaceLog::ReqQryInvestorPositionDetail_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryInvestorPositionDetail, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor).Add(record->instrument);
  });
}

int CThostFtdcTraderApi_impl::ReqQryNotice(const QryNoticeRecord* record, int requestId) {
  CInterfaceLog::ReqQryNotice_log(record, requestId);
  // The notice is asked for in the name of the logged-in user; the record contributes the broker
  // alone.
  return Submit<kQueryRoad>(m_context, __func__, kQryNotice, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, text.Login().user); });
}

int CThostFtdcTraderApi_impl::ReqQrySettlementInfoConfirm(const QrySettlementInfoConfirmRecord* record, int requestId) {
  CInterfaceLog::ReqQrySettlementInfoConfirm_log(record, requestId);
  // Answered without a request to the server, along the same path as ReqQryInstrument.
  return SubmitLocalQuery(m_context, __func__, kQrySettlementInfoConfirm, record, requestId);
}

int CThostFtdcTraderApi_impl::ReqQryInvestorPositionCombineDetail(const QryInvestorPositionCombineDetailRecord* record,
                                                                  int requestId) {
  CInterfaceLog::ReqQryInvestorPositionCombineDetail_log(record, requestId);
  return Submit<kQueryRoad>(
      m_context, __func__, kQryInvestorPositionCombineDetail, record, requestId,
      [&](RequestText& text) { text.Account(record->broker, record->investor).Add(record->instrument); });
}

int CThostFtdcTraderApi_impl::ReqQryCFMMCTradingAccountKey(const QryCFMMCTradingAccountKeyRecord* record,
                                                           int requestId) {
  CInterfaceLog::ReqQryCFMMCTradingAccountKey_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryCFMMCTradingAccountKey, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, record->investor); });
}

int CThostFtdcTraderApi_impl::ReqQryEWarrantOffset(const QryEWarrantOffsetRecord* record, int requestId) {
  CInterfaceLog::ReqQryEWarrantOffset_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryEWarrantOffset, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Add(record->instrument);
  });
}

int CThostFtdcTraderApi_impl::ReqQryExecOrder(const QryExecOrderRecord* record, int requestId) {
  CInterfaceLog::ReqQryExecOrder_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryExecOrder, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    // AddExchangeCodes fills in the exchange here, in place of the single translated code that
    // ReqQryQuote adds. The four open places after the instrument belong to the layout.
    AddExchangeCodes(text, m_context, record->exchange).Add(record->instrument).Empty(4);
  });
}

int CThostFtdcTraderApi_impl::ReqQryQuote(const QryQuoteRecord* record, int requestId) {
  CInterfaceLog::ReqQryQuote_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryQuote, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor);
    // The two open places separate the instrument from the exchange's quote number and the period,
    // which follow in a statement of their own but continue the same row of fields.
    text.Add(m_context.TranslateExchangeCode(record->exchange, kIdToServerCode)).Add(record->instrument).Empty(2);
    text.Add(record->exchangeQuoteNo).Add(record->timeStart).Add(record->timeEnd);
  });
}

int CThostFtdcTraderApi_impl::ReqQryTransferSerial(const QryTransferSerialRecord* record, int requestId) {
  CInterfaceLog::ReqQryTransferSerial_log(record, requestId);
  // The second half of the account is the record's account field, not an investor as in most of
  // the queries above.
  return Submit<kQueryRoad>(m_context, __func__, kQryTransferSerial, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, record->account); });
}

int CThostFtdcTraderApi_impl::ReqQryAccountregister(const QryAccountregisterRecord* record, int requestId) {
  CInterfaceLog::ReqQryAccountregister_log(record, requestId);
  // Like the contract bank query below, this one names the logged-in user and takes only the
  // broker from the record.
  return Submit<kQueryRoad>(m_context, __func__, kQryAccountregister, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, text.Login().user); });
}

int CThostFtdcTraderApi_impl::ReqQryContractBank(const QryContractBankRecord* record, int requestId) {
  CInterfaceLog::ReqQryContractBank_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryContractBank, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, text.Login().user); });
}

int CThostFtdcTraderApi_impl::ReqQryTradingNotice(const QryTradingNoticeRecord* record, int requestId) {
  CInterfaceLog::ReqQryTradingNotice_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryTradingNotice, record, requestId, [&](RequestText& text) {
    const std::string_view today = m_context.GetTradingDay();
    // The same day goes into both of the last fields, so the client cannot ask for another day
    // here.
    text.Account(record->broker, record->investor).Add("1").Empty().Add(today).Add(today);
  });
}

int CThostFtdcTraderApi_impl::ReqQryBrokerTradingParams(const QryBrokerTradingParamsRecord* record, int requestId) {
  CInterfaceLog::ReqQryBrokerTradingParams_log(record, requestId);
  return Submit<kQueryRoad>(m_context, __func__, kQryBrokerTradingParams, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->investor).Add("2").Empty().Add("ACCFRZ");
  });
}

int CThostFtdcTraderApi_impl::ReqQryBrokerTradingAlgos(const QryBrokerTradingAlgosRecord* record, int requestId) {
  CInterfaceLog::ReqQryBrokerTradingAlgos_log(record, requestId);
  // A local query as well: the key is listed with HandleLocalQuery in CQueryThread, so a new field
  // in the record would not reach the server through this call.
  return SubmitLocalQuery(m_context, __func__, kQryBrokerTradingAlgos, record, requestId);
}

}  // namespace QuendrixAPI
