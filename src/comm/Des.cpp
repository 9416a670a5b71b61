#include "comm/Des.h"

#include <bit>
#include <cstring>

namespace QuendrixAPI {
namespace {

// The tables of FIPS 46-3, which numbers bits from 1 at the most significant one.
// clang-format off
constexpr std::array<int, 56> kPermutedChoice1 = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18, 10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22, 14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4};

constexpr std::array<int, 48> kPermutedChoice2 = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr std::array<int, 16> kLeftShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::array<int, 32> kPermutationP = {
    16,  7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};

constexpr std::uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}}};
// clang-format on

// A choice of bits from a number of some bytes, done with one look-up for each byte.
template <std::size_t Bytes>
class BitChoice {
 public:
  // Input bit sources[i] goes to the output bit of weight 2 ^ place(i).
  template <std::size_t N, class Place>
  constexpr BitChoice(const std::array<int, N>& sources, Place place) {
    for (std::size_t i = 0; i < N; ++i) {
      const int source = static_cast<int>(Bytes) * 8 - sources[i];
      const std::uint64_t target = std::uint64_t{1} << place(i);
      for (unsigned byte = 0; byte < 256; ++byte) {
        if (((byte >> (source % 8)) & 1) != 0) m_tables[source / 8][byte] |= target;
      }
    }
  }

  constexpr std::uint64_t operator()(std::uint64_t input) const {
    std::uint64_t output = 0;
#pragma GCC unroll 8
    for (std::size_t i = 0; i < Bytes; ++i) output |= m_tables[i][(input >> (8 * i)) & 0xFF];
    return output;
  }

 private:
  std::uint64_t m_tables[Bytes][256] = {};
};

// A round key gives each S-box a byte of its own: boxes 0, 2, 4, 6 in the high word and 1, 3, 5, 7 in the low word.
// Two rotations of the half block then line up with it, and the expansion costs nothing.
constexpr std::size_t ShiftOfBox(std::size_t box) { return (box % 2 == 0 ? 56 : 24) - box / 2 * 8; }

constexpr BitChoice<8> kChooseKeyBits(kPermutedChoice1, [](std::size_t i) { return 55 - i; });
constexpr BitChoice<7> kChooseRoundKey(kPermutedChoice2, [](std::size_t i) { return ShiftOfBox(i / 6) + 5 - i % 6; });

// Each S-box with the permutation P already applied to its output.
constexpr auto kPermutedBoxes = [] {
  constexpr BitChoice<4> kPermute(kPermutationP, [](std::size_t i) { return 31 - i; });
  std::array<std::array<std::uint32_t, 64>, 8> boxes{};
  for (unsigned box = 0; box < 8; ++box) {
    for (unsigned input = 0; input < 64; ++input) {
      const std::uint64_t output = kSBoxes[box][((input >> 4) & 2) | (input & 1)][(input >> 1) & 15];
      boxes[box][input] = static_cast<std::uint32_t>(kPermute(output << (28 - 4 * box)));
    }
  }
  return boxes;
}();

std::uint64_t SwapToBigEndian(std::uint64_t value) {
  return std::endian::native == std::endian::big ? value : __builtin_bswap64(value);
}

std::uint64_t LoadBlock(const char* bytes) {
  std::uint64_t block = 0;
  std::memcpy(&block, bytes, sizeof block);
  return SwapToBigEndian(block);
}

void StoreBlock(char* bytes, std::uint64_t block) {
  block = SwapToBigEndian(block);
  std::memcpy(bytes, &block, sizeof block);
}

std::uint64_t Rotate28(std::uint64_t half, int count) { return ((half << count) | (half >> (28 - count))) & 0xFFFFFFF; }

inline std::uint32_t Feistel(std::uint32_t half, std::uint64_t roundKey) {
  const std::uint32_t even = std::rotr(half, 3) ^ static_cast<std::uint32_t>(roundKey >> 32);
  const std::uint32_t odd = std::rotl(half, 1) ^ static_cast<std::uint32_t>(roundKey);
  std::uint32_t output = 0;
#pragma GCC unroll 8
  for (std::size_t box = 0; box < 8; ++box) {
    output |= kPermutedBoxes[box][((box % 2 == 0 ? even : odd) >> (ShiftOfBox(box) % 32)) & 63];
  }
  return output;
}

// Each round of a block waits for the one before it, so the processor is kept busy with several blocks at once.
template <std::size_t Blocks, class KeyIterator>
void RunRounds(char* bytes, KeyIterator roundKey, KeyIterator end) {
  std::uint32_t left[Blocks];
  std::uint32_t right[Blocks];
  for (std::size_t i = 0; i < Blocks; ++i) {
    const std::uint64_t block = LoadBlock(bytes + i * Des::kBlockSize);
    left[i] = static_cast<std::uint32_t>(block >> 32);
    right[i] = static_cast<std::uint32_t>(block);
  }
  for (; roundKey != end; roundKey += 2) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < Blocks; ++i) left[i] ^= Feistel(right[i], roundKey[0]);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < Blocks; ++i) right[i] ^= Feistel(left[i], roundKey[1]);
  }
  for (std::size_t i = 0; i < Blocks; ++i) {
    StoreBlock(bytes + i * Des::kBlockSize, std::uint64_t{right[i]} << 32 | left[i]);
  }
}

template <class KeyIterator>
void RunBlocks(std::span<char> blocks, KeyIterator firstKey, KeyIterator end) {
  constexpr std::size_t kBlocksAtOnce = 4;
  constexpr std::size_t kStride = kBlocksAtOnce * Des::kBlockSize;
  for (; blocks.size() >= kStride; blocks = blocks.subspan(kStride)) {
    RunRounds<kBlocksAtOnce>(blocks.data(), firstKey, end);
  }
  for (; blocks.size() >= Des::kBlockSize; blocks = blocks.subspan(Des::kBlockSize)) {
    RunRounds<1>(blocks.data(), firstKey, end);
  }
}

}  // namespace

Des::Des(std::span<const char, kBlockSize> key) {
  const std::uint64_t keyBits = kChooseKeyBits(LoadBlock(key.data()));
  std::uint64_t high = keyBits >> 28;
  std::uint64_t low = keyBits & 0xFFFFFFF;
  for (std::size_t round = 0; round < m_roundKeys.size(); ++round) {
    high = Rotate28(high, kLeftShifts[round]);
    low = Rotate28(low, kLeftShifts[round]);
    m_roundKeys[round] = kChooseRoundKey(high << 28 | low);
  }
}

void Des::Encrypt(std::span<char> blocks) const { RunBlocks(blocks, m_roundKeys.begin(), m_roundKeys.end()); }

void Des::Decrypt(std::span<char> blocks) const { RunBlocks(blocks, m_roundKeys.rbegin(), m_roundKeys.rend()); }

}  // namespace QuendrixAPI
