#pragma once

#include <optional>
#include <string_view>

#include "comm/FrontAddress.h"

namespace QuendrixAPI {

inline constexpr std::string_view kAddressPartTooLong = "a part of the address is too long";

// What an address text gives: the front, or, for the log, what is wrong with the text.
struct FrontAddressReading {
  std::optional<CFrontAddress> front = std::nullopt;
  std::string_view fault = {};
};

// Reads "tcp://host:port", or "<proxy scheme>://host:port/[user:password@]proxyHost:proxyPort" with the proxy scheme
// "socks4", "socks5" or "http". A malformed text gives a front that never answers. No front for another scheme, for a
// proxy scheme without the proxy, when a port is not from 1 to 65535, since a port cut to 16 bits would send the login
// elsewhere, nor when a host, the user or the password is too long to be used whole.
FrontAddressReading ParseFrontAddress(std::string_view text);

}  // namespace QuendrixAPI
