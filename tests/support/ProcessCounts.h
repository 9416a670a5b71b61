#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>

// What this process holds now, for the tests that look for leaks.
namespace QuendrixAPI::test {

inline std::ptrdiff_t CountEntries(const char* directory) {
  return std::distance(std::filesystem::directory_iterator(directory), {});
}

inline std::ptrdiff_t CountThreads() { return CountEntries("/proc/self/task"); }
inline std::ptrdiff_t CountDescriptors() { return CountEntries("/proc/self/fd"); }

}  // namespace QuendrixAPI::test
