#include "common/Secret.h"

#include <string.h>

namespace QuendrixAPI {

void WipeBytes(void* bytes, std::size_t size) { explicit_bzero(bytes, size); }

void WipeText(std::string& text) {
  text.resize(text.capacity());
  WipeBytes(text.data(), text.size());
  text.clear();
}

}  // namespace QuendrixAPI
