#include "comm/LoginCommand.h"

#include "comm/RecordFields.h"
#include "common/Settings.h"

namespace QuendrixAPI {
namespace {

constexpr int kLoginFunction = 6011;
constexpr int kOtherLoginFunction = 5501;
// Has its user and password one field further on.
constexpr int kShiftedLoginFunction = 61;

constexpr int kKindField = 11;
constexpr int kVersionField = 13;
constexpr int kProofField = 14;
constexpr int kTokenField = 22;

constexpr std::size_t kMinCommandLength = 9;
constexpr std::size_t kMaxCommandLength = 511;

}  // namespace

bool IsLoginFunction(int function) {
  return function == kLoginFunction || function == kOtherLoginFunction || function == kShiftedLoginFunction;
}

std::optional<Credentials> ReadCredentials(std::string_view command) {
  if (command.size() < kMinCommandLength || command.size() > kMaxCommandLength) return std::nullopt;
  const CSList fields(command);
  const int function = fields.Int(request_field::kFunction);
  if (!IsLoginFunction(function)) return std::nullopt;
  const int userField = request_field::kCustomer + (function == kShiftedLoginFunction ? 1 : 0);
  return Credentials{fields.GetAt(userField), fields.GetAt(userField + 1)};
}

void StampLoginCommand(CSList& command, std::string_view macText) {
  command.SetAt(macText, request_field::kMac);
  while (command.GetCount() <= kVersionField) command.Add("");
  command.SetAt(GetLibraryVersion(), kVersionField);
}

bool GetsLoginToken(const CSList& command) { return command.Code(kKindField) == '3'; }

bool IsFlowControlled(const CSList& command) { return command.Int(kKindField) != 2; }

std::string MakeReloginCommand(const std::string& command, std::string_view token) {
  CSList fields(command);
  if (!GetsLoginToken(fields) || fields.Code(kProofField) != '2') return command;
  fields.SetAt("9", kProofField);
  fields.SetAt(token, kTokenField);
  return fields.Join();
}

}  // namespace QuendrixAPI
