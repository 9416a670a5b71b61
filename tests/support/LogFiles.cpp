/*
 * Finds a directory's .qlg files and joins the lines decoded from them into one list, file after
 * file in name order. A text search goes through that same list, built with the default key.
 */
#include "support/LogFiles.h"

#include <algorithm>
#include <filesystem>

namespace QuendrixAPI::test {

std::vector<std::string> ListLogFiles(const std::string& directory) {
  std::vector<std::string> names;
  // With an error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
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
    for (std::string& line : logfile::ReadLogFile(std::filesystem::path(directory) / name, logKey).Lines()) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

bool LogContains(const std::string& directory, std::string_view text) {
  const std::vector<std::string> lines = ReadLogLines(directory);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
}

}  // namespace QuendrixAPI::test
