#pragma once

#include "ApiEngineBase/Task.h"
#include "common/Locks.h"
#include "trader/ClientCallbacks.h"
#include "trader/SessionLink.h"

namespace QuendrixAPI {

// Tries a trader object's fronts in turn until one answers, and then calls OnFrontConnected.
class CReConnectThread final : private CTask {
 public:
  CReConnectThread(SessionLink& link, const ClientCallbacks& client);
  // Waits for the thread, which ends when the link is shut down.
  ~CReConnectThread() override;

  // Never waits for the client: a thread that is still in the last OnFrontConnected goes round again afterwards.
  void Start();

 private:
  void Run() override;
  bool TakeRequest();
  void ProbeUntilAnswered();

  SessionLink& m_link;
  const ClientCallbacks& m_client;

  Mutex m_mutex;
  bool m_requested = false;  // guarded by m_mutex
  bool m_running = false;    // guarded by m_mutex
};

}  // namespace QuendrixAPI
