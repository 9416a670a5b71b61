#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include "ApiEngineBase/ConnectionSlots.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// The live trader objects. A thread that works on one holds a lease on that object alone, and no lock: a slow
// callback or a network wait of one object never delays the creation or the release of another.
template <class Api>
class InstanceTable {
 public:
  // Keeps its object alive. Empty when the object is gone or going.
  using Lease = std::shared_ptr<Api>;

  void Add(int id, int slot, std::unique_ptr<Api> object) {
    auto entry = std::make_unique<CInstanceEntry>();
    entry->slot = slot;
    entry->lease = Lease(object.get(), [unused = entry->unused](Api*) {
      *unused = true;
      unused->notify_all();
    });
    entry->object = std::move(object);

    const MutexLock lock(m_mutex);
    m_bySlot[slot] = entry.get();
    m_byId[id] = std::move(entry);
  }

  Lease GetInstanceEntry(int id) const {
    const MutexLock lock(m_mutex);
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second->lease : nullptr;
  }

  Lease FindApiBySlot(int slot) const {
    const MutexLock lock(m_mutex);
    const bool taken = slot >= 0 && slot < kSlotCount && m_bySlot[slot] != nullptr;
    return taken ? m_bySlot[slot]->lease : nullptr;
  }

  // Leases one object at a time.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int id = 0; const Lease object = LeaseNext(id);) visit(*object);
  }

  // Takes the object out, so that no new work finds it; calls `interrupt` to end the work in hand; waits for that
  // work; deletes the object. Returns its slot, or kNoSlot when there is no such object.
  template <class Interrupt>
  int Remove(int id, Interrupt interrupt) {
    const std::unique_ptr<CInstanceEntry> entry = Take(id);
    if (!entry) return kNoSlot;
    interrupt(*entry->object);
    entry->lease.reset();
    entry->unused->wait(false);
    return entry->slot;
  }

 private:
  struct CInstanceEntry {
    int slot = kNoSlot;
    std::unique_ptr<Api> object;
    // Shared, because the holder of the last lease is still signalling it when the entry goes.
    std::shared_ptr<std::atomic<bool>> unused = std::make_shared<std::atomic<bool>>(false);
    Lease lease;
  };

  Lease LeaseNext(int& id) const {
    const MutexLock lock(m_mutex);
    const auto next = m_byId.upper_bound(id);
    if (next == m_byId.end()) return nullptr;
    id = next->first;
    return next->second->lease;
  }

  std::unique_ptr<CInstanceEntry> Take(int id) {
    const MutexLock lock(m_mutex);
    auto node = m_byId.extract(id);
    if (!node) return nullptr;
    m_bySlot[node.mapped()->slot] = nullptr;
    return std::move(node.mapped());
  }

  mutable Mutex m_mutex;
  std::map<int, std::unique_ptr<CInstanceEntry>> m_byId;  // guarded by m_mutex
  std::array<CInstanceEntry*, kSlotCount> m_bySlot{};     // guarded by m_mutex
};

}  // namespace QuendrixAPI
