#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace QuendrixAPI::bench {

// The same in every process of the machine.
using Clock = std::chrono::steady_clock;

inline double Microseconds(Clock::duration time) { return std::chrono::duration<double, std::micro>(time).count(); }

class Samples {
 public:
  void Add(Clock::duration time) { m_times.push_back(time); }

  // In microseconds, by nearest rank.
  double Percentile(std::size_t percent) {
    std::sort(m_times.begin(), m_times.end());
    return Microseconds(m_times.at((m_times.size() * percent + 99) / 100 - 1));
  }

 private:
  std::vector<Clock::duration> m_times;
};

}  // namespace QuendrixAPI::bench
