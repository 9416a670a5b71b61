#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace QuendrixAPI {

// The text of a record's field. A client may fill the array to its end without a NUL.
template <std::size_t N>
std::string_view TextOf(const char (&field)[N]) {
  return {field, strnlen(field, N)};
}

// Copies at most size - 1 characters and fills the rest of `dest` with NULs.
char* SafeStrCopy(char* dest, std::string_view source, std::size_t size);

template <std::size_t N>
char* SafeStrCopy(char (&dest)[N], std::string_view source) {
  return SafeStrCopy(dest, source, N);
}

// Always terminates the buffer. Returns the length, or -1 when the text was cut. Not for doubles: see Numbers.h.
[[gnu::format(printf, 3, 4)]] int SafeSprintf(char* buffer, std::size_t size, const char* format, ...);

// SafeSprintf for a caller that has taken the arguments itself.
[[gnu::format(printf, 3, 0)]] int SafeVsprintf(char* buffer, std::size_t size, const char* format,
                                               std::va_list arguments);

std::string Concat(std::initializer_list<std::string_view> pieces);

// The longest start of a GB18030 text that has at most `most` bytes and cuts no character in half, for a text that
// may be too long for its field.
std::string_view Gb18030Prefix(std::string_view text, std::size_t most);

// Takes the text before the first NUL, and the NUL, from the front of a field of NUL-ended texts; the whole rest when
// no NUL is left, and nothing when the field is used up.
std::string_view TakeNulEnded(std::string_view& field);

// True for "" and for the single blank that stands for an empty field.
inline bool IsBlankString(std::string_view text) { return text.empty() || text == " "; }

// Unlike <cctype>, these two do not follow the host's locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

// The text without blanks, tabs, CR and LF at its ends.
std::string_view Trimmed(std::string_view text);

// The same, in place.
void TrimLeft(char* text);
char* TrimRight(char* text);
char* Trim(char* text);

inline bool IsNonEmpty(const char* text) { return text != nullptr && *text != '\0'; }

// Never negative. The back end sees it, so it must not change.
int HashString(std::string_view text);

// "AB1405" gives "AB405". A text without a digit comes back whole.
std::string StripFirstDigitChar(std::string_view text);
// "AB1405" gives "AB".
std::string StripDigits(std::string_view text);

// Writes the time "HH:MM:SS" moved by some seconds. Leaves `dest` alone unless the source has eight characters and
// `dest` has room for them.
void ShiftTimeText(const char* source, int sourceLength, int shiftSeconds, char* dest, int destSize);

}  // namespace QuendrixAPI
