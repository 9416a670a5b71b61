#pragma once

#include <optional>
#include <string_view>

#include "comm/FrontAddress.h"

namespace QuendrixAPI {

inline constexpr std::string_view kAddressPartTooLong = "a part of the address is too long";
inline constexpr std::string_view kPortOutOfRange = "a port is not from 1 to 65535";

// Whether a number can be a front's or a proxy's port: one cut to 16 bits would send the login elsewhere.
bool IsPort(int number);

// What an address text gives: the front, or, for the log, what is wrong with the text.
struct FrontAddressReading {
  std::optional<CFrontAddress> front = std::nullopt;
  std::string_view fault = {};
};

// Reads "tcp://host:port", or "<proxy scheme>://host:port/[user:password@]proxyHost:proxyPort" with the proxy scheme
// "socks4", "socks5" or "http". A malformed text gives a front that never answers. No front for another scheme, for a
// proxy scheme without the proxy, when a port is not one (IsPort), nor when a host, the user or the password is too
// long to be used whole.
FrontAddressReading ParseFrontAddress(std::string_view text);

}  // namespace QuendrixAPI
