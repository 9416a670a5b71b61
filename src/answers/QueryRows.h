#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/Answer.h"

// What the answers to queries share.
namespace QuendrixAPI {

// Fills the record's broker and investor with those who are logged in.
template <class Record>
void CopyLoginAccount(Record& record, const CContext& session) {
  const CLoginInfo login = session.GetLoginInfo();
  SafeStrCopy(record.broker, login.broker);
  SafeStrCopy(record.investor, login.user);
}

// An older server gives an instrument only as its product and, in the next field, its delivery month.
inline std::string InstrumentOrParts(const CSList& row, int instrumentField, int productField) {
  if (!row.IsBlank(instrumentField)) return std::string(row.Text(instrumentField));
  return Concat({row.Text(productField), row.Text(productField + 1)});
}

// 0 for an instrument that the session does not know.
inline int MultipleOf(std::string_view instrument, const CContext& session) {
  return ToInt(session.LookupInstrument(instrument, kMultipleOfInstrument));
}

// For a function whose "Y" answer carries the data itself. One that ends where a row count would has none.
template <class Spi, class Record, class Read>
void DeliverIfFilled(const Answer& answer, Read read, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log) {
  for (int field = answer_field::kRowCount + 1; field < answer.row.GetCount(); ++field) {
    if (!answer.row.IsBlank(field)) return DeliverAnswer(answer, read, callback, log);
  }
  DeliverRow(answer, read, callback, log);
}

// Only the final record takes the message's last flag and `log`; those before it are logged by `earlierLog`.
template <class Spi, class Record>
void DeliverRecords(const Answer& answer, const std::vector<Record>& records, AnswerCallback<Spi, Record> callback,
                    AnswerLog<Record> log, AnswerLog<Record> earlierLog) {
  if (records.empty() && answer.message.isLast) return answer.Respond(callback, log, nullptr, Success());
  for (const Record& record : records) {
    const bool isFinal = &record == &records.back();
    answer.Respond(callback, isFinal ? log : earlierLog, &record, Success(), isFinal && answer.message.isLast);
  }
}

// DeliverRow for a reader that gives a vector of records.
template <class Spi, class Record, class Read>
void DeliverSplitRow(const Answer& answer, Read read, AnswerCallback<Spi, Record> callback, AnswerLog<Record> log,
                     AnswerLog<Record> earlierLog) {
  const bool isVerdict = IsVerdictRow(answer.row);
  if (isVerdict && IsRefused(answer.row)) return answer.Respond(callback, log, nullptr, RefusalOf(answer.row));
  const std::vector<Record> records = isVerdict ? std::vector<Record>() : read(answer.row, answer.context);
  DeliverRecords(answer, records, callback, log, earlierLog);
}

}  // namespace QuendrixAPI
