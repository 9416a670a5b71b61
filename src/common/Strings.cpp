#include "common/Strings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/Numbers.h"

namespace QuendrixAPI {
namespace {

bool IsPadding(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimmedLeft(std::string_view text) {
  while (!text.empty() && IsPadding(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && IsPadding(text.back())) text.remove_suffix(1);
  return text;
}

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

char* SafeStrCopy(char* dest, std::string_view source, std::size_t size) {
  if (size == 0) return dest;
  const std::size_t length = source.empty() ? 0 : strnlen(source.data(), std::min(source.size(), size - 1));
  if (length > 0) std::memmove(dest, source.data(), length);
  std::memset(dest + length, 0, size - length);
  return dest;
}

int SafeSprintf(char* buffer, std::size_t size, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = SafeVsprintf(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}

int SafeVsprintf(char* buffer, std::size_t size, const char* format, std::va_list arguments) {
  if (size == 0) return -1;
  const int length = std::vsnprintf(buffer, size, format, arguments);
  if (length < 0) *buffer = '\0';
  return length >= 0 && static_cast<std::size_t>(length) < size ? length : -1;
}

std::string_view TakeNulEnded(std::string_view& field) {
  const std::size_t end = std::min(field.find('\0'), field.size());
  const std::string_view text = field.substr(0, end);
  field.remove_prefix(std::min(end + 1, field.size()));
  return text;
}

std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  std::string text;
  text.reserve(length);
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return ToLower(a) == ToLower(b); });
}

std::string_view Trimmed(std::string_view text) { return TrimmedRight(TrimmedLeft(text)); }

void TrimLeft(char* text) {
  const std::string_view rest = TrimmedLeft(text);
  std::memmove(text, rest.data(), rest.size() + 1);
}

char* TrimRight(char* text) {
  text[TrimmedRight(text).size()] = '\0';
  return text;
}

char* Trim(char* text) {
  TrimLeft(text);
  return TrimRight(text);
}

int HashString(std::string_view text) {
  std::uint32_t hash = 0;
  for (const char c : text) hash = hash * 131 + static_cast<std::uint32_t>(static_cast<signed char>(c));
  return static_cast<int>(hash & 0x7FFFFFFF);
}

std::string StripFirstDigitChar(std::string_view text) {
  std::string stripped(text);
  const auto digit = std::find_if(stripped.begin(), stripped.end(), IsDigit);
  if (digit != stripped.end()) stripped.erase(digit);
  return stripped;
}

std::string_view Gb18030Prefix(std::string_view text, std::size_t most) {
  constexpr unsigned char kLowestLead = 0x81;
  constexpr unsigned char kHighestLead = 0xFE;
  constexpr std::size_t kPairLength = 2;
  constexpr std::size_t kQuadLength = 4;
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  // A lead byte begins a pair, or four bytes when a digit follows it. The bytes after a lead may look like leads
  // themselves, so the characters are counted from the start.
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t length = 1;
    if (byteAt(end) >= kLowestLead && byteAt(end) <= kHighestLead && end + 1 < text.size()) {
      length = std::min(IsDigit(text[end + 1]) ? kQuadLength : kPairLength, text.size() - end);
    }
    if (end + length > most) break;
    end += length;
  }
  return text.substr(0, end);
}

std::string StripDigits(std::string_view text) {
  std::string stripped(text);
  std::erase_if(stripped, IsDigit);
  return stripped;
}

void ShiftTimeText(const char* source, int sourceLength, int shiftSeconds, char* dest, int destSize) {
  constexpr int kTimeLength = 8;
  constexpr long long kSecondsPerDay = 24 * 3600;
  if (source == nullptr || sourceLength != kTimeLength || dest == nullptr || destSize <= kTimeLength) return;

  const auto part = [source](int position) -> long long { return ToInt({source + position, 2}); };
  const long long shifted = part(0) * 3600 + part(3) * 60 + part(6) + shiftSeconds;
  const auto time = static_cast<int>((shifted % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay);
  SafeSprintf(dest, static_cast<std::size_t>(destSize), "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
}

}  // namespace QuendrixAPI
