#pragma once

#include <cstdint>

// The numbers of the stream files.
namespace QuendrixAPI {

inline void PutInt32(char* bytes, int value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

inline int GetInt32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return static_cast<int>(value);
}

}  // namespace QuendrixAPI
