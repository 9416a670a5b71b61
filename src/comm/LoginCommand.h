#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/CSList.h"
#include "common/Secret.h"

namespace QuendrixAPI {

struct Credentials {
  std::string user;
  SecretText password;
};

bool IsLoginFunction(int function);

// Nothing when the text is not a login command.
std::optional<Credentials> ReadCredentials(std::string_view command);

// Adds the MAC text and the library's version.
void StampLoginCommand(CSList& command, std::string_view macText);

// Whether the answer will carry a token for logging in again.
bool GetsLoginToken(const CSList& command);
bool IsFlowControlled(const CSList& command);

// The command to send after a reconnect. Some kinds of login are repeated with the token as their proof.
SecretText MakeReloginCommand(const std::string& command, std::string_view token);

}  // namespace QuendrixAPI
