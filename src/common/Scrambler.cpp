#include "common/Scrambler.h"

#include <algorithm>

#include "common/LogSink.h"
#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

char ToLetter(int halfByte) { return static_cast<char>('A' + (halfByte & 0x0F)); }
int FromLetter(char letter) { return (letter - 'A') & 0x0F; }

std::string Encode(std::string_view plain, std::string_view key) {
  std::string letters(2 * plain.size(), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto byte = static_cast<unsigned char>(plain[i] ^ key[i % key.size()]);
    letters[2 * i] = ToLetter(byte);
    letters[2 * i + 1] = ToLetter(byte >> 4);
  }
  return letters;
}

std::string Decode(std::string_view letters, std::string_view key) {
  std::string plain(letters.size() / 2, '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const int byte = FromLetter(letters[2 * i]) + 16 * FromLetter(letters[2 * i + 1]);
    plain[i] = static_cast<char>(byte ^ key[i % key.size()]);
  }
  return plain;
}

}  // namespace

bool CodePassword(bool decode, std::string_view in, std::string_view key, std::string& out) {
  const bool wellFormed = decode ? in.size() % 2 == 0 : !in.empty();
  const std::size_t plainLength = decode ? in.size() / 2 : in.size();
  if (key.empty() || !wellFormed || plainLength > kMaxScrambledPlainLength) return false;
  out = decode ? Decode(in, key) : Encode(in, key);
  return true;
}

bool EncryptPassword(std::string_view plain, std::string& out) {
  std::string letters;
  const bool done = CodePassword(false, plain, GetSettings().streamKey, letters);
  out = Concat({kScrambledPrefix, letters});
  if (!done) WriteToLogSink("EncryptPassword False!");
  return done;
}

bool IsScrambledText(std::string_view text) {
  if (!text.starts_with(kScrambledPrefix)) return false;
  const std::string_view letters = text.substr(kScrambledPrefix.size());
  return !letters.empty() && letters.size() % 2 == 0 && letters.size() / 2 <= kMaxScrambledPlainLength &&
         std::all_of(letters.begin(), letters.end(), [](char letter) { return letter >= 'A' && letter <= 'P'; });
}

bool DecryptPassword(std::string_view in, std::string& out) {
  if (!in.starts_with(kScrambledPrefix)) {
    out = in;
  } else if (CodePassword(true, in.substr(kScrambledPrefix.size()), GetSettings().streamKey, out)) {
    return true;
  }
  WriteToLogSink("DecryptPassword False!");
  return false;
}

}  // namespace QuendrixAPI
