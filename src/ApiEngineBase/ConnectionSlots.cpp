#include "ApiEngineBase/ConnectionSlots.h"

#include "log/Log.h"

namespace QuendrixAPI {

int ConnectionSlots::AllocConnectionSlot() {
  const MutexLock lock(m_mutex);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_taken[slot]) continue;
    m_taken[slot] = true;
    return slot;
  }
  WriteLogAt("连接池资源已用完", "ApiEngineBase");
  return kNoSlot;
}

void ConnectionSlots::FreeConnectionSlot(int slot) {
  const MutexLock lock(m_mutex);
  m_taken[slot] = false;
}

}  // namespace QuendrixAPI
