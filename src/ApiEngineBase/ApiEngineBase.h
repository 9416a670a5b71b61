#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "ApiEngineBase/ApiInstance.h"
#include "ApiEngineBase/ConnectionSlots.h"
#include "ApiEngineBase/InstanceTable.h"
#include "comm/QXInterB2C.h"
#include "common/Settings.h"
#include "log/Log.h"
#include "platform/Process.h"

namespace QuendrixAPI {

// What all trader objects of a process share: the log, the communication library, five queues and six threads.
// Its owner serialises InitEngine, CreateApiInstance and StopEngine; the rest may be called from any thread.
template <class Api, class TradeThread, class QueryThread, class ReceivePushThread, class TradeAnswerThread,
          class QueryAnswerThread, class PushThread>
class CApiEngineBase {
 public:
  // False when a thread is missing. StopEngine is due either way.
  bool InitEngine(std::string_view flowPath, StateCallback onStatusChange) {
    LoadSettings();
    const std::string directory = flowPath.empty() ? platform::ExecutableDirectory() : std::string(flowPath);
    OpenLog(directory.c_str(), "QXTradeAPI", kApiLogLevel);
    return StartThreads(QXI_InitSystem_B2C(kApiLogLevel, onStatusChange, directory.c_str()));
  }

  // For when no object is left.
  void StopEngine() {
    m_tradeThread.Stop();
    m_queryThread.Stop();
    m_receivePushThread.Stop();
    m_tradeAnswerThread.Stop();
    m_queryAnswerThread.Stop();
    m_pushThread.Stop();
    QXI_CleanUp_B2C();
    CloseLog();
  }

  // NULL when every slot is taken.
  Api* CreateApiInstance(std::string_view flowPath, ReleaseFunction release) {
    const int id = ++m_instanceCounter;
    const int slot = m_slots.AllocConnectionSlot();
    if (slot == kNoSlot) return nullptr;
    auto object = std::make_unique<Api>(ApiInstance{id, slot, flowPath, m_queues, release});
    Api* const created = object.get();
    m_instances.Add(id, slot, std::move(object));
    CountAlive(+1);
    return created;
  }

  // Returns when no handler uses the object any more and both of its connections are stopped.
  bool RemoveInstance(int id) {
    const int slot = m_instances.Remove(id, [](Api& object) { object.Interrupt(); });
    if (slot == kNoSlot) return false;
    m_slots.FreeConnectionSlot(slot);
    CountAlive(-1);
    return true;
  }

  typename InstanceTable<Api>::Lease FindApiBySlot(int slot) const { return m_instances.FindApiBySlot(slot); }

 private:
  // Of the client's requests that wait in each request queue, for each object alive.
  static constexpr std::size_t kRequestsPerObject = 1024;

  void CountAlive(int change) {
    const MutexLock lock(m_aliveLock);
    m_alive += change;
    m_queues.tradeRequests.SetCapacity(kRequestsPerObject * m_alive);
    m_queues.queryRequests.SetCapacity(kRequestsPerObject * m_alive);
  }

  bool StartThreads(int commResult) {
    const bool answering = m_tradeAnswerThread.Start() && m_queryAnswerThread.Start() && m_pushThread.Start();
    if (!answering || commResult != 0) return answering;
    return m_tradeThread.Start() && m_queryThread.Start() && m_receivePushThread.Start();
  }

  EngineQueues m_queues;
  ConnectionSlots m_slots;
  InstanceTable<Api> m_instances;
  int m_instanceCounter = 0;
  Mutex m_aliveLock;
  std::size_t m_alive = 0;  // guarded by m_aliveLock

  TradeThread m_tradeThread{m_queues.tradeRequests, m_instances};
  QueryThread m_queryThread{m_queues.queryRequests, m_instances};
  ReceivePushThread m_receivePushThread{m_queues.pushes, m_instances};
  TradeAnswerThread m_tradeAnswerThread{m_queues.tradeAnswers, m_instances};
  QueryAnswerThread m_queryAnswerThread{m_queues.queryAnswers, m_instances};
  PushThread m_pushThread{m_queues.pushes, m_instances};
};

}  // namespace QuendrixAPI
