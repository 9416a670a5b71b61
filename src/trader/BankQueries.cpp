// The queries about banks, which filter their rows or wait for the bank.
#include <algorithm>

#include "common/Timing.h"
#include "trader/QueryThread.h"

namespace QuendrixAPI {
namespace {

// The fields of a transfer serial's row.
constexpr int kSerialAmount = 11;
constexpr int kSerialBank = 14;
constexpr int kSerialState = 16;  // 0 once the bank has done it
constexpr int kSerialTransferCode = 17;

constexpr int kAccountBank = 4;

// The server announces one bank account more than it sends.
int BankAccountCount(const Reply& first) { return first.RowCount() - 1; }

bool IsKnownTransfer(const CSList& row) {
  const std::string_view code = row.Text(kSerialTransferCode);
  return code == "01" || code == "02" || code == "05";
}

// The row with the balance, or the reply that ends the wait without one. Nothing while the bank has not answered, nor
// when the poll's place under the rate limits comes after the deadline. Notes when the front last answered.
std::optional<Reply> PollBalance(const QueryJob& job, const Channel& channel, std::string_view request,
                                 Turn::Clock::time_point deadline) {
  const Reply first = channel.SendFollowUp(request, deadline);
  if (first.result == kErrFlowControl) return std::nullopt;
  if (!first.Failed()) job.lastAnswerAt = Turn::Clock::now();
  if (first.Failed() || first.Refused()) return first;
  if (first.RowCount() == 0) return std::nullopt;

  const Reply row = channel.NextRow(first);
  if (!row.Failed()) job.lastAnswerAt = Turn::Clock::now();
  if (row.Failed() || row.Refused()) return row;
  const bool hasBalance = row.fields.Int(kSerialState) == 0 && !row.fields.IsBlank(kSerialAmount);
  return hasBalance ? std::optional(row) : std::nullopt;
}

// The server only takes the question and names a serial, under which the bank's answer appears later. Gives nothing
// when the time runs out: it counts on the monotonic clock from when this thread took the question up, so that the
// waits for places under the rate limits, which every other query waits behind, count too.
std::optional<Reply> AwaitBalance(const QueryJob& job) {
  const Turn::Clock::time_point deadline = job.takenUpAt + g_timing.bankPollPatience;
  const Reply taken = job.Send(deadline);
  // Polls that all wait in vain for their places must not leave the connection's idle time counting from before this.
  if (!taken.Failed()) job.lastAnswerAt = Turn::Clock::now();
  if (taken.Failed() || taken.Refused()) return taken;
  if (!taken.Accepted()) return Reply{.result = kErrNoResult};

  const Channel channel = job.context.QueryChannel();
  RequestText poll(channel.Login(), kQryTransferSerial, job.message.requestId);
  poll.Account("", channel.Login().user).Add(taken.fields.Text(5)).Empty(2);

  do {
    if (auto outcome = PollBalance(job, channel, poll.Text(), deadline)) return outcome;
    const auto left = std::chrono::ceil<Timing::Duration>(deadline - Turn::Clock::now());
    if (!job.context.Pause(std::clamp(left, Timing::Duration::zero(), g_timing.bankPollPause))) {
      return Reply{.result = kErrNotConnected};
    }
  } while (Turn::Clock::now() < deadline);
  return std::nullopt;
}

}  // namespace

void CQueryThread::HandleQueryBankAccountMoneyByFuture(const QueryJob& job) {
  job.context.SetBankQueryBusy(true);
  const std::optional<Reply> outcome = AwaitBalance(job);
  // Before the client hears, since it may ask again at once.
  job.context.SetBankQueryBusy(false);

  if (outcome) {
    QueryAnswers(job).EndWith(*outcome);
  } else {
    job.Respond(&CThostFtdcTraderSpi::OnRspQueryBankAccountMoneyByFuture, kNoLog, nullptr, TimedOut());
  }
}

void CQueryThread::HandleQryTransferSerial(const QueryJob& job) {
  const auto request = job.message.RecordAs<QryTransferSerialRecord>();
  const std::string_view bank = TextOf(request.bank);
  const auto isWanted = [&](const CSList& row) {
    return IsKnownTransfer(row) && (IsBlankString(bank) ? row.Int(kSerialState) == 0 : row.Text(kSerialBank) == bank);
  };
  const Reply first = job.Send();
  QueryAnswers answers(job);
  if (answers.AddRows(first, first.RowCount(), isWanted)) answers.Finish();
}

void CQueryThread::HandleQryContractBank(const QueryJob& job) {
  const Reply first = job.Send();
  QueryAnswers answers(job);
  if (answers.AddRows(first, BankAccountCount(first))) answers.Finish();
}

void CQueryThread::HandleQryAccountregister(const QueryJob& job) {
  const auto request = job.message.RecordAs<QryAccountregisterRecord>();
  const std::string_view bank = TextOf(request.bank);
  if (IsBlankString(bank)) return HandleQryContractBank(job);

  const Reply first = job.Send();
  QueryAnswers answers(job);
  if (BankAccountCount(first) < 1) {
    answers.EndWith(first);
    return;
  }
  const auto isWanted = [&](const CSList& row) { return row.Text(kAccountBank) == bank; };
  for (int left = BankAccountCount(first); left > 0 && answers.IsEmpty(); --left) {
    if (!answers.AddRows(first, 1, isWanted)) return;
  }
  if (answers.IsEmpty()) answers.Add("A|||N|1|无此数据|");
  answers.Finish();
}

}  // namespace QuendrixAPI
