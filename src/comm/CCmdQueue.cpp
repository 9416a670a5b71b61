#include "comm/CCmdQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "comm/CommLog.h"
#include "comm/ErrorCodes.h"
#include "platform/Spin.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxNameLength = 19;

std::size_t CapacityOf(int limit) {
  constexpr int kMax = CCmdQueue::kMaxLimit;
  return static_cast<std::size_t>(limit == 0 ? kMax : std::abs(std::clamp(limit, -kMax, kMax)));
}

// Repeats the attempt whenever the event is set, and once more when the wait ends for another reason: what was queued
// before an exit event was set must not be missed.
template <class Attempt>
int Retry(Attempt attempt, platform::Event& worthTrying, const WaitLimits& limits) {
  const platform::Deadline deadline(limits.timeout);
  while (true) {
    const int fired = platform::WaitAny({limits.firstExit, limits.secondExit, &worthTrying}, deadline.Remaining());
    if (attempt()) return kSuccess;
    if (fired == 0) return kErrFirstExitEvent;
    if (fired == 1) return kErrSecondExitEvent;
    if (fired == platform::kNoEvent) return kErrTimeout;
  }
}

}  // namespace

CCmdQueue::CCmdQueue(std::string_view name)
    : m_name(name.substr(0, kMaxNameLength)), m_whenFull(WhenFull::kGrow), m_capacity(SIZE_MAX) {}

CCmdQueue::CCmdQueue(std::string_view name, int limit)
    : m_name(name.substr(0, kMaxNameLength)),
      m_whenFull(limit < 0 ? WhenFull::kDropOldest : WhenFull::kWait),
      m_capacity(CapacityOf(limit)) {}

int CCmdQueue::GetCount() const {
  const MutexLock lock(m_lock);
  return static_cast<int>(m_items.size());
}

int CCmdQueue::Push(int tag, std::string bytes, const WaitLimits& limits) {
  if (m_whenFull != WhenFull::kGrow && bytes.size() > kMaxItemSize) {
    QXI_WriteLog(0, "Queue[%s] push a package size = %zu > %zu, truncated length to %zu. ", m_name.c_str(),
                 bytes.size(), kMaxItemSize, kMaxItemSize);
    bytes.resize(kMaxItemSize);
  }
  Item item{tag, std::move(bytes)};
  const auto attempt = [&] { return TryPush(item); };
  return attempt() ? kSuccess : Retry(attempt, m_mayHaveRoom, limits);
}

int CCmdQueue::Pop(int& tag, std::string& bytes, const WaitLimits& limits) {
  return PopPortion(tag, bytes, Portion::kItem, limits);
}

int CCmdQueue::PopRecord(int& tag, std::string& record, const WaitLimits& limits) {
  return PopPortion(tag, record, Portion::kRecord, limits);
}

void CCmdQueue::Clear() {
  {
    const MutexLock lock(m_lock);
    m_items.clear();
  }
  if (m_whenFull == WhenFull::kWait) m_mayHaveRoom.Set();
}

bool CCmdQueue::TryPush(Item& item) {
  bool full = false;
  {
    const MutexLock lock(m_lock);
    full = m_items.size() >= m_capacity;
    if (full && m_whenFull == WhenFull::kWait) {
      m_mayHaveRoom.Reset();
      return false;
    }
    if (full) m_items.pop_front();
    m_items.push_back(std::move(item));
  }
  m_mayHaveItems.Set();
  if (full) QXI_WriteLog(0, "Queue[%s] deleted a element.", m_name.c_str());
  return true;
}

bool CCmdQueue::TryPop(Item& item, Portion portion) {
  {
    const MutexLock lock(m_lock);
    if (m_items.empty()) {
      m_mayHaveItems.Reset();
      return false;
    }
    item = std::move(m_items.front());
    m_items.pop_front();
    if (const std::size_t end = portion == Portion::kRecord ? item.bytes.find('\0') : std::string::npos;
        end != std::string::npos) {
      if (end + 1 < item.bytes.size()) m_items.push_front({item.tag, item.bytes.substr(end + 1)});
      item.bytes.resize(end);
    }
  }
  if (m_whenFull == WhenFull::kWait) m_mayHaveRoom.Set();
  return true;
}

int CCmdQueue::PopPortion(int& tag, std::string& bytes, Portion portion, const WaitLimits& limits) {
  Item item{};
  const auto attempt = [&] { return TryPop(item, portion); };
  int result = kSuccess;
  if (!attempt()) {
    // Items come in bursts. A consumer whose last wait brought nothing is idle, and goes straight to sleep.
    if (m_lastPopServed && limits.timeout.count() != 0) {
      platform::SpinBriefly([this] { return m_mayHaveItems.IsSet(); });
    }
    result = Retry(attempt, m_mayHaveItems, limits);
  }
  m_lastPopServed.store(result == kSuccess, std::memory_order_relaxed);
  if (result == kSuccess) {
    tag = item.tag;
    bytes = std::move(item.bytes);
  }
  return result;
}

}  // namespace QuendrixAPI
