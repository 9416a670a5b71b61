#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/LogReader.h"

// The log files of a directory, read as a user's reader reads them.
namespace QuendrixAPI::test {

// The names of a directory's log files, sorted.
std::vector<std::string> ListLogFiles(const std::string& directory);

// The texts of all log files of a directory, with the marks of opening and closing.
std::vector<std::string> ReadLogLines(const std::string& directory, std::string_view logKey = logfile::kDefaultLogKey);

// Whether some line holds the text.
bool LogContains(const std::string& directory, std::string_view text);

}  // namespace QuendrixAPI::test
