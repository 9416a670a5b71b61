#include "common/Secret.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <new>
#include <string>

#include "common/CSList.h"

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

// A text that takes a piece of itself, as a trimmed password does, keeps that piece and nothing of the rest.
TEST(Secret, ATextGivenAPieceOfItselfKeepsOnlyThat) {
  SecretText secret(std::string("   open-sesame, and what it opens   "));
  secret = Trimmed(secret);
  EXPECT_EQ(secret, "open-sesame, and what it opens");
  secret = std::string_view(secret).substr(5, 6);
  EXPECT_EQ(secret, "sesame");
  secret.resize(secret.capacity());
  EXPECT_TRUE(IsZero(secret.data() + 6, secret.size() - 6));
}

// A list whose text outgrew the room it holds inline leaves nothing in that room either.
TEST(Secret, AListWipesTheRoomItOutgrew) {
  alignas(SecretList) unsigned char storage[sizeof(SecretList)];
  auto* const list = new (storage) SecretList("R||1|6011|9000|station|800001|open-sesame|");
  list->Add(std::string(2000, 'x'));
  list->~SecretList();
  const std::string left(reinterpret_cast<const char*>(storage), sizeof storage);
  EXPECT_EQ(left.find("open-sesame"), std::string::npos);
}

}  // namespace
}  // namespace QuendrixAPI
