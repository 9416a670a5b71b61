#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QuendrixAPI {

// Makes the path end with '/'. An empty path becomes "./".
void AddPathSeparator(std::string& path);
// AddPathSeparator, then creates every missing level. A failure shows when a file is opened there.
void CreateDirectories(std::string& path);

// Deletes the regular files of a directory that have the extension and were last written more than some seconds ago;
// anything else at such a name, a link among them, is left as it is.
// Returns how many it tried to delete.
int DeleteOldFiles(std::string_view directory, std::string_view extension, std::int64_t seconds);
int DeleteOldFilesByDays(std::string_view directory, std::string_view extension, int days);

// Seconds since 1970.
std::int64_t GetTimeNow();

}  // namespace QuendrixAPI
