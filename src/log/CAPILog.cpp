#include "log/CAPILog.h"

#include "common/LogSink.h"
#include "common/Strings.h"
#include "log/Log.h"
#include "log/Masking.h"
#include "platform/Process.h"

namespace QuendrixAPI {
namespace {

constexpr int kSlotCount = 100;
constexpr std::size_t kSlotNameSize = 256;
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

  char slotName[kSlotNameSize];
  if (!ClaimSlot(name, slotName, sizeof slotName) || !m_log.SetName(directory, slotName, kExtension)) {
    Close();
    return false;
  }
  // A log whose file cannot be opened yet keeps its slot and its level: it begins once the disk takes it.
  const bool opened = m_log.Open();
  SetLevel(level);
  m_log.DeleteOld(keepDays);
  m_log.Flush();
  g_logSink = WriteLogText;
  g_unloadGuard.openedBy = platform::ProcessId();
  return opened;
}

void CAPILog::Close() {
  const CMUTEX::Guard guard(m_lock);
  SetLevel(0);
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

void CAPILog::WriteText(int level, std::string_view text) {
  if (!IsLevelEnabled(level)) return;
  const std::optional<std::string> masked = MaskLogLine(text);
  m_log.WriteAndFlush(CQXLog::kSystemRecord, masked ? *masked : text);
}

void CAPILog::MakeSlotName(const char* name, char* buffer, std::size_t size, int slot) {
  SafeSprintf(buffer, size, "%s_%02d_", name, slot);
}

bool CAPILog::ClaimSlot(const char* name, char* slotName, std::size_t size) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    MakeSlotName(name, slotName, size, slot);
    if (m_slotMutex.emplace(slotName).TryLock() == CMUTEX_ex::kAcquired) return true;
  }
  return false;
}

}  // namespace QuendrixAPI
