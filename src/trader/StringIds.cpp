#include "trader/StringIds.h"

#include "common/Strings.h"

namespace QuendrixAPI {

int StringIds::GetStringId(std::string_view text) {
  const MutexLock lock(m_mutex);
  if (const auto known = m_ids.find(text); known != m_ids.end()) return known->second;

  const int hash = HashString(text);
  const int id = m_taken.contains(hash) ? static_cast<int>(m_sum) : hash;
  m_ids.emplace(text, id);
  m_taken.insert(id);
  m_sum += static_cast<std::uint32_t>(id);
  return id;
}

}  // namespace QuendrixAPI
