#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace QuendrixAPI::platform {

// In network order.
using Ipv4Address = std::array<std::uint8_t, 4>;

std::optional<Ipv4Address> ParseDottedAddress(const std::string& text);
std::string DottedText(const Ipv4Address& address);

// The addresses of a name or a dotted address. Empty when there are none, when the time runs out or when one of the
// events is set first.
std::vector<Ipv4Address> ResolveHost(const std::string& host, std::chrono::milliseconds timeout, Event* abort = nullptr,
                                     Event* otherAbort = nullptr);

// Empty when the system does not tell.
std::string OwnHostName();

}  // namespace QuendrixAPI::platform
