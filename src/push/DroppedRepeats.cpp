#include "push/DroppedRepeats.h"

#include <utility>

#include "common/Strings.h"
#include "log/Log.h"

namespace QuendrixAPI {

void DroppedRepeats::Note(std::string_view record) {
  {
    const MutexLock lock(m_lock);
    if (m_count++ != 0) return;
    m_first = record;
  }
  WriteLogText(Concat({"Dropped a pushed record that the client has had already: ", record}));
}

void DroppedRepeats::EndLogin() {
  long long count = 0;
  std::string first;
  {
    const MutexLock lock(m_lock);
    count = std::exchange(m_count, 0);
    first = std::exchange(m_first, {});
  }
  if (count == 0) return;
  WriteLogText(Concat({"The login dropped ", std::to_string(count), count == 1 ? " pushed record" : " pushed records",
                       " that the client had had already, the first ", first}));
}

}  // namespace QuendrixAPI
