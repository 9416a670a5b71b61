#pragma once

#include <string_view>

// The process's one API log. Any thread may write at any time; a closed log drops the line.
namespace QuendrixAPI {

// The level of every line that the library writes.
inline constexpr int kApiLogLevel = 1;

bool OpenLog(const char* directory, const char* name, int level);
void CloseLog();
void SetLogLevel(int level);

// Not for doubles, which would follow the host's locale.
[[gnu::format(printf, 1, 2)]] void WriteLog(const char* format, ...);
void WriteLogText(std::string_view text);

// Writes "<file>><<line><text>", where the file is named without its directory and extension.
void WriteLogAt(std::string_view text, const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace QuendrixAPI
