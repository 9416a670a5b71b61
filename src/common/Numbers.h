#pragma once

#include <limits>
#include <string>
#include <string_view>

// Numbers as the back end writes them, whatever locale the host has set.
namespace QuendrixAPI {

// The API's mark for a price that is absent.
inline constexpr double kNoValue = std::numeric_limits<double>::max();

// The number at the start of the text, after blanks and a sign; 0 when there is none. Out of range gives the nearest
// value that the type has.
int ToInt(std::string_view text);
double ToDouble(std::string_view text);

// ToDouble of the first 15 characters, or kNoValue for a blank text.
double StrToPrice(std::string_view text);

// The nearest int. Sums of volumes that come from the network go through it.
int ClampToInt(long long value);

void AppendInt(std::string& text, long long value);
// Six decimals, as "%f".
void AppendFixed(std::string& text, double value);

}  // namespace QuendrixAPI
