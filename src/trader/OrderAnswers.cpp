// How the trade thread treats the answers to orders, exercise orders and quotes. A failure is reported from here. What
// was accepted reaches the client as a pushed record, in one order with the server's own.
#include "log/InterfaceLog.h"
#include "trader/AnswerTexts.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

constexpr char kActionDelete = '0';

// Gives the client's record back with the error of a request that failed or was refused; false when it was neither.
template <class Spi, class Record>
bool ReportFailure(const TradeJob& job, const Reply& reply, AnswerCallback<Spi, Record> callback,
                   AnswerLog<Record> log) {
  if (!reply.Failed() && !reply.Refused()) return false;
  const auto record = job.message.RecordAs<Record>();
  job.Respond(callback, log, &record, reply.Error());
  return true;
}

// A server with numbered streams pushes every accepted request itself.
template <class BuildText>
void PushAccepted(const TradeJob& job, const Reply& reply, BuildText buildText) {
  if (!job.context.GetSystemParams().pa5457) job.context.GetPushEngine().OnPush(buildText(reply.fields));
}

template <class Spi, class Record, class BuildText>
void SendAndPush(const TradeJob& job, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log,
                 BuildText buildText) {
  const Reply reply = job.Send();
  if (!ReportFailure(job, reply, callback, log)) PushAccepted(job, reply, buildText);
}

// The order that a cancel was sent for; zeroed when the cache does not know it.
template <class Record, class Action>
Record FindCancelled(const RecordCache<Record>& cache, const Action& action, std::string_view reference) {
  const Record order = cache.FindForAction(TextOf(action.exchange), TextOf(action.exchangeOrderNo),
                                           {action.frontNo, action.sessionNo, std::string(reference)});
  if (IsBlankString(TextOf(order.localOrderNo))) WriteLogAt("撤单回报查报单失败", CTradeThread::kLogName);
  return order;
}

OrderRecord FindCancelledOrder(const TradeJob& job) {
  const auto action = job.message.RecordAs<OrderActionRecord>();
  return FindCancelled(job.context.GetOrderCache(), action, TextOf(action.orderRef));
}

std::string UserOf(const TradeJob& job) { return job.context.GetLoginInfo().user; }

}  // namespace

void CTradeThread::HandleOrderInsert(const TradeJob& job) {
  SendAndPush(job, &TraderSpi::OnRspOrderInsert, CInterfaceLog::OnRspOrderInsert_log,
              [&](const CSList& answer) { return OrderInsertText(answer, UserOf(job)); });
}

void CTradeThread::HandleCombOrderInsert(const TradeJob& job) {
  SendAndPush(job, &TraderSpi::OnRspOrderInsert, CInterfaceLog::OnRspOrderInsert_log, CombOrderInsertText);
}

void CTradeThread::HandleOrderAction(const TradeJob& job) {
  SendAndPush(job, &TraderSpi::OnRspOrderAction, CInterfaceLog::OnRspOrderAction_log,
              [&](const CSList& answer) { return OrderActionText(answer, UserOf(job), FindCancelledOrder(job)); });
}

void CTradeThread::HandleCombOrderAction(const TradeJob& job) {
  SendAndPush(job, &TraderSpi::OnRspOrderAction, CInterfaceLog::OnRspOrderAction_log, [&](const CSList& answer) {
    FindCancelledOrder(job);  // only for the log: this answer is complete
    return CombOrderActionText(answer);
  });
}

void CTradeThread::HandleExecOrderInsert(const TradeJob& job) {
  SendAndPush(job, &TraderSpi::OnRspExecOrderInsert, kNoLog,
              [&](const CSList& answer) { return ExecOrderInsertText(answer, UserOf(job)); });
}

void CTradeThread::HandleQXExecOrderInsert(const TradeJob& job) {
  SendAndPush(job, &CQXOptionSpi::OnRspQXExecOrderInsert, kNoLog,
              [&](const CSList& answer) { return ExecOrderInsertText(answer, UserOf(job)); });
}

void CTradeThread::HandleExecOrderAction(const TradeJob& job) {
  auto action = job.message.RecordAs<ExecOrderActionRecord>();
  const Reply reply = job.Send();
  if (reply.Failed()) {
    job.Respond(&TraderSpi::OnRspExecOrderAction, CInterfaceLog::OnRspExecOrderAction_log, &action, reply.Error());
  } else if (reply.Refused()) {
    action.code10 = kActionDelete;
    job.Respond(&TraderSpi::OnRspExecOrderAction, kNoLog, &action, reply.Error());
  } else {
    PushAccepted(job, reply, [&](const CSList& answer) {
      const ExecOrderRecord order = FindCancelled(job.context.GetExecOrderCache(), action, TextOf(action.execOrderRef));
      return ExecOrderActionText(answer, UserOf(job), order);
    });
  }
}

void CTradeThread::HandleForQuoteInsert(const TradeJob& job) {
  const Reply reply = job.Send();
  if (reply.Failed() || reply.Refused()) {
    const auto log = reply.Failed() ? CInterfaceLog::OnRspForQuoteInsert_log : kNoLog;
    return job.Respond(&TraderSpi::OnRspForQuoteInsert, log, nullptr, reply.Error());
  }

  ForQuoteInsertRecord accepted{};
  SafeStrCopy(accepted.broker, job.context.GetLoginInfo().broker);
  SafeStrCopy(accepted.investor, reply.fields.Text(4));
  SafeStrCopy(accepted.instrument, reply.fields.Text(7));
  job.Respond(&TraderSpi::OnRspForQuoteInsert, kNoLog, &accepted, Success());
}

// The state of an accepted quote comes only from the server's pushes.
void CTradeThread::HandleQuoteInsert(const TradeJob& job) {
  const Reply reply = job.Send();
  ReportFailure(job, reply, &TraderSpi::OnRspQuoteInsert,
                reply.Failed() ? CInterfaceLog::OnRspQuoteInsert_log : kNoLog);
}

void CTradeThread::HandleQuoteAction(const TradeJob& job) {
  const Reply reply = job.Send();
  ReportFailure(job, reply, &TraderSpi::OnRspQuoteAction,
                reply.Failed() ? CInterfaceLog::OnRspQuoteAction_log : kNoLog);
}

}  // namespace QuendrixAPI
