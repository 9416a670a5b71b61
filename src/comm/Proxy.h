#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comm/ServerRecord.h"
#include "platform/Event.h"

namespace QuendrixAPI {

class CSSocket;

inline bool IsHttpProxy(ProxyType type) { return type == kProxyHttp || type == kProxyHttpWithUser; }

// Asks the proxy that `socket` is connected to for a tunnel, and gives a code of ErrorCodes.h. Reads the proxy's
// replies to their last byte and no further: what follows belongs to the front. Each reply has g_timing.proxyReply,
// and all of them together no more than `limit` has left.
int OpenTunnel(CSSocket& socket, const ProxySettings& proxy, const std::string& host, std::uint16_t port,
               const platform::Deadline& limit);

// Without line breaks.
std::string Base64Encode(std::string_view text);

}  // namespace QuendrixAPI
