#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace QuendrixAPI {

// The front's block cipher: the 16 rounds of DES without the initial and final permutations, block by block.
// The tables are built by the compiler and each object has its own key schedule, so connections share no lock.
class Des {
 public:
  static constexpr std::size_t kBlockSize = 8;

  explicit Des(std::span<const char, kBlockSize> key);

  // Both work in place on whole blocks.
  void Encrypt(std::span<char> blocks) const;
  void Decrypt(std::span<char> blocks) const;

 private:
  std::array<std::uint64_t, 16> m_roundKeys;
};

}  // namespace QuendrixAPI
