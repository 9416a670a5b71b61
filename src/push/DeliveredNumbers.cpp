#include "push/DeliveredNumbers.h"

#include <iterator>

namespace QuendrixAPI {

bool DeliveredNumbers::Add(int number) {
  const MutexLock lock(m_lock);
  auto after = m_runs.upper_bound(number);
  if (after != m_runs.begin()) {
    const auto run = std::prev(after);
    if (number <= run->second) return false;
    if (run->second + std::int64_t{1} == number) {
      run->second = number;
      if (after != m_runs.end() && after->first == number + std::int64_t{1}) {
        run->second = after->second;
        m_runs.erase(after);
      }
      return true;
    }
  }
  if (after != m_runs.end() && after->first == number + std::int64_t{1}) {
    const int last = after->second;
    m_runs.erase(after);
    m_runs.emplace(number, last);
    return true;
  }
  m_runs.emplace(number, number);
  return true;
}

bool DeliveredNumbers::Has(int number) {
  const MutexLock lock(m_lock);
  const auto after = m_runs.upper_bound(number);
  return after != m_runs.begin() && number <= std::prev(after)->second;
}

void DeliveredNumbers::Below(int position) {
  const MutexLock lock(m_lock);
  while (!m_runs.empty() && m_runs.begin()->second <= position) m_runs.erase(m_runs.begin());
}

void DeliveredNumbers::Clear() {
  const MutexLock lock(m_lock);
  m_runs.clear();
}

}  // namespace QuendrixAPI
