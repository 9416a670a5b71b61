#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads log files without any of the code that writes them. A file may be read while it is being written.
namespace QuendrixAPI::test {

struct LogEntry {
  int type;
  std::string stamp;  // all 18 bytes
  std::string text;
};

struct LogContents {
  // The little-endian number at an offset of the header.
  std::uint32_t HeaderNumber(std::size_t offset, std::size_t size) const;
  std::vector<std::string> Lines() const;

  std::string header;  // revealed
  std::vector<LogEntry> entries;
};

// The records that the header counts. Nothing for a file without a readable header.
std::optional<LogContents> ReadLogFile(const std::string& path, std::string_view logKey = "pelvantor");

// The names of a directory's log files, sorted.
std::vector<std::string> ListLogFiles(const std::string& directory);

// The texts of all log files of a directory, with the marks of opening and closing.
std::vector<std::string> ReadLogLines(const std::string& directory, std::string_view logKey = "pelvantor");

// Whether some line holds the text.
bool LogContains(const std::string& directory, std::string_view text);

}  // namespace QuendrixAPI::test
