#include "push/HandedOnMemory.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "common/Locks.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

struct Remembered {
  std::string day;
  HandedOn handedOn;
};

struct Memory {
  Mutex lock;
  std::map<std::string, Remembered> owners;  // lock
};

// Lives until the process ends, as a trader object may be released while another is created.
Memory& TheMemory() {
  static Memory* const memory = new Memory;
  return *memory;
}

std::string OwnerOf(const StreamIdentity& stream) {
  return Concat(
      {stream.sequenced ? "numbered|" : "unnumbered|", stream.flowPath, "|", stream.broker, "|", stream.user});
}

std::string DayOf(const StreamIdentity& stream) {
  return Concat({stream.loginTradingDay, "|", stream.clockTradingDay});
}

}  // namespace

HandedOn RecallHandedOn(const StreamIdentity& stream) {
  Memory& memory = TheMemory();
  const MutexLock lock(memory.lock);
  const auto owner = memory.owners.find(OwnerOf(stream));
  if (owner == memory.owners.end() || owner->second.day != DayOf(stream)) return {};
  return owner->second.handedOn;
}

void RememberHandedOn(const StreamIdentity& stream, HandedOn handedOn) {
  Memory& memory = TheMemory();
  const MutexLock lock(memory.lock);
  Remembered& owner = memory.owners[OwnerOf(stream)];
  if (std::string day = DayOf(stream); owner.day != day) owner = {std::move(day), {}};
  HandedOn& kept = owner.handedOn;
  if (handedOn.privateSequence >= kept.privateSequence) {
    kept.privateSequence = handedOn.privateSequence;
    kept.orders = std::move(handedOn.orders);
  }
  for (const auto& [key, number] : handedOn.privateListHad) {
    const auto [entry, isNew] = kept.privateListHad.try_emplace(key, number);
    if (!isNew) entry->second = std::max(entry->second, number);
  }
}

void ForgetHandedOn() {
  Memory& memory = TheMemory();
  const MutexLock lock(memory.lock);
  memory.owners.clear();
}

}  // namespace QuendrixAPI
