// The extension requests that take more than one send and one answer.
#include <string>
#include <vector>

#include "trader/ClientRequest.h"
#include "trader/QueryThread.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI {
namespace {

constexpr int kAsksConfirmationField = 39;  // of the answer to a conditional-order insert
constexpr int kConfirmedField = 25;         // of its request

std::string ConfirmedInsert(std::string_view request) {
  CSList fields(request);
  fields.SetAt("1", kConfirmedField);
  return fields.Join();
}

UserProductUrlRecord ReadProductLink(const CSList& answer, const CContext& session) {
  constexpr std::size_t kText5Length = 20;
  UserProductUrlRecord link{};
  SafeStrCopy(link.broker, session.GetLoginInfo().broker);
  SafeStrCopy(link.productCode, answer.Text(5));
  SafeStrCopy(link.text3, answer.Text(6));
  SafeStrCopy(link.text4, answer.Text(7));
  SafeStrCopy(link.text5, answer.Text(8).substr(0, kText5Length));
  link.value6 = answer.Double(9);
  SafeStrCopy(link.text7, answer.Text(12));
  SafeStrCopy(link.text8, answer.Text(13));
  return link;
}

// The error comes with the whole request, since any order without a verdict may still stand. It follows the failures
// that are known through their queue: called from here, it would overtake them.
void BreakOffBulkCancel(const TradeJob& job, const std::vector<std::string>& failures, const ErrorRecord& error) {
  const auto request = job.message.RecordAs<BulkCancelOrderRecord>();
  if (failures.empty()) return job.Respond(&CQXVocSpi::OnRspBulkCancelOrder, kNoLog, &request, error);

  for (const std::string& failure : failures) job.Forward(failure, false);
  CApiMessage broken = job.message;
  broken.record = BrokenBulkCancel{request, error};
  TradeJob(broken, job.api).Forward("");
}

}  // namespace

void CTradeThread::HandleInitInsertConditionalOrder(const TradeJob& job) {
  Reply reply = job.Send();
  if (!reply.Failed() && !reply.Refused() && reply.fields.Code(kAsksConfirmationField) == '1') {
    reply = job.context.TradeChannel().SendFollowUp(ConfirmedInsert(job.message.text));
  }
  if (reply.Failed() || reply.Refused()) {
    return job.Respond(&CQXCosSpi::OnRspInitInsertConditionalOrder, kNoLog, nullptr, reply.Error());
  }
  job.Forward(reply.text);
}

// Each row is the verdict on one order, with its error code in the verdict's place. Only failures reach the callback,
// so they wait until it is known which of them is the last.
void CTradeThread::HandleBulkCancelOrder(const TradeJob& job) {
  const Reply first = job.Send();
  if (first.Failed()) return BreakOffBulkCancel(job, {}, first.Error());
  if (!first.Accepted()) return job.Forward(first.text);
  if (first.fields.Int(answer_field::kRowCount) == 0) {
    return job.Forward(Concat({"A||", std::to_string(job.message.requestId), "|N|311000951|待撤委托单不存在!|"}));
  }

  const Channel channel = job.context.TradeChannel();
  const bool serverPushesCancels = job.context.GetSystemParams().pa5457;
  std::vector<std::string> failures;
  for (int fetched = 0; fetched < first.RowCount(); ++fetched) {
    const Reply row = channel.NextRow(first);
    if (row.Failed()) return BreakOffBulkCancel(job, failures, row.Error());
    if (row.Refused() || row.fields.Int(answer_field::kVerdict) != 0) {
      failures.push_back(row.text);
    } else if (!serverPushesCancels) {
      job.Forward(row.text, false);
    }
    if (row.Refused()) break;
  }
  for (const std::string& failure : failures) job.Forward(failure, &failure == &failures.back());
}

void CTradeThread::HandleQryOpenCombinePosition(const TradeJob& job) {
  if (job.context.Queues().queryRequests.Push(job.message)) return;
  PostErrorRsp(job.context, "ReqQueryInvestorOpenCombinePosition", job.message.requestId, kTooManyRequests);
}

// The first answer describes the product and each row adds an address. The description travels with the rows, so that
// the next query cannot replace it before they are delivered.
void CQueryThread::HandleQryUserProductUrl(const QueryJob& job) {
  const Reply first = job.Send();
  CApiMessage described = job.message;
  described.record = ReadProductLink(first.fields, job.context);

  const QueryJob describedJob(described, job.api);
  QueryAnswers answers(describedJob);
  if (answers.AddRows(first)) answers.Finish();
}

}  // namespace QuendrixAPI
