#include "ApiEngineBase/Task.h"

#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// The client's callbacks run on it, so it is as large as a main thread's usually is.
constexpr std::size_t kStackSize = std::size_t{8} << 20;

thread_local bool t_isLibraryThread = false;

}  // namespace

bool CTask::Start() {
  const bool started = m_thread.Start(m_name, kStackSize, [this] {
    t_isLibraryThread = true;
    Run();
  });
  if (!started) WriteLog("Thread %s could not be started", m_name);
  return started;
}

bool CTask::IsLibraryThread() { return t_isLibraryThread; }

}  // namespace QuendrixAPI
