#include "platform/Event.h"

#include <algorithm>

#include "platform/Waiter.h"

namespace QuendrixAPI::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point kNever = Clock::time_point::max();
// Anything longer is as good as no limit, and might overflow the clock.
constexpr std::chrono::years kLongestTimeout{100};

}  // namespace

// A thread that has seen the flag may destroy the event while the setter is still inside Set.
Event::~Event() { const std::lock_guard lock(m_lock); }

void Event::Set() {
  if (m_set) return;
  const std::lock_guard lock(m_lock);
  if (m_set.exchange(true)) return;
  for (Waiter* waiter : m_waiters) waiter->Wake();
}

bool Event::Wait(std::chrono::milliseconds timeout) { return WaitAny({this}, timeout) != kNoEvent; }

int WaitAny(const EventSet& events, std::chrono::milliseconds timeout) {
  int position = Waiter::TakeFirst(events);
  if (position != kNoEvent || timeout.count() == 0) return position;

  const Deadline deadline(timeout);
  Waiter waiter(events);
  while ((position = Waiter::TakeFirst(events)) == kNoEvent && !deadline.Passed()) waiter.Sleep(deadline.Remaining());
  return position;
}

Deadline::Deadline(std::chrono::milliseconds timeout)
    : m_end(timeout.count() < 0 || timeout > kLongestTimeout ? kNever : Clock::now() + timeout) {}

std::chrono::milliseconds Deadline::Remaining() const {
  if (m_end == kNever) return kForever;
  return std::chrono::ceil<std::chrono::milliseconds>(std::max(m_end - Clock::now(), Clock::duration::zero()));
}

std::chrono::milliseconds Deadline::RemainingWithin(std::chrono::milliseconds cap) const {
  const std::chrono::milliseconds left = Remaining();
  return left == kForever ? cap : std::min(left, cap);
}

}  // namespace QuendrixAPI::platform
