#include "log/Masking.h"

#include <algorithm>

#include "common/CSList.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr std::string_view kMask = "********";
constexpr std::size_t kNotFound = std::string_view::npos;

constexpr std::string_view kRequestMark = "]R";
constexpr std::string_view kCommandOpening = "szLoginCmd[";
constexpr std::string_view kCommandClosing = "] is not a Login Command.";

enum RequestField { kFunction = 3, kPassword = 7, kSecondPassword = 8, kOneTimePassword = 18, kLoginToken = 22 };

enum Function {
  kShiftedLogin = 61,  // its user and password stand one field further right
  kAlternateLogin = 5501,
  kLogin = 6011,
  kUserPasswordUpdate = 6023,
  kAccountPasswordUpdate = 6024,
  kBankOperation = 6041,
};

bool IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::optional<std::string> MaskRequest(std::string_view line) {
  SecretList request(line);
  const int function = request.Int(kFunction);
  if (function < 1 && request.Text(kFunction) != "0") return std::nullopt;

  request.SetAt(kMask, kPassword);
  if (IsOneOf(function, {kUserPasswordUpdate, kAccountPasswordUpdate, kBankOperation, kShiftedLogin})) {
    request.SetAt(kMask, kSecondPassword);
  }
  if (function == kLogin && !request.IsBlank(kOneTimePassword)) request.SetAt(kMask, kOneTimePassword);
  if (IsOneOf(function, {kLogin, kAlternateLogin, kShiftedLogin}) && !request.IsBlank(kLoginToken)) {
    request.SetAt(kMask, kLoginToken);
  }
  return request.Join();
}

// The command was refused, so its function number says nothing: every field that can hold a secret is masked.
std::string MaskRefusedCommand(std::string_view line) {
  const std::size_t end = std::min(line.rfind(kCommandClosing), line.size());
  return MaskFields(line.substr(0, end), {kPassword, kSecondPassword, kOneTimePassword, kLoginToken})
      .append(line.substr(end));
}

}  // namespace

std::string MaskFields(std::string_view text, std::initializer_list<int> fields) {
  std::string masked;
  masked.reserve(text.size());
  for (int index = 0;; ++index) {
    const std::size_t end = text.find('|');
    const std::string_view field = text.substr(0, end);
    masked += IsOneOf(index, fields) && !IsBlankString(field) ? kMask : field;
    if (end == kNotFound) return masked;
    masked += '|';
    text.remove_prefix(end + 1);
  }
}

std::optional<std::string> MaskLogLine(std::string_view line) {
  const std::string_view firstField = line.substr(0, line.find('|'));
  if (firstField.find(kCommandOpening) != kNotFound) return MaskRefusedCommand(line);
  if (firstField.find(kRequestMark) != kNotFound) return MaskRequest(line);
  return std::nullopt;
}

}  // namespace QuendrixAPI
