#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace QuendrixAPI::bench {

using Figures = std::map<std::string, double>;

struct Scale {
  int warmUp;
  int samples;
  int burst;
  int cachedOrders;
  int sessions;
  std::chrono::milliseconds idleTime;
};

inline constexpr Scale kFullScale = {1'000, 10'000, 100'000, 100'000, 256, std::chrono::seconds(5)};
// Only shows that the benchmark works.
inline constexpr Scale kQuickScale = {20, 200, 1'000, 1'000, 8, std::chrono::milliseconds(200)};

// Each wants a fresh process, and an empty directory for the library's files.
struct Measurement {
  std::string name;
  Figures (*take)(const Scale& scale, const std::string& flowPath);
};

const std::vector<Measurement>& Measurements();

}  // namespace QuendrixAPI::bench
