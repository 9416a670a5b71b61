#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

  // Also deletes the directory's log files that are older than `keepDays`. False when no slot can be claimed now, or
  // when the file cannot be opened now; later lines then try again, at most once a second, to claim a slot and open
  // its file.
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

  static constexpr std::size_t kSlotNameSize = 256;

  CMUTEX_ex::TryLockResult ClaimSlot();
  void ClaimOwedSlot();
  bool OpenFile();

  std::atomic<int> m_level{0};
  std::atomic<bool> m_slotOwed{false};  // set and cleared under m_lock
  CQXLog m_log;
  CMUTEX m_lock;  // taken before the lock of m_log; guards everything below
  std::optional<CMUTEX_ex> m_slotMutex;
  std::string m_directory;
  std::string m_name;
  int m_keepDays = 0;
  char m_slotName[kSlotNameSize] = "";
  std::int64_t m_claimFailedAt = -1;
};

}  // namespace QuendrixAPI
