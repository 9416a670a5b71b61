/*
 * Decodes log files from their raw bytes. ReadLogFile uncovers the file's own key with the
 * caller's key, reveals the header with it, then walks the length-prefixed records up to the end
 * that the header states. The functions that collect and search lines build on it, and a file
 * without a usable header adds nothing to them.
 */
#include "support/LogReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace QuendrixAPI::test {
namespace {

constexpr std::size_t kHeaderSize = 560;
constexpr std::size_t kKeyOffset = 28;
constexpr std::size_t kKeyLength = 11;
constexpr std::size_t kEndOffset = 44;
constexpr std::size_t kStampSize = 18;

// The key starts again at its first byte on each call, so pass bytes from where their masking
// began.
std::string Xor(std::string bytes, std::string_view key) {
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

// Goes from the highest byte down, so the first one counts least: 0x30 0x02 gives 2 * 256 + 48 =
// 560.
std::uint32_t NumberAt(const std::string& bytes, std::size_t offset, std::size_t size) {
  std::uint32_t number = 0;
  while (size-- > 0) number = number * 256 + static_cast<unsigned char>(bytes.at(offset + size));
  return number;
}

}  // namespace

std::uint32_t LogContents::HeaderNumber(std::size_t offset, std::size_t size) const {
  return NumberAt(header, offset, size);
}

std::vector<std::string> LogContents::Lines() const {
  std::vector<std::string> lines;
  for (const LogEntry& entry : entries) lines.push_back(entry.text);
  return lines;
}

std::optional<LogContents> ReadLogFile(const std::string& path, std::string_view logKey) {
  std::ostringstream stream;
  stream << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string bytes = stream.str();
  if (bytes.size() < kHeaderSize) return std::nullopt;

  const std::string keyField = Xor(bytes.substr(kKeyOffset, kKeyLength + 1), logKey);
  const std::string key = keyField.substr(0, kKeyLength);
  LogContents log;
  // The key field is masked with logKey and not with the key inside it, so this pass garbles it
  // and replace puts the revealed field back.
  log.header = Xor(bytes.substr(0, kHeaderSize), key).replace(kKeyOffset, keyField.size(), keyField);
  if (log.HeaderNumber(0, 2) != 100) return std::nullopt;

  // The smaller bound leaves out bytes behind the stated end and never goes past what was read.
  const std::size_t end = std::min<std::size_t>(log.HeaderNumber(kEndOffset, 4), bytes.size());
  for (std::size_t at = kHeaderSize; at + 2 <= end;) {
    const std::size_t length = NumberAt(bytes, at, 2);
    at += 2;
    // Type and stamp take 20 bytes, so a length of 20 or less ends the walk, as does a record that
    // reaches past the end.
    if (length <= 2 + kStampSize || at + length > end) break;
    const std::string body = Xor(bytes.substr(at, length), key);
    log.entries.push_back(
        {static_cast<int>(NumberAt(body, 0, 2)), body.substr(2, kStampSize), body.substr(2 + kStampSize)});
    at += length;
  }
  return log;
}

std::vector<std::string> ListLogFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(directory, missing)) {
    if (entry.path().extension() == ".qlg") names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ReadLogLines(const std::string& directory, std::string_view logKey) {
  std::vector<std::string> lines;
  for (const std::string& name : ListLogFiles(directory)) {
    const auto log = ReadLogFile(std::filesystem::path(directory) / name, logKey);
    if (!log) continue;
    for (const LogEntry& entry : log->entries) lines.push_back(entry.text);
  }
  return lines;
}

bool LogContains(const std::string& directory, std::string_view text) {
  const std::vector<std::string> lines = ReadLogLines(directory);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
}

}  // namespace QuendrixAPI::test
