#pragma once

#include <cstdint>
#include <string_view>

namespace QuendrixAPI {

// CRC-16/XMODEM.
std::uint16_t Crc16(std::string_view bytes);

}  // namespace QuendrixAPI
