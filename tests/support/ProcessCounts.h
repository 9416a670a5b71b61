/*
 * Counts what /proc lists for the running process at the moment of the call.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// What this process holds now, for the tests that look for leaks.
namespace QuendrixAPI::test {

inline std::ptrdiff_t CountEntries(const char* directory) {
  return std::distance(std::filesystem::directory_iterator(directory), {});
}

inline std::ptrdiff_t CountThreads() { return CountEntries("/proc/self/task"); }
// The iterator itself holds a descriptor open while it counts, so compare two counts instead of
// reading one as exact.
inline std::ptrdiff_t CountDescriptors() { return CountEntries("/proc/self/fd"); }

inline int CountThreadsNamed(std::string_view name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string taskName;
    std::getline(std::ifstream(task.path() / "comm"), taskName);
    // Linux keeps at most 15 characters of a thread's name, so a longer one matches nothing.
    count += taskName == name;
  }
  return count;
}

}  // namespace QuendrixAPI::test
