/*
 * Carries the outcome of one query to the client. Rows pass through QueryAnswers, which posts them
 * to the query answer queue one step behind their arrival, and one of its ending calls then sends
 * the closing message. ReportSendError is the other way out: it skips the queue and calls the
 * client directly, with the callback chosen by the query's key.
 */
#include "trader/QueryJob.h"

#include "log/InterfaceLog.h"

namespace QuendrixAPI {

// The client gets a null record and the error through the callback it expects for this query. A
// new query key needs a case here, or its failures arrive at OnRspError instead.
void QueryJob::ReportSendError(const ErrorRecord& error) const {
  using Trader = CThostFtdcTraderSpi;
  // The callbacks take different record types, so these helpers are generic lambdas. The first
  // passes kNoLog, the second a log function that belongs to the callback.
  const auto report = [&](auto callback) { Respond(callback, kNoLog, nullptr, error); };
  const auto reportAndLog = [&](auto callback, auto log) { Respond(callback, log, nullptr, error); };

  // clang-format off
  switch (message.key) {
    // Keys that share a callback are different server functions behind the same kind of client
    // query, so the client sees no difference between them.
    case kQryOrder:
    case kQryCachedOrder:                      return report(&Trader::OnRspQryOrder);
    case kQryTrade:
    case kQryEarlierTrade:                     return report(&Trader::OnRspQryTrade);
    case kQryInvestorPosition:                 return report(&Trader::OnRspQryInvestorPosition);
    case kQryInvestorPositionDetail:
    case kQryInvestorPositionDetailOld:        return report(&Trader::OnRspQryInvestorPositionDetail);
    case kQryInvestorPositionCombineDetail:
    case kQryInvestorPositionCombineDetailOld: return report(&Trader::OnRspQryInvestorPositionCombineDetail);
    case kQryMaxOpenVolume:
    case kQryMaxCloseVolume:                   return report(&Trader::OnRspQueryMaxOrderVolume);
    case kQryTradingAccount:                   return report(&Trader::OnRspQryTradingAccount);
    case kQryInvestor:                         return report(&Trader::OnRspQryInvestor);
    case kQryTradingCode:                      return report(&Trader::OnRspQryTradingCode);
    case kQryInstrumentMarginRate:             return report(&Trader::OnRspQryInstrumentMarginRate);
    case kQryInstrumentCommissionRate:         return report(&Trader::OnRspQryInstrumentCommissionRate);
    case kQryOptionInstrCommRate:              return report(&Trader::OnRspQryOptionInstrCommRate);
    case kQryExchangeMarginRate:               return report(&Trader::OnRspQryExchangeMarginRate);
    case kQryExchange:                         return report(&Trader::OnRspQryExchange);
    case kQryProduct:                          return report(&Trader::OnRspQryProduct);
    case kQryInstrument:                       return report(&Trader::OnRspQryInstrument);
    case kQrySettlementInfo:                   return report(&Trader::OnRspQrySettlementInfo);
    case kQrySettlementInfoConfirm:            return report(&Trader::OnRspQrySettlementInfoConfirm);
    case kQryNotice:                           return report(&Trader::OnRspQryNotice);
    case kQryTradingNotice:                    return report(&Trader::OnRspQryTradingNotice);
    case kQryEWarrantOffset:                   return report(&Trader::OnRspQryEWarrantOffset);
    case kQryExecOrder:                        return report(&Trader::OnRspQryExecOrder);
    case kQryQuote:                            return report(&Trader::OnRspQryQuote);
    case kQryBrokerTradingParams:              return report(&Trader::OnRspQryBrokerTradingParams);
    case kQryBrokerTradingAlgos:               return report(&Trader::OnRspQryBrokerTradingAlgos);

    case kQryConditionalOrder:                 return report(&CQXCosSpi::OnRspQueryConditionalOrder);
    case kQryProfitAndLossOrder:               return report(&CQXCosSpi::OnRspQueryProfitAndLossOrder);
    case kQryQXExecOrder:                      return report(&CQXOptionSpi::OnRspQryQXExecOrder);
    case kQrySpotOptionParams:                 return report(&CQXOptionSpi::OnRspQrySpotOptionParams);
    case kQryOptionInsInfoByExchange:
    case kQryOptionInsInfoByInstrument:        return report(&CQXOptionSpi::OnRspQryOptionInsInfo);
    case kQryStockOptionInsCommRate:           return report(&CQXOptionSpi::OnRspQryStockOptionInsCommRate);
    case kQryStockOptionInsMarginRate:         return report(&CQXOptionSpi::OnRspQryStockOptionInsMarginRate);
    case kQryStockOptionAssignment:            return report(&CQXOptionSpi::OnRspQryStockOptionAssignment);
    case kQryOpenPosition:                     return report(&CQXVocSpi::OnRspQryInvestorOpenPosition);
    case kQryOpenCombinePosition:              return report(&CQXVocSpi::OnRspQryInvestorOpenCombinePosition);
    case kQryCloseStrategy:                    return report(&CQXVocSpi::OnRspQryCloseStrategy);
    case kQryCombStrategy:                     return report(&CQXVocSpi::OnRspQryCombStrategy);
    case kQryOptionCombStrategy:               return report(&CQXVocSpi::OnRspQryOptionCombStrategy);
    case kQryQXTradingNotice:                  return report(&CQXVocSpi::OnRspQryQXTradingNotice);
    case kQryUserProductUrl:                   return report(&CQXVocSpi::OnRspQryUserProductUrl);
      // clang-format on

    case kQryAllDepthMarketData:
      // From here on the cases hand over a log function along with the callback; the two must be
      // for the same answer.
      return reportAndLog(&Trader::OnRspQryDepthMarketData, CInterfaceLog::OnRspQryDepthMarketData_log);
    case kQueryBankAccountMoney:
      return reportAndLog(&Trader::OnRspQueryBankAccountMoneyByFuture,
                          CInterfaceLog::OnRspQueryBankAccountMoneyByFuture_log);
    case kQryInstrumentMarginRateOld:
      return reportAndLog(&Trader::OnRspQryInstrumentMarginRate, CInterfaceLog::OnRspQryInstrumentMarginRate_log);
    case kQryTransferSerial:
      return reportAndLog(&Trader::OnRspQryTransferSerial, CInterfaceLog::OnRspQryTransferSerial_log);
    case kQryContractBank:
      return reportAndLog(&Trader::OnRspQryContractBank, CInterfaceLog::OnRspQryContractBank_log);
    case kQryAccountregister:
      return reportAndLog(&Trader::OnRspQryAccountregister, CInterfaceLog::OnRspQryAccountregister_log);
    case kQryTradingAccountOld:
      return reportAndLog(&Trader::OnRspQryTradingAccount, CInterfaceLog::OnRspQryTradingAccount_log);
    default:
      // A key without a case has no callback of its own to end, so the client can match this error
      // to its query only by the request number.
      return client.OnRspError(error, message.requestId);
  }
}

// With rows r1, r2 and r3, the first call posts nothing, the second posts r1 and the third r2.
// Finish then posts r3, marked last.
void QueryAnswers::Add(std::string_view row) {
  PostNewest();
  // Copies the text, because the row is only a view into a reply that FetchRows drops before it
  // fetches the next one.
  m_newest = row;
}

// A query without rows still has to end, so a success text with error code 0 is posted in place of
// a row.
void QueryAnswers::Finish() { Post(m_newest ? *m_newest : "A|||Y|0||", true); }

void QueryAnswers::Fail(const ErrorRecord& error) {
  // Add always leaves a row held, so no held row means that nothing was queued and the direct
  // callback cannot overtake anything.
  if (!m_newest) return m_job.ReportSendError(error);
  // Called from here, the error would overtake the rows that are still queued.
  PostNewest();
  // The held row went out unmarked, so the error text carries the last mark. Code 7 with text "x"
  // gives "A|||N|7|x|", where the N stands against the Y of Finish.
  Post(Concat({"A|||N|", std::to_string(error.errorCode), "|", error.errorText, "|"}), true);
}

// A failed reply has no server text to pass on and goes through Fail. A verdict from the server is
// posted unchanged, through the queue even when no row came before it.
bool QueryAnswers::EndWith(const Reply& reply) {
  if (reply.Failed()) {
    Fail(reply.Error());
  } else {
    PostNewest();
    Post(reply.text, true);
  }
  // Lets FetchRows return this call's result directly to say that the query has ended.
  return false;
}

void QueryAnswers::Post(std::string_view text, bool isLast) const {
  m_job.Post(m_job.context.Queues().queryAnswers, text, isLast);
}

// The row stays held after it is posted. Add replaces it at once, but after Fail or EndWith a
// further call would send the same row again, so a query may be ended only once.
void QueryAnswers::PostNewest() {
  if (m_newest) Post(*m_newest, false);
}

}  // namespace QuendrixAPI
