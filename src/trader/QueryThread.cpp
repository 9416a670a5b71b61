/*
 * Carries each queued query from its trader object's connection to the handler that collects the
 * answer. Dispatch calls SendOnQueryChannel, which opens the channel, logs in if needed and lets
 * the base class pick the handler by the function key. EndQuery comes last and is given the time
 * of the last answer, which the job itself carries. Local queries take the same path but are
 * handed on to the queue of answers, so they can go ahead without the connection while the session
 * is open.
 */
#include "trader/QueryThread.h"

namespace QuendrixAPI {

// The table does more than choose a handler. SendOnQueryChannel looks a key up in it to learn
// whether the query is local, and that decides the turn it takes and how a failed connection is
// reported. HandleDefault is given separately, for keys that the table does not list.
CQueryThread::CQueryThread(MessageQueue& requests, const TraderTable& instances)
    : CWorker("qx-query", requests, instances,
              {
                  {kQryBrokerTradingAlgos, HandleLocalQuery},
                  {kQrySettlementInfoConfirm, HandleLocalQuery},
                  {kQryInstrument, HandleLocalQuery},
                  {kQryCachedOrder, HandleLocalQuery},
                  {kQryOpenCombinePosition, HandleLocalQuery},

                  {kOrderResync, HandleOrderResync},

                  {kQryOrder, HandlePagedQuery},
                  {kQryTrade, HandlePagedQuery},
                  {kQryEarlierTrade, HandlePagedQuery},
                  {kQryInvestorPosition, HandlePagedQuery},
                  {kQryMaxCloseVolume, HandlePagedQuery},
                  {kQryInvestor, HandlePagedQuery},
                  {kQryTradingCode, HandlePagedQuery},
                  {kQryOptionInstrCommRate, HandlePagedQuery},
                  {kQryExchangeMarginRate, HandlePagedQuery},
                  {kQryExchange, HandlePagedQuery},
                  {kQryProduct, HandlePagedQuery},
                  {kQrySettlementInfo, HandlePagedQuery},
                  {kQryNotice, HandlePagedQuery},
                  {kQryTradingNotice, HandlePagedQuery},
                  {kQryEWarrantOffset, HandlePagedQuery},
                  {kQryExecOrder, HandlePagedQuery},
                  {kQryQuote, HandlePagedQuery},
                  {kQryBrokerTradingParams, HandlePagedQuery},
                  {kQryConditionalOrder, HandlePagedQuery},
                  {kQryProfitAndLossOrder, HandlePagedQuery},
                  {kQryQXExecOrder, HandlePagedQuery},
                  {kQrySpotOptionParams, HandlePagedQuery},
                  {kQryOptionInsInfoByExchange, HandlePagedQuery},
                  {kQryOptionInsInfoByInstrument, HandlePagedQuery},
                  {kQryStockOptionInsCommRate, HandlePagedQuery},
                  {kQryStockOptionInsMarginRate, HandlePagedQuery},
                  {kQryStockOptionAssignment, HandlePagedQuery},
                  {kQryOpenPosition, HandlePagedQuery},
                  {kQryCloseStrategy, HandlePagedQuery},
                  {kQryCombStrategy, HandlePagedQuery},
                  {kQryOptionCombStrategy, HandlePagedQuery},
                  {kQryQXTradingNotice, HandlePagedQuery},

                  {kQryTradingAccount, HandleQueryWithFallback},
                  {kQryInstrumentCommissionRate, HandleQueryWithFallback},
                  {kQryInstrumentMarginRate, HandleQueryWithFallback},
                  {kQryInvestorPositionDetail, HandleQueryWithFallback},
                  {kQryInvestorPositionCombineDetail, HandleQueryWithFallback},

                  {kQryAllDepthMarketData, HandleQryDepthMarketData},
                  {kQueryBankAccountMoney, HandleQueryBankAccountMoneyByFuture},
                  {kQryTransferSerial, HandleQryTransferSerial},
                  {kQryContractBank, HandleQryContractBank},
                  {kQryAccountregister, HandleQryAccountregister},

                  {kQryUserProductUrl, HandleQryUserProductUrl},
              },
              HandleDefault) {}

void CQueryThread::BeginPass(const TraderTable& instances) {
  instances.ForEach([](CThostFtdcTraderApi_impl& api) { api.GetContext().CloseIdleQueryChannel(); });
}

// The query connection's idle time counts from the last answer, so that a query that took long does not leave it to
// close at once.
void CQueryThread::Dispatch(const QueryJob& job) {
  SendOnQueryChannel(job);
  // Where no time of an answer was recorded, the present moment is used instead.
  job.context.EndQuery(job.lastAnswerAt.value_or(QueryJob::Clock::now()));
}

// A client's request is judged by the rate limits when this thread takes it up. When the query connection has to log in
// first, the login goes out on the place that the request was let through on, and the request waits for one of its own.
void CQueryThread::SendOnQueryChannel(const QueryJob& job) {
  // A local query needs the session, but not the connection: the login is the library's own doing.
  const bool isLocal = HandlerOf(job.message.key) == HandleLocalQuery;
  const Turn turn = isLocal ? Turn::kLibrary : job.RequestTurn();
  // An obstacle means that the channel could not be opened. Without one, loggedIn tells whether a
  // login has just used up the turn of this job.
  const auto [obstacle, loggedIn] = job.context.OpenQueryChannel(job.context.GetLoginInfo(), turn);
  if (!obstacle && loggedIn) {
    const QueryJob followUp(job.message, job.api, /*isFollowUp=*/true, job.takenUpAt);
    CWorker::Dispatch(followUp);
    // Dispatch still holds the original job and reads the time from there. Without this copy, the
    // answer noted on the follow-up would be lost to EndQuery.
    job.lastAnswerAt = followUp.lastAnswerAt;
    return;
  }
  // An obstacle does not stop a local query as long as the session is open. Anything else goes on
  // only with an open channel.
  if (!obstacle || (isLocal && job.context.IsSessionOpen())) return CWorker::Dispatch(job);

  // Each kind of job has its own way to end. An order resync must close the lookup it belongs to
  // in the stream, a local query reports a send error, and the rest end their answer with the
  // obstacle.
  if (job.message.key == kOrderResync) {
    job.context.Stream().EndOrderLookup(job.message.RecordAs<SessionStream::OrderLookup>());
  } else if (isLocal) {
    job.ReportSendError(TransportError(kErrNotConnected));
  } else {
    QueryAnswers(job).EndWith(*obstacle);
  }
}

// For functions whose single reply also ends the answer, so there are no rows to gather.
void CQueryThread::HandleDefault(const QueryJob& job) { QueryAnswers(job).EndWith(job.Send()); }

void CQueryThread::HandleLocalQuery(const QueryJob& job) { job.context.Queues().queryAnswers.Push(job.message); }

void CQueryThread::HandlePagedQuery(const QueryJob& job) {
  QueryAnswers answers(job);
  // Finish is called only if AddRows returns true.
  if (answers.AddRows(job.Send())) answers.Finish();
}

void CQueryThread::HandleQryDepthMarketData(const QueryJob& job) {
  // The tables are fetched once and held until the method returns, so all rows are tested against
  // the same set.
  const auto tables = job.context.GetReferenceTables();
  const auto isKnown = [&](const CSList& row) { return tables->HasInstrument(row.Text(5)); };
  const Reply first = job.Send();
  QueryAnswers answers(job);
  if (answers.AddRows(first, first.RowCount(), isKnown)) answers.Finish();
}

}  // namespace QuendrixAPI
