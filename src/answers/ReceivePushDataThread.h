#pragma once

#include "ApiEngineBase/Task.h"
#include "platform/Event.h"
#include "trader/Job.h"

namespace QuendrixAPI {

// Collects the pushed records of all connections from the communication library, and passes each through its object's
// push cache to that object's push engine.
class CReceivePushDataThread final : public CTask {
 public:
  explicit CReceivePushDataThread(const TraderTable& instances) : CTask("qx-push-recv"), m_instances(instances) {}

  void Stop();

 private:
  void Run() override;
  void Collect(int connection, std::string_view records) const;
  void FlushPushCache() const;

  const TraderTable& m_instances;
  platform::Event m_stop;
};

}  // namespace QuendrixAPI
