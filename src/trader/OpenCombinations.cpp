#include "trader/OpenCombinations.h"

#include <algorithm>

#include "common/Strings.h"

namespace QuendrixAPI {

void OpenCombinations::Clear() {
  const MutexLock lock(m_mutex);
  m_combinations.clear();
  m_isWhole = false;
}

void OpenCombinations::ClearWithoutLoad() {
  const MutexLock lock(m_mutex);
  m_combinations.clear();
  m_isWhole = true;
}

void OpenCombinations::SetCombination(const CCombinationKey& key, const Leg& leg) {
  const MutexLock lock(m_mutex);
  const auto entry = m_combinations.try_emplace(key.combination, Combination{key.type, {}}).first;
  entry->second.legs.push_back(leg);
}

void OpenCombinations::BuildCombinationNames() {
  const MutexLock lock(m_mutex);
  for (auto& entry : m_combinations) {
    std::vector<Leg>& legs = entry.second.legs;
    std::stable_sort(legs.begin(), legs.end(), [](const Leg& a, const Leg& b) { return a.number17 < b.number17; });

    std::string name = entry.second.type;
    for (const Leg& leg : legs) name += Concat({&leg == legs.data() ? " " : "&", leg.instrument});
    SafeStrCopy(legs.front().relatedInstrument, name);
  }
  m_isWhole = true;
}

std::optional<std::vector<OpenCombinations::Leg>> OpenCombinations::CopyLegs() const {
  const MutexLock lock(m_mutex);
  if (!m_isWhole) return std::nullopt;
  std::vector<Leg> copies;
  for (const auto& entry : m_combinations) {
    const std::vector<Leg>& legs = entry.second.legs;
    for (const Leg& leg : legs) SafeStrCopy(copies.emplace_back(leg).relatedInstrument, legs.front().relatedInstrument);
  }
  return copies;
}

}  // namespace QuendrixAPI
