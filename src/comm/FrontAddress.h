#pragma once

#include <string>

namespace QuendrixAPI {

// Where a front listens, and the proxy that leads there.
struct CFrontAddress {
  std::string host;
  int port = 0;
  int proxyType = 0;  // a ProxyType
  std::string proxyHost;
  int proxyPort = 0;
  std::string proxyUser;
  std::string proxyPassword;

  bool operator==(const CFrontAddress&) const = default;
};

}  // namespace QuendrixAPI
