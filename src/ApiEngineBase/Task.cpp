#include "ApiEngineBase/Task.h"

#include "log/Log.h"
#include "platform/Process.h"

namespace QuendrixAPI {
namespace {

thread_local bool t_isLibraryThread = false;

}  // namespace

CTask::CTask(const char* name) : m_name(name) { thr_mgr(&m_threads); }

bool CTask::Start() {
  if (activate(THR_NEW_LWP | THR_JOINABLE) == 0) return true;
  WriteLog("Thread %s could not be started", m_name);
  return false;
}

void CTask::Join() { wait(); }

bool CTask::IsLibraryThread() { return t_isLibraryThread; }

int CTask::svc() {
  t_isLibraryThread = true;
  platform::NameThisThread(m_name);
  Run();
  return 0;
}

}  // namespace QuendrixAPI
