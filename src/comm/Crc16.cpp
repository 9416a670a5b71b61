#include "comm/Crc16.h"

#include <array>

namespace QuendrixAPI {
namespace {

constexpr unsigned kPolynomial = 0x1021;

// Table n holds the CRC of a byte followed by n zero bytes, so that four bytes can be looked up side by side.
constexpr auto kTables = [] {
  std::array<std::array<std::uint16_t, 256>, 4> tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte << 8;
    for (auto& table : tables) {
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
      table[byte] = static_cast<std::uint16_t>(crc);
    }
  }
  return tables;
}();

}  // namespace

std::uint16_t Crc16(std::string_view bytes) {
  const auto at = [&](std::size_t index) -> unsigned { return static_cast<unsigned char>(bytes[index]); };
  unsigned crc = 0;
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    crc = kTables[3][(crc >> 8) ^ at(i)] ^ kTables[2][(crc & 0xFF) ^ at(i + 1)] ^ kTables[1][at(i + 2)] ^
          kTables[0][at(i + 3)];
  }
  for (; i < bytes.size(); ++i) crc = ((crc & 0xFF) << 8) ^ kTables[0][(crc >> 8) ^ at(i)];
  return static_cast<std::uint16_t>(crc);
}

}  // namespace QuendrixAPI
