#pragma once

#include "ApiEngineBase/EngineQueues.h"
#include "ApiEngineBase/Task.h"
#include "platform/Event.h"
#include "trader/Job.h"

namespace QuendrixAPI {

// Collects the pushed records of all connections from the communication library, and passes each through its object's
// push cache to that object's push engine. While the push thread has records to call back and the push caches hold
// records that wait for loads or lookups, g_bounds.undeliveredPushes in all, it collects none, so that the records of a
// client that cannot keep up, or of a front that floods during a long load, wait in the communication library, which
// holds the front back.
class CReceivePushDataThread final : public CTask {
 public:
  CReceivePushDataThread(MessageQueue& pushes, const TraderTable& instances)
      : CTask("qx-push-recv"), m_pushes(pushes), m_instances(instances) {}

  void Stop();

 private:
  void Run() override;
  void Collect(int connection, std::string_view records) const;
  void FlushPushCache() const;
  bool HasRoom() const;

  MessageQueue& m_pushes;
  const TraderTable& m_instances;
  platform::Event m_stop;
};

}  // namespace QuendrixAPI
