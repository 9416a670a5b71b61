#include "log/LogFormat.h"

#include <cstring>

#include "common/Strings.h"
#include "platform/Random.h"

namespace QuendrixAPI {
namespace {

constexpr std::uint16_t kVersion = 100;
constexpr std::string_view kBrand = "Quendrix";
constexpr std::string_view kKind = "Log file";
constexpr std::uint32_t kKeyAlphabetSize = 90;

// The key field is not hidden like the rest of the header, or nobody could read it.
void CopyKeyThroughCover(const LogHeader& from, LogHeader& to, std::string_view cover) {
  for (std::size_t i = 0; i < sizeof to.key; ++i) {
    to.key[i] = static_cast<char>(from.key[i] ^ (cover.empty() ? '\0' : cover[i % cover.size()]));
  }
}

}  // namespace

LogKey::LogKey(const LogHeader& header) {
  for (std::size_t i = 0; i < m_repeated.size(); ++i) m_repeated[i] = header.key[i % kLength];
}

void LogKey::Apply(std::span<char> bytes) const {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t at = 0;
  std::size_t keyAt = 0;
  for (; at + kWord <= bytes.size(); at += kWord) {
    std::uint64_t word = 0;
    std::uint64_t keyWord = 0;
    std::memcpy(&word, &bytes[at], kWord);
    std::memcpy(&keyWord, &m_repeated[keyAt], kWord);
    word ^= keyWord;
    std::memcpy(&bytes[at], &word, kWord);
    keyAt = keyAt + kWord == m_repeated.size() ? 0 : keyAt + kWord;
  }
  for (; at < bytes.size(); ++at) bytes[at] ^= m_repeated[keyAt++];
}

LogHeader NewLogHeader() {
  LogHeader header{};
  header.version = kVersion;
  SafeStrCopy(header.brand, kBrand);
  SafeStrCopy(header.kind, kKind);
  for (char& c : std::span(header.key, LogKey::kLength)) {
    c = static_cast<char>(' ' + platform::RandomBelow(kKeyAlphabetSize));
  }
  ClearLogRecords(header);
  return header;
}

void ClearLogRecords(LogHeader& header) {
  header.headerSize = header.endOffset = header.highWater = sizeof header;
  header.recordCount = header.packetRecordCount = 0;
}

bool IsValidLogHeader(const LogHeader& header) {
  return header.version == kVersion && header.headerSize == sizeof header && header.endOffset >= sizeof header &&
         header.highWater >= header.endOffset && TextOf(header.brand) == kBrand && TextOf(header.kind) == kKind;
}

LogHeader HideLogHeader(const LogHeader& plain, const LogKey& key, std::string_view keyCover) {
  LogHeader hidden = plain;
  key.Apply(BytesOf(hidden));
  CopyKeyThroughCover(plain, hidden, keyCover);
  return hidden;
}

LogHeader RevealLogHeader(const LogHeader& hidden, std::string_view keyCover) {
  LogHeader plain = hidden;
  CopyKeyThroughCover(hidden, plain, keyCover);
  LogKey(plain).Apply(BytesOf(plain));
  CopyKeyThroughCover(hidden, plain, keyCover);
  return plain;
}

}  // namespace QuendrixAPI
