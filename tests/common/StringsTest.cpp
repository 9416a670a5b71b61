#include <gmock/gmock.h>

#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

TEST(Strings, CopiesAndFormatsWithinTheBuffer) {
  char buffer[4];
  EXPECT_STREQ(SafeStrCopy(buffer, "abcdef"), "abc");
  SafeStrCopy(buffer, "z");
  EXPECT_THAT(buffer, testing::ElementsAre('z', 0, 0, 0));
  EXPECT_STREQ(SafeStrCopy(buffer, std::string_view()), "");

  EXPECT_EQ(SafeSprintf(buffer, sizeof buffer, "%d", 123), 3);
  EXPECT_EQ(SafeSprintf(buffer, sizeof buffer, "%s", "abcd"), -1);
  EXPECT_STREQ(buffer, "abc");
}

TEST(Strings, Trims) {
  const std::pair<std::string, const char*> cases[] = {{"", ""}, {" \r\n", ""}, {"\t x y\r\n", "x y"}, {"x", "x"}};
  for (auto [text, trimmed] : cases) {
    EXPECT_EQ(Trimmed(text), trimmed);
    EXPECT_STREQ(Trim(text.data()), trimmed);
  }
}

TEST(Strings, HashesSignedBytesInto31Bits) {
  EXPECT_EQ(HashString(""), 0);
  EXPECT_EQ(HashString("abc"), 1677554);
  EXPECT_EQ(HashString("A\x80"), 65 * 131 - 128);
  EXPECT_EQ(HashString("\xff"), 0x7FFFFFFF);
}

TEST(Strings, StripsDigitsFromInstrumentNames) {
  EXPECT_EQ(StripFirstDigitChar("AB1405"), "AB405");
  EXPECT_EQ(StripFirstDigitChar("AB"), "AB");
  EXPECT_EQ(StripDigits("AB1405&C9"), "AB&C");
}

TEST(Strings, ShiftsTimesAcrossMidnight) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"23:59:50", 15, "00:00:05"},    {"00:00:05", -10, "23:59:55"},     {"09:08:07", 0, "09:08:07"},
      {"10:00:00", -3661, "08:58:59"}, {"01:00:00", -180000, "23:00:00"},
  };
  for (const auto& [from, shift, to] : cases) {
    char time[9] = "";
    ShiftTimeText(from, 8, shift, time, sizeof time);
    EXPECT_STREQ(time, to);
  }

  char untouched[9] = "same";
  ShiftTimeText("9:00:00", 7, 1, untouched, 9);
  ShiftTimeText("09:00:00", 8, 1, untouched, 8);
  EXPECT_STREQ(untouched, "same");
}

}  // namespace
}  // namespace QuendrixAPI
