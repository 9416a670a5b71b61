#pragma once

#include <string_view>

// What this layer knows about the texts that it carries.
namespace QuendrixAPI {

namespace request_field {
inline constexpr int kMac = 1;
inline constexpr int kRequestId = 2;
inline constexpr int kFunction = 3;
inline constexpr int kStation = 5;
inline constexpr int kCustomer = 6;
}  // namespace request_field

// An answer echoes the request's MAC and id in the same places.
namespace answer_field {
inline constexpr int kVerdict = 3;
inline constexpr int kRowCount = 4;  // after the "Y" of a paged answer
inline constexpr int kFlowLimits = 5;
inline constexpr int kLoginToken = 39;
}  // namespace answer_field

// Fetches the next row of a paged answer.
inline constexpr int kNextRowFunction = 0;
// Never sent: the request's text goes into the push queue.
inline constexpr int kLocalPushFunction = -1;

// Removes the text's first piece and the separator behind it, and returns the piece.
inline std::string_view TakePiece(std::string_view& text, char separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(piece.size() < text.size() ? piece.size() + 1 : piece.size());
  return piece;
}

// One field, without the cost of splitting the whole record. Empty when the record is too short.
inline std::string_view FieldOf(std::string_view record, int index) {
  for (; index > 0; --index) TakePiece(record, '|');
  return TakePiece(record, '|');
}

inline bool IsAcceptingAnswer(std::string_view answer) { return FieldOf(answer, answer_field::kVerdict) == "Y"; }

}  // namespace QuendrixAPI
