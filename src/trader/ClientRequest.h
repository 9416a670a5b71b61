#pragma once

#include <any>
#include <string_view>
#include <type_traits>
#include <utility>

#include "api/QXBankRecords.h"
#include "api/QXSessionRecords.h"
#include "trader/Context.h"
#include "trader/RequestText.h"

// The steps that every request operation of the four interfaces shares. Each function that ends a call returns what
// the operation returns: 0, or the negated kind of the refusal, which the client also hears of through OnRspError.
namespace QuendrixAPI {

// Which thread, and so which connection, carries a request.
enum Road { kTradeRoad, kQueryRoad };

int PostErrorRsp(const CContext& context, std::string_view operation, int requestId, RefusalKind kind,
                 InputFault fault = {});

// A price that stands for none, or a negative one beyond rounding.
bool IsIllegalPrice(double price);

// Whether the reference is above every one that the session has used.
bool IsNewReference(CContext& context, TextArg reference);

// The records of requests that carry a password of the client's.
template <class Record>
inline constexpr bool kHoldsPassword =
    std::is_same_v<Record, UserPasswordUpdateRecord> || std::is_same_v<Record, TradingAccountPasswordUpdateRecord> ||
    std::is_same_v<Record, BankFutureTransferRecord> || std::is_same_v<Record, QueryBankAccountMoneyByFutureRecord>;

// One call, for an operation that has checks of its own between the shared steps.
class ClientRequest {
 public:
  ClientRequest(const CContext& context, const char* operation, int requestId)
      : m_context(context), m_operation(operation), m_requestId(requestId) {}

  // Keeps a copy of the record for the answer, one that wipes itself when it holds a password. Not 0 when there is no
  // record or no session.
  template <class Record>
  int Admit(const Record* record) {
    if (record == nullptr) return Refuse(kBadInput);
    if (!m_context.IsSessionOpen()) return Refuse(kNotLoggedIn);
    if constexpr (kHoldsPassword<Record>) {
      Attach(WipedRecord<Record>{*record});
    } else {
      Attach(*record);
    }
    return 0;
  }

  void Attach(std::any record) { m_record = std::move(record); }

  int Refuse(RefusalKind kind, InputFault fault = {}) const {
    return PostErrorRsp(m_context, m_operation, m_requestId, kind, fault);
  }

  RequestText Begin(AnswerKey key) const { return {m_context.GetLoginInfo(), key, m_requestId}; }
  int Queue(Road road, const RequestText& text);

 private:
  const CContext& m_context;
  const char* m_operation;
  int m_requestId;
  std::any m_record;
};

// A whole call, for an operation that only lists its fields: `build` gets the text from field 4 on.
template <Road road, class Record, class Build>
int Submit(const CContext& context, const char* operation, AnswerKey key, const Record* record, int requestId,
           Build build) {
  ClientRequest request(context, operation, requestId);
  if (const int refusal = request.Admit(record)) return refusal;
  RequestText text = request.Begin(key);
  build(text);
  return request.Queue(road, text);
}

// For a query that the session answers from what it holds. Nothing is sent, so the record is all that travels.
template <class Record>
int SubmitLocalQuery(const CContext& context, const char* operation, AnswerKey key, const Record* record,
                     int requestId) {
  return Submit<kQueryRoad>(context, operation, key, record, requestId, [](RequestText&) {});
}

}  // namespace QuendrixAPI
