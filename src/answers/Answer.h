#pragma once

#include <optional>
#include <type_traits>

#include "common/CSList.h"
#include "common/Secret.h"
#include "trader/ClientRequest.h"
#include "trader/Errors.h"
#include "trader/Job.h"

// How an answer becomes a callback. A reader is a function (const CSList& row, const CContext& session) that gives the
// record, or a std::optional of it when some rows give none.
namespace QuendrixAPI {

// A message whose text is an answer row or a pushed record, split into its fields.
struct Answer : Job {
  Answer(const CApiMessage& answer, CThostFtdcTraderApi_impl& owner) : Job(answer, owner), row(answer.text) {}

  const CSList row;
};

template <class Spi, class Record, class Read>
void DeliverRecordOf(const Answer& answer, Read read, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log) {
  std::optional<Record> record = read(answer.row, answer.context);
  // The client waits for a callback that is marked last, even when the last row has nothing for it.
  if (record || answer.message.isLast) {
    answer.Respond(callback, log, record ? &*record : nullptr, Success(), answer.message.isLast);
  }
  // A reader of such a record gives it as a std::optional, so that this is its only copy.
  if constexpr (kHoldsPassword<Record>) {
    if (record) WipeBytes(&*record, sizeof *record);
  }
}

// For a function whose "Y" answer carries the data itself.
template <class Spi, class Record, class Read>
void DeliverAnswer(const Answer& answer, Read read, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log) {
  if (IsRefused(answer.row)) return answer.Respond(callback, log, nullptr, RefusalOf(answer.row));
  DeliverRecordOf(answer, read, callback, log);
}

// For a paged function, whose "Y" answer only comes this far when it has no rows. A row may begin with a "Y" or "N"
// of its own.
template <class Spi, class Record, class Read>
void DeliverRow(const Answer& answer, Read read, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log) {
  if (!IsVerdictRow(answer.row)) return DeliverRecordOf(answer, read, callback, log);
  answer.Respond(callback, log, nullptr, IsAccepted(answer.row) ? Success() : RefusalOf(answer.row));
}

// The message holds a refusal that a request operation posted.
inline void HandleRspError(const Answer& answer) {
  answer.client.OnRspError(MakeError(-answer.message.key, answer.message.text), answer.message.requestId);
}

}  // namespace QuendrixAPI
