#pragma once

#include <cstddef>
#include <cstdint>

// Numbers as they travel on the wire and lie in files, whatever the host's byte order and the bytes' alignment.
namespace QuendrixAPI {

template <class Number>
Number LoadLittleEndian(const char* bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(Number); ++i) value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
  return static_cast<Number>(value);
}

template <class Number>
void StoreLittleEndian(char* bytes, Number value) {
  for (std::size_t i = 0; i < sizeof value; ++i) bytes[i] = static_cast<char>(value >> 8 * i);
}

}  // namespace QuendrixAPI
