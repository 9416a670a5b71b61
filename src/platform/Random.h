#pragma once

#include <cstdint>

namespace QuendrixAPI::platform {

// From the system's random source, so that the host's rand() sequence is neither used nor disturbed.
std::uint64_t RandomNumber();

// From 0 to bound - 1.
inline std::uint32_t RandomBelow(std::uint32_t bound) { return static_cast<std::uint32_t>(RandomNumber() % bound); }

}  // namespace QuendrixAPI::platform
