#include "trader/Errors.h"

#include "comm/QXInterB2C.h"
#include "common/Strings.h"

namespace QuendrixAPI {

ErrorRecord MakeError(int code, std::string_view text) {
  ErrorRecord error{};
  error.errorCode = code;
  SafeStrCopy(error.errorText, text);
  return error;
}

ErrorRecord Success() { return MakeError(0, "正确"); }

ErrorRecord LoginFailed(std::string_view why) {
  constexpr std::string_view kText = "客户登录失败";
  // The reason may be too long for the field, and a character cut in half would garble the client's display of it.
  constexpr std::size_t kRoom = sizeof(ErrorRecord::errorText) - 1;
  return MakeError(2, why.empty() ? std::string(kText) : std::string(Gb18030Prefix(Concat({kText, ": ", why}), kRoom)));
}

ErrorRecord TimedOut() { return MakeError(3, "通讯超时"); }

ErrorRecord TransportError(int code) { return MakeError(code, QXI_GetErrorText_B2C(code)); }

ErrorRecord RefusalOf(const CSList& answer) {
  const int code = answer.Int(answer_field::kErrorCode);
  return MakeError(code != 0 ? code : -1, answer.Text(answer_field::kErrorText));
}

}  // namespace QuendrixAPI
