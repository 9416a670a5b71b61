#include "comm/Lzo.h"

#include <lzo/lzo1x.h>

namespace QuendrixAPI {
namespace {

std::optional<std::size_t> Run(lzo_compress_t function, std::string_view input, std::span<char> output, void* work) {
  static const bool passedSelfCheck = lzo_init() == LZO_E_OK;
  if (!passedSelfCheck) return std::nullopt;

  lzo_uint length = output.size();
  const int result = function(reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                              reinterpret_cast<unsigned char*>(output.data()), &length, work);
  if (result != LZO_E_OK) return std::nullopt;
  return length;
}

}  // namespace

std::optional<std::size_t> LzoCompress(std::string_view input, std::span<char> output) {
  if (output.size() < LzoWorstCase(input.size())) return std::nullopt;
  // LZO1X-1 with its smallest dictionary: the format is the same and a packet is too short to gain from a larger one.
  // It is cleared for every packet, and it fits on the stack, so threads need not take turns.
  alignas(std::max_align_t) char dictionary[LZO1X_1_11_MEM_COMPRESS];
  return Run(lzo1x_1_11_compress, input, output, dictionary);
}

std::optional<std::size_t> LzoDecompress(std::string_view input, std::span<char> output) {
  return Run(lzo1x_decompress_safe, input, output, nullptr);
}

}  // namespace QuendrixAPI
