#include "trader/TradeThread.h"

#include "log/InterfaceLog.h"
#include "trader/ClientRequest.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

void ReportSendError(const TradeJob& job, const ErrorRecord& error) {
  switch (job.message.key) {
    case kModifyConditionalOrder:
      return job.Respond(&CQXCosSpi::OnRspModifyConditionalOrder, kNoLog, nullptr, error);
    case kStateAlterConditionalOrder:
      return job.Respond(&CQXCosSpi::OnRspPauseConditionalOrder, kNoLog, nullptr, error);
    case kFromBankToFuture:
      return job.Respond(&TraderSpi::OnRspFromBankToFutureByFuture, kNoLog, nullptr, error);
    case kFromFutureToBank:
      return job.Respond(&TraderSpi::OnRspFromFutureToBankByFuture, kNoLog, nullptr, error);
    default:
      return job.client.OnRspError(error, job.message.requestId);
  }
}

// The new password is stored here and not by the answer thread, because the very next request may need it.
template <class Record, class Password>
void UpdatePassword(const TradeJob& job, AnswerCallback<TraderSpi, Record> callback, AnswerLog<Record> log,
                    Password CLoginInfo::*password) {
  const Reply reply = job.Send();
  if (reply.Failed()) return job.Respond(callback, log, nullptr, reply.Error());
  if (reply.Accepted()) {
    CLoginInfo login = job.context.GetLoginInfo();
    const Record* request = job.message.KeptRecord<Record>();
    SafeStrCopy(login.*password, request != nullptr ? TextOf(request->newPassword) : "");
    job.context.SetLoginInfo(login);
  }
  job.Forward(reply.text);
}

}  // namespace

CTradeThread::CTradeThread(MessageQueue& requests, const TraderTable& instances)
    : CWorker("qx-trade", requests, instances,
              {
                  {kUserLogin, HandleUserLogin},
                  {kUserLogout, HandleUserLogout},
                  {kUserPasswordUpdate, HandleUserPasswordUpdate},
                  {kTradingAccountPasswordUpdate, HandleTradingAccountPasswordUpdate},
                  {kQueryBankAccountMoney, HandleQueryBankAccountMoneyByFuture},

                  {kOrderInsert, HandleOrderInsert},
                  {kCombOrderInsert, HandleCombOrderInsert},
                  {kOrderAction, HandleOrderAction},
                  {kCombOrderAction, HandleCombOrderAction},
                  {kExecOrderInsert, HandleExecOrderInsert},
                  {kExecOrderAbandon, HandleExecOrderInsert},
                  {kQXExecOrderInsertKind1, HandleQXExecOrderInsert},
                  {kQXExecOrderInsertKind2, HandleQXExecOrderInsert},
                  {kQXExecOrderInsertKind3, HandleQXExecOrderInsert},
                  {kQXExecOrderInsertKind4, HandleQXExecOrderInsert},
                  {kExecOrderAction, HandleExecOrderAction},
                  {kForQuoteInsert, HandleForQuoteInsert},
                  {kQuoteInsert, HandleQuoteInsert},
                  {kQuoteAction, HandleQuoteAction},

                  {kInitStatus, HandleInitStatus},
                  {kInitOrders, HandleInitOrders},
                  {kInitExecOrders, HandleInitExecOrders},
                  {kInitOpenCombinePositions, HandleInitOpenCombinePositions},
                  {kInitTrades, HandleInitTrades},

                  {kInsertConditionalOrder, HandleInitInsertConditionalOrder},
                  {kBulkCancelOrder, HandleBulkCancelOrder},
                  {kBulkCancelCombOrder, HandleBulkCancelOrder},
                  {kQryOpenCombinePosition, HandleQryOpenCombinePosition},
              },
              HandleDefault) {}

void CTradeThread::HandleDefault(const TradeJob& job) {
  const Reply reply = job.Send();
  if (reply.Failed()) return ReportSendError(job, reply.Error());
  job.Forward(reply.text);
}

void CTradeThread::HandleUserPasswordUpdate(const TradeJob& job) {
  UpdatePassword(job, &TraderSpi::OnRspUserPasswordUpdate, CInterfaceLog::OnRspUserPasswordUpdate_log,
                 &CLoginInfo::password);
}

void CTradeThread::HandleTradingAccountPasswordUpdate(const TradeJob& job) {
  UpdatePassword(job, &TraderSpi::OnRspTradingAccountPasswordUpdate,
                 CInterfaceLog::OnRspTradingAccountPasswordUpdate_log, &CLoginInfo::accountPassword);
}

// The bank may take seconds, which orders must not wait for.
void CTradeThread::HandleQueryBankAccountMoneyByFuture(const TradeJob& job) {
  if (job.context.IsBankQueryBusy() || !job.context.Queues().queryRequests.Push(job.message)) {
    PostErrorRsp(job.context, "ReqQueryBankAccountMoneyByFuture", job.message.requestId, kTooManyRequests);
  }
}

}  // namespace QuendrixAPI
