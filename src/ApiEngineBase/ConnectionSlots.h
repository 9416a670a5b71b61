#pragma once

#include <bitset>

#include "comm/QXInterB2C.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// A slot is a pair of connections: its own number for trading, and its mirror image for queries.
inline constexpr int kSlotCount = kConnectionCount / 2;
inline constexpr int kNoSlot = -1;

constexpr int QueryConnectionOf(int slot) { return kConnectionCount - 1 - slot; }
constexpr int SlotOf(int connection) { return connection < kSlotCount ? connection : QueryConnectionOf(connection); }

class ConnectionSlots {
 public:
  // The lowest free slot, or kNoSlot.
  int AllocConnectionSlot();
  void FreeConnectionSlot(int slot);

 private:
  Mutex m_mutex;
  std::bitset<kSlotCount> m_taken;  // guarded by m_mutex
};

}  // namespace QuendrixAPI
