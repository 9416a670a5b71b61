#include "common/Numbers.h"

#include <algorithm>
#include <charconv>

#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxPriceLength = 15;
constexpr int kFixedDecimals = 6;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Removes the blanks and the sign in front of a number. True for a minus.
bool TakeSign(std::string_view& text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

// For an unsigned number that no double holds: whether it is too large, rather than too close to zero.
bool IsTooLarge(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view digits = number.substr(0, exponentAt);
  const long long exponent = exponentAt == std::string_view::npos ? 0 : ToInt(number.substr(exponentAt + 1));
  const auto point = static_cast<long long>(std::min(digits.find('.'), digits.size()));
  const auto firstSignificant = static_cast<long long>(digits.find_first_not_of("0."));
  return point - firstSignificant + exponent > 0;
}

}  // namespace

int ToInt(std::string_view text) {
  constexpr long long kBeyondInt = 1LL << 32;
  const bool negative = TakeSign(text);
  long long value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) break;
    value = std::min(value * 10 + (c - '0'), kBeyondInt);
  }
  return ClampToInt(negative ? -value : value);
}

double ToDouble(std::string_view text) {
  const bool negative = TakeSign(text);
  // Keeps out "inf" and "nan", which would poison every sum they enter.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return 0;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::invalid_argument) return 0;
  if (result.ec == std::errc::result_out_of_range) {
    value = IsTooLarge({text.data(), result.ptr}) ? std::numeric_limits<double>::max() : 0;
  }
  return negative ? -value : value;
}

double StrToPrice(std::string_view text) {
  return IsBlankString(text) ? kNoValue : ToDouble(text.substr(0, kMaxPriceLength));
}

int ClampToInt(long long value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

void AppendInt(std::string& text, long long value) {
  char digits[std::numeric_limits<long long>::digits10 + 2];
  text.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

void AppendFixed(std::string& text, double value) {
  char digits[std::numeric_limits<double>::max_exponent10 + kFixedDecimals + 3];
  text.append(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, kFixedDecimals).ptr);
}

}  // namespace QuendrixAPI
