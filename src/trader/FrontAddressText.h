#pragma once

#include <optional>
#include <string_view>

#include "comm/FrontAddress.h"

namespace QuendrixAPI {

// Reads "tcp://host:port", or "<proxy scheme>://host:port/[user:password@]proxyHost:proxyPort". A malformed text gives
// a front that never answers. Nothing when a host, the user or the password is too long to be used whole.
std::optional<CFrontAddress> ParseFrontAddress(std::string_view text);

}  // namespace QuendrixAPI
