#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Secret.h"

namespace QuendrixAPI {

enum ProxyType { kProxyNone, kProxySocks4, kProxySocks5, kProxySocks5WithUser, kProxyHttp, kProxyHttpWithUser };

// Any number that names no kind of proxy means a direct connection.
inline ProxyType ToProxyType(int number) {
  return number >= kProxySocks4 && number <= kProxyHttpWithUser ? static_cast<ProxyType>(number) : kProxyNone;
}

inline constexpr int kServerSlotCount = 3;
inline constexpr std::size_t kMaxHostLength = 255;

struct CServerSlot {
  std::string host;  // a name or a dotted address; empty in an unused slot
  int port = 0;      // the low 16 bits count
};

struct ProxySettings {
  ProxyType type = kProxyNone;
  std::string host;
  int port = 0;
  std::string user;
  SecretText password;
};

// Where a connection may find its front: up to three addresses, all behind the same proxy.
struct CServerRecord {
  int currentSlot = 0;  // tried first; follows the slot that connected
  std::array<CServerSlot, kServerSlotCount> slots;
  ProxySettings proxy;
};

// A host goes into proxy requests as it stands, where a blank or a line break would start a request of its own.
inline bool IsAcceptableHost(std::string_view host) {
  return host.size() <= kMaxHostLength &&
         std::none_of(host.begin(), host.end(), [](unsigned char c) { return c <= ' ' || c == '\x7f'; });
}

}  // namespace QuendrixAPI
