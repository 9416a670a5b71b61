#include "trader/ReConnectThread.h"

#include <algorithm>
#include <utility>

#include "common/Timing.h"

namespace QuendrixAPI {

CReConnectThread::CReConnectThread(SessionLink& link, const ClientCallbacks& client)
    : CTask("qx-probe"), m_link(link), m_client(client) {}

CReConnectThread::~CReConnectThread() { Join(); }

void CReConnectThread::Start() {
  const MutexLock lock(m_mutex);
  m_requested = true;
  if (m_running) return;
  Join();
  m_running = CTask::Start();
}

void CReConnectThread::Run() {
  while (TakeRequest()) ProbeUntilAnswered();
}

bool CReConnectThread::TakeRequest() {
  const MutexLock lock(m_mutex);
  m_running = std::exchange(m_requested, false);
  return m_running;
}

void CReConnectThread::ProbeUntilAnswered() {
  const std::vector<CFrontAddress> fronts = m_link.GetFrontsToSearch();
  const auto answers = [this](const CFrontAddress& front) { return m_link.ProbeFront(front); };

  for (Timing::Duration waited{0}; std::none_of(fronts.begin(), fronts.end(), answers);) {
    if (!m_link.Pause(g_timing.probePause)) return;
    waited += g_timing.probePause;
    if (waited >= g_timing.probePatience) m_client.OnRspError(TimedOut(), 0);
  }
  if (!m_link.IsShutDown()) m_client.OnFrontConnected();
}

}  // namespace QuendrixAPI
