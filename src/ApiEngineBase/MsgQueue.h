#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "common/Locks.h"
#include "platform/Event.h"

namespace QuendrixAPI {

// First in, first out, from any number of threads to one. Unbounded until it is given a capacity.
template <class T>
class CMsgQueue {
 public:
  // False when the queue already holds more than its capacity.
  bool Push(T item) { return Add(std::move(item), /*bounded=*/true); }
  // Whatever the capacity, for what must not fail for lack of room: the capacity is the client's bound.
  void PushAlways(T item) { Add(std::move(item), /*bounded=*/false); }

  // Returns an item that the consumer cannot deal with yet.
  void PushFront(T item) {
    const MutexLock lock(m_mutex);
    m_items.push_front(std::move(item));
    m_count = m_items.size();
  }

  std::optional<T> Pop() {
    std::optional<T> item;
    {
      const MutexLock lock(m_mutex);
      if (m_items.empty()) return std::nullopt;
      item = std::move(m_items.front());
      m_items.pop_front();
      m_count = m_items.size();
    }
    if (m_roomWanted) m_mayHaveRoom.Set();
    return item;
  }

  // Copies of the first items, at most `count`.
  std::vector<T> PeekFront(std::size_t count) const {
    const MutexLock lock(m_mutex);
    return std::vector<T>(m_items.begin(),
                          m_items.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_items.size())));
  }

  void Clear() {
    const MutexLock lock(m_mutex);
    m_items.clear();
    m_count = 0;
  }

  void SetCapacity(std::size_t capacity) {
    const MutexLock lock(m_mutex);
    m_capacity = capacity;
  }

  std::size_t Count() const { return m_count; }

  // Returns after a push, a Wake or the time-out, whichever is first.
  void WaitForData(std::chrono::milliseconds timeout) { m_dataEvent.Wait(timeout); }
  void Wake() { m_dataEvent.Set(); }

  // For one producer: returns once the queue holds fewer than `count` items, or `stop` is set.
  void WaitUntilFewerThan(std::size_t count, platform::Event& stop) {
    while (m_count >= count && !stop.IsSet()) {
      m_roomWanted = true;
      m_mayHaveRoom.Reset();
      // A pop before the reset has been missed, and one after it sets the event again.
      if (m_count < count) break;
      platform::WaitAny({&stop, &m_mayHaveRoom}, platform::kForever);
    }
    m_roomWanted = false;
  }

 private:
  bool Add(T item, bool bounded) {
    {
      const MutexLock lock(m_mutex);
      if (bounded && m_items.size() > m_capacity) return false;
      m_items.push_back(std::move(item));
      m_count = m_items.size();
    }
    Wake();
    return true;
  }

  mutable Mutex m_mutex;
  std::deque<T> m_items;                                             // guarded by m_mutex
  std::size_t m_capacity = std::numeric_limits<std::size_t>::max();  // guarded by m_mutex
  std::atomic<std::size_t> m_count = 0;                              // written under m_mutex
  platform::Event m_dataEvent{platform::Event::kAutoReset};
  std::atomic<bool> m_roomWanted = false;
  platform::Event m_mayHaveRoom;  // set by a pop while m_roomWanted
};

}  // namespace QuendrixAPI
