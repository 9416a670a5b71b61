#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "common/Locks.h"
#include "platform/Event.h"

namespace QuendrixAPI {

// What may end a wait besides the thing waited for: kErrFirstExitEvent, kErrSecondExitEvent and kErrTimeout.
struct WaitLimits {
  platform::Event* firstExit = nullptr;
  platform::Event* secondExit = nullptr;
  std::chrono::milliseconds timeout = platform::kForever;
};

// A queue of byte strings for any number of producers and consumers. A call that can be served is served, even when
// an exit event is set.
class CCmdQueue {
 public:
  static constexpr int kMaxLimit = 1024;
  static constexpr std::size_t kMaxItemSize = 8192;

  // A queue that grows: it never waits for room, and never drops or cuts an item.
  explicit CCmdQueue(std::string_view name);
  // A bounded queue, which cuts items to kMaxItemSize. With a positive limit a push waits for room; with a negative
  // one it drops the oldest item. Zero stands for kMaxLimit.
  CCmdQueue(std::string_view name, int limit);

  int GetCount() const;
  int Push(int tag, std::string bytes, const WaitLimits& limits = {});
  int Pop(int& tag, std::string& bytes, const WaitLimits& limits);
  // Takes the front item up to its first NUL. What follows the NUL stays at the front.
  int PopRecord(int& tag, std::string& record, const WaitLimits& limits);
  void Clear();

 private:
  enum class WhenFull { kGrow, kWait, kDropOldest };
  enum class Portion { kItem, kRecord };

  struct Item {
    int tag;
    std::string bytes;
  };

  bool TryPush(Item& item);
  bool TryPop(Item& item, Portion portion);
  int PopPortion(int& tag, std::string& bytes, Portion portion, const WaitLimits& limits);

  const std::string m_name;
  const WhenFull m_whenFull;
  const std::size_t m_capacity;

  mutable Mutex m_lock;
  std::deque<Item> m_items;  // guarded by m_lock

  // Both are reset under m_lock but set after it, so that a woken thread finds the lock free. One that is set is
  // therefore only a reason to look.
  platform::Event m_mayHaveItems;
  platform::Event m_mayHaveRoom;
  std::atomic<bool> m_lastPopServed{false};
};

}  // namespace QuendrixAPI
