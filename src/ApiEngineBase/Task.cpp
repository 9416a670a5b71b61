#include "ApiEngineBase/Task.h"

#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// The client's callbacks run on it, so it is as large as a main thread's usually is.
constexpr std::size_t kStackSize = std::size_t{8} << 20;

}  // namespace

bool CTask::Start() {
  const bool started = m_thread.Start(m_name, kStackSize, [this] { Run(); });
  if (!started) WriteLog("Thread %s could not be started", m_name);
  return started;
}

}  // namespace QuendrixAPI
