#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/CMUTEX.h"
#include "log/CQXLog.h"

namespace QuendrixAPI {

// The library's diagnostic output. It claims a file slot that no other process holds, filters by level and masks the
// secrets of requests. Any thread may call anything at any time; a closed log drops the line.
class CAPILog {
 public:
  // Never destroyed, because our threads may outlive the host's `main`. It is closed when the library is unloaded.
  static CAPILog& Instance();

  // Also deletes the directory's log files that are older than `keepDays`. False when no slot is free, or when the file
  // cannot be opened now; in that case the slot is held and later lines try again to open it.
  bool Open(const char* directory, const char* name, int level, int keepDays);
  void Close();

  // Not for doubles, which would follow the host's locale.
  [[gnu::format(printf, 3, 4)]] void Write(int level, const char* format, ...);
  [[gnu::format(printf, 3, 0)]] void WriteArguments(int level, const char* format, std::va_list arguments);
  void WriteText(int level, std::string_view text);

  void SetLevel(int level) { m_level = level; }
  bool IsLevelEnabled(int level) const { return level <= m_level; }

  static void MakeSlotName(const char* name, char* buffer, std::size_t size, int slot);

 private:
  CAPILog() = default;

  bool ClaimSlot(const char* name, char* slotName, std::size_t size);

  std::atomic<int> m_level{0};
  CQXLog m_log;
  CMUTEX m_lock;                         // taken before the lock of m_log
  std::optional<CMUTEX_ex> m_slotMutex;  // guarded by m_lock
};

}  // namespace QuendrixAPI
