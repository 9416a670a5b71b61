#include "comm/ZTThread.h"

#include <atomic>

#include "comm/CommLog.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxNameLength = 31;
constexpr std::size_t kStackSize = 0x100000;
// There may be one for every connection.
constexpr std::size_t kReceiveStackSize = 0x40000;

std::atomic<int> g_liveCount{0};

}  // namespace

ZTThread::ZTThread(std::string_view name) : m_name(name.substr(0, kMaxNameLength)) { ++g_liveCount; }

ZTThread::~ZTThread() { --g_liveCount; }

int ZTThread::LiveCount() { return g_liveCount; }

bool ZTThread::Start() {
  return m_thread.Start(m_name, m_name == kReceiveThreadName ? kReceiveStackSize : kStackSize,
                        [this] { ThreadProc(); });
}

void ZTThread::ThreadProc() {
  try {
    if (OnBegin()) {
      Run();
      OnEnd();
    }
  } catch (...) {
    QXI_WriteLog(0, "Uncaptured Exception in thread %s.", GetName());
  }
  m_finished.Set();
}

}  // namespace QuendrixAPI
