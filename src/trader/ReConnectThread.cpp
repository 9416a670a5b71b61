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

void CReConnectThread::TellFrontNews() {
  for (auto news = m_link.NextFrontNews(false); news; news = m_link.NextFrontNews(true)) Tell(*news);
  // Once the turn is given back: the front that the search finds is told of by this object's own thread.
  if (m_link.IsSearching()) Start();
}

void CReConnectThread::TellFirstFrontNews() {
  if (const auto news = m_link.NextFrontNews(false)) {
    Tell(*news);
    m_link.GiveBackTurn();
  }
  Start();
}

void CReConnectThread::Tell(FrontNews news) {
  switch (news) {
    case FrontNews::kConnected:
      return m_client.OnFrontConnected();
    case FrontNews::kLinkLost:
      return m_client.OnFrontDisconnected(kReasonLinkLost);
    case FrontNews::kClosedByServer:
    case FrontNews::kForcedOff:
      // Only a forced end has a line in the interface log.
      return m_client.OnFrontDisconnected(kReasonClosedByServer, news == FrontNews::kForcedOff);
  }
}

void CReConnectThread::Run() {
  while (TakeRequest()) {
    if (m_link.IsSearching()) ProbeUntilAnswered();
    TellFrontNews();
  }
}

bool CReConnectThread::TakeRequest() {
  const MutexLock lock(m_mutex);
  m_running = std::exchange(m_requested, false);
  return m_running;
}

// The client's patience is counted from the search's start, whatever the tests of the fronts cost.
void CReConnectThread::ProbeUntilAnswered() {
  const std::vector<CFrontAddress> fronts = m_link.GetFrontsToSearch();
  const auto searchIsOver = [this](const CFrontAddress& front) { return m_link.ProbeFront(front); };

  // A pass of the log's holds the time-out that the last pause ended with, and the tests that follow it: not the pause,
  // so that its lines are written as soon as the tests are over.
  const auto began = std::chrono::steady_clock::now();
  for (bool timedOut = false;; timedOut = std::chrono::steady_clock::now() - began >= g_timing.probePatience) {
    {
      const RepeatedPasses::Pass pass(m_passes);
      if (timedOut) m_client.OnRspError(TimedOut(), 0);
      if (std::any_of(fronts.begin(), fronts.end(), searchIsOver)) return;
    }
    if (!m_link.Pause(g_timing.probePause)) return;
  }
}

}  // namespace QuendrixAPI
