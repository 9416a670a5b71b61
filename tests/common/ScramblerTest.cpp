#include <gmock/gmock.h>

#include <cstdlib>

#include "common/Scrambler.h"
#include "common/Settings.h"

namespace QuendrixAPI {
namespace {

TEST(Scrambler, MatchesKnownAnswers) {
  const std::pair<const char*, const char*> cases[] = {
      {"B|1|1,5|16002|", "$SECRET$GBDDNHKCIHOHLHICOHKHGGJHAGCD"},
      {"TOLVIRN!", "$SECRET$AAAAAAAAAAAAAAFH"},
  };
  for (const auto& [plain, scrambled] : cases) {
    std::string out;
    EXPECT_TRUE(EncryptPassword(plain, out));
    EXPECT_EQ(out, scrambled);
    EXPECT_TRUE(DecryptPassword(scrambled, out));
    EXPECT_EQ(out, plain);
  }
}

TEST(Scrambler, ReadsBackTheLongestTextItAccepts) {
  std::string plain;
  while (plain.size() < 8191) plain += static_cast<char>(1 + plain.size() % 255);
  std::string scrambled;
  std::string back;
  ASSERT_TRUE(EncryptPassword(plain, scrambled));
  ASSERT_TRUE(DecryptPassword(scrambled, back));
  EXPECT_EQ(back, plain);

  EXPECT_FALSE(DecryptPassword(scrambled + "AA", back));
  EXPECT_FALSE(EncryptPassword(plain + 'x', scrambled));
}

TEST(Scrambler, ReportsWhatItCannotCode) {
  std::string out;
  EXPECT_FALSE(EncryptPassword("", out));
  EXPECT_EQ(out, "$SECRET$");
  EXPECT_FALSE(DecryptPassword("plain line", out));
  EXPECT_EQ(out, "plain line");
  EXPECT_FALSE(DecryptPassword("$SECRET$ABC", out));
  EXPECT_FALSE(CodePassword(false, "text", "", out));
  EXPECT_EQ(out, "plain line");
  EXPECT_TRUE(DecryptPassword("$SECRET$", out));
  EXPECT_EQ(out, "");
}

TEST(Scrambler, TakesItsKeyFromTheEnvironmentUnlessThatIsEmpty) {
  for (const auto& [key, scrambled] : {std::pair{"k", "$SECRET$PD"}, std::pair{"", "$SECRET$AA"}}) {
    setenv("QX_STREAM_KEY", key, 1);
    LoadSettings();
    std::string out;
    EXPECT_TRUE(EncryptPassword("T", out));
    EXPECT_EQ(out, scrambled);
  }
}

}  // namespace
}  // namespace QuendrixAPI
