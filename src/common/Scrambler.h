#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Hides the lines of the stored private stream from a casual reader. It is not a cipher.
namespace QuendrixAPI {

// The longest plain text, in either direction.
inline constexpr std::size_t kMaxScrambledPlainLength = 8191;
inline constexpr std::string_view kScrambledPrefix = "$SECRET$";
// The longest text that EncryptPassword writes: the prefix and two letters for each byte.
inline constexpr std::size_t kMaxScrambledLength = kScrambledPrefix.size() + 2 * kMaxScrambledPlainLength;

// Turns each byte into two letters from 'A' to 'P', or back. Leaves `out` alone when it fails: for an empty key, an
// empty plain text, an odd number of letters or a text that is too long.
bool CodePassword(bool decode, std::string_view in, std::string_view key, std::string& out);

// Gives "$SECRET$" and the letters under the stream key of the settings; on failure the prefix alone.
bool EncryptPassword(std::string_view plain, std::string& out);
// A text without the prefix fails, but is copied to `out`.
bool DecryptPassword(std::string_view in, std::string& out);

// Whether EncryptPassword could have written the text: the prefix, then an even number of letters from 'A' to 'P'.
// DecryptPassword takes any letter, so a changed byte would otherwise pass unseen.
bool IsScrambledText(std::string_view text);

}  // namespace QuendrixAPI
