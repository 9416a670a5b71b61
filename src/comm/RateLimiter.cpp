#include "comm/RateLimiter.h"

#include <algorithm>
#include <thread>

namespace QuendrixAPI {

void RateLimiter::Init(Mode mode, int count, std::chrono::milliseconds window) {
  const MutexLock lock(m_lock);
  InitLocked(mode, count, window);
}

void RateLimiter::InitLocked(Mode mode, int count, std::chrono::milliseconds window) {
  m_mode = (mode == kRefuse || mode == kWait) && count >= 1 && count <= kMaxCount ? mode : kOff;
  m_window = window;
  m_freeTimes.assign(m_mode == kOff ? 0 : static_cast<std::size_t>(count), Clock::time_point::min());
  m_next = 0;
  m_unlimited.clear();
}

void RateLimiter::Reset(Mode mode, int count, std::chrono::milliseconds window) {
  const MutexLock lock(m_lock);
  // The times of the requests; a place that was never taken holds none.
  std::vector<Clock::time_point> taken;
  for (std::size_t i = 0; i < m_freeTimes.size(); ++i) {
    const Clock::time_point freeTime = m_freeTimes[(m_next + i) % m_freeTimes.size()];
    if (freeTime != Clock::time_point::min()) taken.push_back(freeTime - m_window);
  }
  for (const Clock::time_point freeTime : m_unlimited) taken.push_back(freeTime - m_window);
  // A booking may lie ahead of a request that passed after it.
  std::sort(taken.begin(), taken.end());
  InitLocked(mode, count, window);

  if (m_mode == kOff) {
    for (const Clock::time_point time : taken) RememberLocked(time, Clock::now());
    return;
  }
  const std::size_t kept = std::min(taken.size(), m_freeTimes.size());
  // The free places come first, so that the oldest kept one is the next to be free again.
  for (std::size_t i = 0; i < kept; ++i) {
    m_freeTimes[m_freeTimes.size() - kept + i] = taken[taken.size() - kept + i] + m_window;
  }
}

bool RateLimiter::Acquire(Clock::time_point now) {
  Clock::time_point turn;
  {
    const MutexLock lock(m_lock);
    if (m_mode == kOff) {
      RememberLocked(now, now);
      return true;
    }
    if (m_mode == kRefuse && m_freeTimes[m_next] > now) return false;
    turn = BookLocked(now).turn;
  }
  // Only when it waits: `now` may come from another clock than the sleep's.
  if (turn > now) std::this_thread::sleep_until(turn);
  return true;
}

RateLimiter::Booking RateLimiter::Book(Clock::time_point earliest) {
  const MutexLock lock(m_lock);
  if (m_mode != kOff) return BookLocked(earliest);
  RememberLocked(earliest, Clock::now());
  return {.turn = earliest};
}

void RateLimiter::GiveBack(const Booking& booking) {
  const MutexLock lock(m_lock);
  const Clock::time_point booked = booking.turn + m_window;
  if (m_mode == kOff) {
    const auto place = std::find(m_unlimited.begin(), m_unlimited.end(), booked);
    if (place != m_unlimited.end()) m_unlimited.erase(place);
    return;
  }
  // From the next place to be taken to the last one taken.
  std::vector<Clock::time_point> ordered;
  ordered.reserve(m_freeTimes.size());
  for (std::size_t i = 0; i < m_freeTimes.size(); ++i)
    ordered.push_back(m_freeTimes[(m_next + i) % m_freeTimes.size()]);
  const auto place = std::find(ordered.rbegin(), ordered.rend(), booked);
  if (place == ordered.rend()) return;
  // The place was the next to be taken when it was booked, and the places booked since come after it.
  ordered.erase(std::next(place).base());
  ordered.insert(ordered.begin(), booking.wasFreeAt);
  m_freeTimes = std::move(ordered);
  m_next = 0;
}

void RateLimiter::Retime(Clock::time_point turn, Clock::time_point sentAt) {
  if (sentAt <= turn) return;
  const MutexLock lock(m_lock);
  const auto retime = [&](auto& freeTimes) {
    const auto booked = std::find(freeTimes.begin(), freeTimes.end(), turn + m_window);
    if (booked != freeTimes.end()) *booked = sentAt + m_window;
  };
  if (m_mode == kOff) {
    retime(m_unlimited);
  } else {
    retime(m_freeTimes);
  }
}

RateLimiter::Clock::time_point RateLimiter::NextFreeTime() const {
  const MutexLock lock(m_lock);
  return m_mode == kOff ? Clock::time_point::min() : m_freeTimes[m_next];
}

RateLimiter::Booking RateLimiter::BookLocked(Clock::time_point earliest) {
  const Booking booking{.turn = std::max(earliest, m_freeTimes[m_next]), .wasFreeAt = m_freeTimes[m_next]};
  m_freeTimes[m_next] = booking.turn + m_window;
  m_next = (m_next + 1) % m_freeTimes.size();
  return booking;
}

void RateLimiter::RememberLocked(Clock::time_point turn, Clock::time_point now) {
  while (!m_unlimited.empty() && (m_unlimited.front() <= now || m_unlimited.size() >= kMaxCount)) {
    m_unlimited.pop_front();
  }
  if (turn + m_window > now) m_unlimited.push_back(turn + m_window);
}

}  // namespace QuendrixAPI
