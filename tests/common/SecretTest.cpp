#include "common/Secret.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace QuendrixAPI {
namespace {

bool IsZero(const char* bytes, std::size_t size) {
  return std::all_of(bytes, bytes + size, [](char byte) { return byte == 0; });
}

// What a secret leaves behind it in a buffer that is kept, beyond the text's end too, is gone.
TEST(Secret, WipesAllThatATextsBufferHolds) {
  std::string text = "R||1|6011|9000|station|800001|open-sesame|" + std::string(100, 'x');
  text.resize(10);
  WipeText(text);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(IsZero(text.data(), text.capacity()));

  SecretText secret(std::string("open-sesame"));
  secret = "another";
  EXPECT_EQ(secret, "another");
}

}  // namespace
}  // namespace QuendrixAPI
