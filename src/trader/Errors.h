#pragma once

#include <string_view>

#include "api/QXTradeAPI.h"
#include "comm/RecordFields.h"
#include "common/CSList.h"

// The sources of an ErrorRecord.
namespace QuendrixAPI {

// A load after login did not bring all its rows.
inline constexpr int kLoadErrorCode = 6;
inline constexpr const char* kCombinationLoadFailed = "Query OpenCombinePosition failed!";

// The fields that every answer begins with.
namespace answer_field {
inline constexpr int kRequestId = 2;
inline constexpr int kErrorCode = 4;  // after "N"
inline constexpr int kErrorText = 5;  // after "N"
}  // namespace answer_field

inline bool IsAccepted(const CSList& answer) { return answer.Text(answer_field::kVerdict) == "Y"; }
inline bool IsRefused(const CSList& answer) { return answer.Text(answer_field::kVerdict) == "N"; }
// Of a row of a paged answer: the verdict that a server gives in place of a row, when it has run out of rows or
// fails. The length tells it from a row whose first field is a code "Y" or "N", such as an exchange's.
inline bool IsVerdictRow(const CSList& row) {
  constexpr int kLongestVerdict = 7;
  return (IsAccepted(row) || IsRefused(row)) && row.GetCount() <= kLongestVerdict;
}

ErrorRecord MakeError(int code, std::string_view text);
ErrorRecord Success();
// `why` says what the program can mend, where the front is not to blame.
ErrorRecord LoginFailed(std::string_view why = {});
ErrorRecord TimedOut();
// From a result of the communication library.
ErrorRecord TransportError(int code);
// From an "N" answer. Never code 0, which would read as success.
ErrorRecord RefusalOf(const CSList& answer);

}  // namespace QuendrixAPI
