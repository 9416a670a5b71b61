#pragma once

#include <algorithm>
#include <chrono>

namespace QuendrixAPI {

// When the count of lines that a repeating fault would write is due: a second after the line that it follows at first,
// and twice as long after each count, up to a minute. So a fault that lasts all day writes a few lines an hour.
class FallingPace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFirst = std::chrono::seconds(1);
  static constexpr Clock::duration kSlowest = std::chrono::minutes(1);

  // After a line written whole, which the count starts afresh from.
  void Restart(Clock::time_point now) {
    m_countedAt = now;
    m_pace = kFirst;
  }
  bool IsDue(Clock::time_point now) const { return now - m_countedAt >= m_pace; }
  // After a count is written: gives the seconds that it covers.
  long long Counted(Clock::time_point now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - m_countedAt).count();
    m_countedAt = now;
    m_pace = std::min(m_pace * 2, kSlowest);
    return static_cast<long long>(seconds);
  }

 private:
  Clock::time_point m_countedAt{};
  Clock::duration m_pace = kFirst;
};

}  // namespace QuendrixAPI
