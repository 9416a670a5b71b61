#include "common/CMUTEX.h"

namespace QuendrixAPI {

CMUTEX_ex::TryLockResult CMUTEX_ex::TryLock() {
  if (m_depth == 0) {
    using Result = platform::ProcessLock::Result;
    const Result result = m_lock.TryAcquire(m_name);
    if (result != Result::kAcquired) return result == Result::kBusy ? kBusy : kFailed;
  }
  ++m_depth;
  return kAcquired;
}

void CMUTEX_ex::Unlock() {
  if (m_depth > 0 && --m_depth == 0) m_lock.Release();
}

}  // namespace QuendrixAPI
