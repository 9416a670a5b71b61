#include <gmock/gmock.h>

#include <cfloat>
#include <climits>

#include "common/Numbers.h"
#include "support/CommaLocale.h"

namespace QuendrixAPI {
namespace {

class Numbers : public testing::Test {
  void SetUp() override { ASSERT_TRUE(test::UseCommaLocale()); }
};

TEST_F(Numbers, ReadsIntsAndSaturates) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},      {" ", 0},   {"x1", 0},   {" \t42x", 42},          {"+7", 7},
      {"-7.9", -7}, {"+-7", 0}, {"010", 10}, {"2147483648", INT_MAX}, {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ToInt(text), value) << text;
}

TEST_F(Numbers, ReadsDoublesAndSaturates) {
  const std::string zeros(400, '0');
  const std::pair<std::string, double> cases[] = {
      {"", 0},
      {".", 0},
      {" +12.5x", 12.5},
      {"-.25", -0.25},
      {"1,5", 1},
      {"2e3", 2000},
      {"2e", 2},
      {"--1", 0},
      {"nan", 0},
      {"-inf", 0},
      {"1e999", DBL_MAX},
      {"-1e99999999999", -DBL_MAX},
      {"1e-999", 0},
      {"1" + zeros + "e-5", DBL_MAX},
      {"0." + zeros + "1e5", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ToDouble(text), value) << text;
}

TEST_F(Numbers, ReadsPrices) {
  EXPECT_EQ(StrToPrice(""), DBL_MAX);
  EXPECT_EQ(StrToPrice(" "), DBL_MAX);
  EXPECT_EQ(StrToPrice("  "), 0);
  EXPECT_EQ(StrToPrice("12.5"), 12.5);
  EXPECT_EQ(StrToPrice("1234567890123456"), 123456789012345);
}

TEST_F(Numbers, WritesEvenTheWidestValues) {
  std::string text;
  AppendFixed(text, 3456.7);
  AppendInt(text, LLONG_MIN);
  EXPECT_EQ(text, "3456.700000-9223372036854775808");

  text.clear();
  AppendFixed(text, -DBL_MAX);
  EXPECT_THAT(text, testing::MatchesRegex("-17976931348623157[0-9]{292}\\.000000"));
}

}  // namespace
}  // namespace QuendrixAPI
