#pragma once

#include "ApiEngineBase/Task.h"
#include "common/Locks.h"
#include "log/RepeatedPasses.h"
#include "trader/ClientCallbacks.h"
#include "trader/SessionLink.h"

namespace QuendrixAPI {

// Tries a trader object's fronts in turn until one answers, and tells the client of each change of its front.
class CReConnectThread final : private CTask {
 public:
  CReConnectThread(SessionLink& link, const ClientCallbacks& client);
  // Waits for the thread, which ends when the link is shut down.
  ~CReConnectThread() override;

  // Tells the client what it has not heard yet of its front, unless another thread is doing so and will tell that
  // too, and then starts the search that a lost front asks for. So OnFrontConnected and OnFrontDisconnected come one
  // at a time and in the order of the changes, each on the thread that tells it, and no lock of ours is held across
  // them.
  void TellFrontNews();
  // For Init: tells the client of its first front on the caller's thread, and leaves all that follows to this
  // object's own thread, so that Init returns whatever the client's OnFrontConnected does.
  void TellFirstFrontNews();

 private:
  // Never waits for the client: a thread that is still in the last OnFrontConnected goes round again afterwards.
  void Start();
  void Run() override;
  bool TakeRequest();
  void ProbeUntilAnswered();
  void Tell(FrontNews news);

  SessionLink& m_link;
  const ClientCallbacks& m_client;
  RepeatedPasses m_passes{"The search for a front"};  // for the search's thread alone

  Mutex m_mutex;
  bool m_requested = false;  // guarded by m_mutex
  bool m_running = false;    // guarded by m_mutex
};

}  // namespace QuendrixAPI
