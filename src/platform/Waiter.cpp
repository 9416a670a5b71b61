#include "platform/Waiter.h"

#include <sys/eventfd.h>

namespace QuendrixAPI::platform {

Waiter::Waiter(const EventSet& events, int bell) : m_events(events), m_bell(bell) {
  for (Event* event : m_events) {
    if (event == nullptr) continue;
    const std::lock_guard lock(event->m_lock);
    event->m_waiters.push_back(this);
  }
}

Waiter::~Waiter() {
  for (Event* event : m_events) {
    if (event == nullptr) continue;
    const std::lock_guard lock(event->m_lock);
    std::erase(event->m_waiters, this);
  }
}

int Waiter::TakeFirst(const EventSet& events) {
  for (std::size_t position = 0; position < events.size(); ++position) {
    Event* event = events[position];
    if (event == nullptr || !event->IsSet()) continue;
    if (event->m_mode == Event::kManualReset || event->m_set.exchange(false)) return static_cast<int>(position);
  }
  return kNoEvent;
}

void Waiter::Sleep(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_lock);
  const auto woken = [this] { return m_woken; };
  if (timeout == kForever) {
    m_wakeUp.wait(lock, woken);
  } else {
    m_wakeUp.wait_for(lock, timeout, woken);
  }
  m_woken = false;
}

void Waiter::Wake() {
  if (m_bell != kNoBell) {
    eventfd_write(m_bell, 1);
    return;
  }
  {
    const std::lock_guard lock(m_lock);
    m_woken = true;
  }
  m_wakeUp.notify_one();
}

}  // namespace QuendrixAPI::platform
