#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace QuendrixAPI::platform {

using MacAddress = std::array<std::uint8_t, 6>;

// Interface types and states, numbered as in the interface MIB and the routing MIB.
inline constexpr int kAdapterOther = 1;
inline constexpr int kAdapterEthernet = 6;
inline constexpr int kAdapterWireless = 71;
inline constexpr int kAdapterDown = 0;
inline constexpr int kAdapterOperational = 5;

struct Adapter {
  MacAddress address{};
  int type = kAdapterOther;
  int status = kAdapterDown;
};

// The adapters that have a hardware address, in the system's order and without the loopback. Nothing when the system
// refuses the question, as some sandboxes do.
std::optional<std::vector<Adapter>> ListAdapters();

// The same list from a second source, the kernel's device files.
std::vector<Adapter> ListAdaptersFromDeviceFiles();

}  // namespace QuendrixAPI::platform
