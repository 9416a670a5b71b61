#include "log/CAPILog.h"

#include <limits>

#include "common/Files.h"
#include "common/LogSink.h"
#include "common/Strings.h"
#include "log/Log.h"
#include "log/Masking.h"
#include "log/RepeatedPasses.h"
#include "platform/Process.h"

namespace QuendrixAPI {
namespace {

// The slots 00 to 99 are tried first. When every one of them is held, the slots go on from 100, as many as there are
// processes that hold one, so that every process has a log of its own.
constexpr int kFirstSlots = 100;
constexpr int kLastSlot = std::numeric_limits<int>::max();
constexpr const char* kExtension = ".qlg";

// A child that the host forked must not close the log: it would write over the records that its parent added since.
struct UnloadGuard {
  ~UnloadGuard() {
    if (openedBy == platform::ProcessId()) CAPILog::Instance().Close();
  }
  std::atomic<int> openedBy{0};
};

constinit UnloadGuard g_unloadGuard;

}  // namespace

CAPILog& CAPILog::Instance() {
  static auto* const log = new CAPILog;
  return *log;
}

bool CAPILog::Open(const char* directory, const char* name, int level, int keepDays) {
  if (directory == nullptr || name == nullptr) return false;
  const CMUTEX::Guard guard(m_lock);
  Close();
  m_directory = directory;
  m_name = name;
  m_keepDays = keepDays;

  const CMUTEX_ex::TryLockResult claim = ClaimSlot();
  if (claim == CMUTEX_ex::kBusy) {
    Close();
    return false;
  }
  g_logSink = WriteLogText;
  g_unloadGuard.openedBy = platform::ProcessId();
  if (claim == CMUTEX_ex::kFailed) {
    // A process at its limit of descriptors gets its slot once one is free again: later lines try, like a failed open.
    m_claimFailedAt = GetTimeNow();
    m_slotOwed = true;
    SetLevel(level);
    return false;
  }
  // A log whose file cannot be opened yet keeps its slot and its level: it begins once the disk takes it.
  const bool opened = OpenFile();
  SetLevel(level);
  return opened;
}

void CAPILog::Close() {
  const CMUTEX::Guard guard(m_lock);
  SetLevel(0);
  m_slotOwed = false;
  m_log.Close();
  m_slotMutex.reset();
}

void CAPILog::Write(int level, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  WriteArguments(level, format, arguments);
  va_end(arguments);
}

void CAPILog::WriteArguments(int level, const char* format, std::va_list arguments) {
  if (format == nullptr || !IsLevelEnabled(level)) return;
  char text[kLogFormatBufferSize];
  SafeVsprintf(text, sizeof text, format, arguments);
  WriteText(level, text);
}

// A line is masked before a pass holds it, so that no secret waits in memory for the pass's end.
void CAPILog::WriteText(int level, std::string_view text) {
  if (!IsLevelEnabled(level)) return;
  const std::optional<std::string> masked = MaskLogLine(text);
  const std::string_view line = masked ? std::string_view(*masked) : text;
  if (HoldLogLine(level, line)) return;
  if (m_slotOwed) ClaimOwedSlot();
  m_log.WriteAndFlush(CQXLog::kSystemRecord, line);
}

void CAPILog::MakeSlotName(const char* name, char* buffer, std::size_t size, int slot) {
  SafeSprintf(buffer, size, "%s_%02d_", name, slot);
}

// Failed when the system could not tell for some slot; then the slots past the first 100 are left for a later try,
// which a lack of descriptors would fail for every one of them.
CMUTEX_ex::TryLockResult CAPILog::ClaimSlot() {
  CMUTEX_ex::TryLockResult result = CMUTEX_ex::kBusy;
  for (int slot = 0; slot < kFirstSlots || (result == CMUTEX_ex::kBusy && slot < kLastSlot); ++slot) {
    MakeSlotName(m_name.c_str(), m_slotName, sizeof m_slotName, slot);
    const CMUTEX_ex::TryLockResult claim = m_slotMutex.emplace(m_slotName).TryLock();
    if (claim == CMUTEX_ex::kAcquired) return claim;
    if (claim == CMUTEX_ex::kFailed) result = claim;
  }
  m_slotMutex.reset();
  return result;
}

// At most once a second, as a file that does not open is tried again.
void CAPILog::ClaimOwedSlot() {
  const CMUTEX::Guard guard(m_lock);
  const std::int64_t now = GetTimeNow();
  if (!m_slotOwed || now == m_claimFailedAt) return;
  if (ClaimSlot() != CMUTEX_ex::kAcquired) {
    m_claimFailedAt = now;
    return;
  }
  m_slotOwed = false;
  OpenFile();
}

bool CAPILog::OpenFile() {
  m_log.SetName(m_directory.c_str(), m_slotName, kExtension);
  const bool opened = m_log.Open();
  m_log.DeleteOld(m_keepDays);
  m_log.Flush();
  return opened;
}

}  // namespace QuendrixAPI
