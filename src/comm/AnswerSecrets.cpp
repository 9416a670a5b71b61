#include "comm/AnswerSecrets.h"

#include "comm/LoginCommand.h"
#include "comm/RecordFields.h"
#include "log/Masking.h"

namespace QuendrixAPI {
namespace {

constexpr int kAccountKeyFunction = 6056;

std::string MaskLoginToken(std::string_view answer) { return MaskFields(answer, {answer_field::kLoginToken}); }
std::string MaskAccountKey(std::string_view answer) { return MaskFields(answer, {7, 8, 9}); }

}  // namespace

std::optional<std::string> MaskAnswer(int function, std::string_view answer) {
  if (IsLoginFunction(function)) return MaskLoginToken(answer);
  if (function == kAccountKeyFunction) return MaskAccountKey(answer);
  return std::nullopt;
}

std::string MaskStrayAnswer(std::string_view answer) { return MaskAccountKey(MaskLoginToken(answer)); }

}  // namespace QuendrixAPI
