#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// LZO1X for packet bodies. Any number of threads may call both functions at once.
namespace QuendrixAPI {

// The room that LzoCompress asks for: data that does not shrink grows a little.
constexpr std::size_t LzoWorstCase(std::size_t length) { return length + length / 16 + 67; }

// Both give the output's length, or nothing on failure. Neither writes outside `output`.
std::optional<std::size_t> LzoCompress(std::string_view input, std::span<char> output);
std::optional<std::size_t> LzoDecompress(std::string_view input, std::span<char> output);

}  // namespace QuendrixAPI
