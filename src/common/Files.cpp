#include "common/Files.h"

#include "platform/Clock.h"
#include "platform/File.h"

namespace QuendrixAPI {

void AddPathSeparator(std::string& path) {
  if (path.empty()) path += '.';
  if (path.back() != '/') path += '/';
}

void CreateDirectories(std::string& path) {
  AddPathSeparator(path);
  for (std::size_t end = 1; end < path.size(); ++end) {
    if (path[end] == '/') platform::MakeDirectory(path.substr(0, end));
  }
}

int DeleteOldFiles(std::string_view directory, std::string_view extension, std::int64_t seconds) {
  if (seconds < 1 || extension.empty() || extension.starts_with(".*")) return 0;
  const std::int64_t cutoff = GetTimeNow() - seconds;
  std::string prefix(directory);
  AddPathSeparator(prefix);

  int attempts = 0;
  for (const std::string& name : platform::ListDirectory(prefix)) {
    if (!name.ends_with(extension)) continue;
    const auto info = platform::GetFileInfo(prefix + name);
    // A link, a FIFO or a socket that bears the extension is not a file that a log wrote.
    if (!info || !info->isRegularFile || info->lastWrite >= cutoff) continue;
    platform::RemoveFile(prefix + name);
    ++attempts;
  }
  return attempts;
}

int DeleteOldFilesByDays(std::string_view directory, std::string_view extension, int days) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  return DeleteOldFiles(directory, extension, days * kSecondsPerDay);
}

std::int64_t GetTimeNow() { return platform::SecondsSinceEpoch(); }

}  // namespace QuendrixAPI
