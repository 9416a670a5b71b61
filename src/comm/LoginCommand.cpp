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
  CSList fields(command);
  const int function = fields.Int(request_field::kFunction);
  std::optional<Credentials> credentials;
  if (IsLoginFunction(function)) {
    const int userField = request_field::kCustomer + (function == kShiftedLoginFunction ? 1 : 0);
    credentials = Credentials{fields.GetAt(userField), SecretText(fields.GetAt(userField + 1))};
  }
  fields.Wipe();
  return credentials;
}

void StampLoginCommand(CSList& command, std::string_view macText) {
  command.SetAt(macText, request_field::kMac);
  while (command.GetCount() <= kVersionField) command.Add("");
  command.SetAt(GetLibraryVersion(), kVersionField);
}

bool GetsLoginToken(const CSList& command) { return command.Code(kKindField) == '3'; }

bool IsFlowControlled(const CSList& command) { return command.Int(kKindField) != 2; }

// The command holds the password, and so do the fields that it is built from.
SecretText MakeReloginCommand(const std::string& command, std::string_view token) {
  CSList fields(command);
  SecretText relogin(command);
  if (GetsLoginToken(fields) && fields.Code(kProofField) == '2') {
    fields.SetAt("9", kProofField);
    fields.SetAt(token, kTokenField);
    relogin = SecretText(fields.Join());
  }
  fields.Wipe();
  return relogin;
}

}  // namespace QuendrixAPI
