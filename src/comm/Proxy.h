#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comm/ServerRecord.h"

namespace QuendrixAPI {

class CSSocket;

inline bool IsHttpProxy(ProxyType type) { return type == kProxyHttp || type == kProxyHttpWithUser; }

// Asks the proxy that `socket` is connected to for a tunnel, and gives a code of ErrorCodes.h. Reads the proxy's
// replies to their last byte and no further: what follows belongs to the front.
int OpenTunnel(CSSocket& socket, const ProxySettings& proxy, const std::string& host, std::uint16_t port);

// Without line breaks.
std::string Base64Encode(std::string_view text);

}  // namespace QuendrixAPI
