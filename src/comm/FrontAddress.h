#pragma once

#include <string>

#include "common/Secret.h"

namespace QuendrixAPI {

// Where a front listens, and the proxy that leads there.
struct CFrontAddress {
  std::string host;
  int port = 0;
  int proxyType = 0;  // a ProxyType
  std::string proxyHost;
  int proxyPort = 0;
  std::string proxyUser;
  SecretText proxyPassword;

  bool operator==(const CFrontAddress&) const = default;
};

}  // namespace QuendrixAPI
