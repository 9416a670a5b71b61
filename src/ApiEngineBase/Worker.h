#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <utility>

#include "ApiEngineBase/EngineQueues.h"
#include "ApiEngineBase/InstanceTable.h"
#include "ApiEngineBase/Task.h"
#include "platform/Spin.h"

namespace QuendrixAPI {

// Drains one queue. Each message becomes a Job for the handler of its key; a message for an object that has been
// released is dropped.
template <class Api, class Job>
class CWorker : public CTask {
 public:
  // Ends the thread after the message in hand.
  void Stop() {
    m_stop = true;
    m_queue.Wake();
    Join();
  }

  // False when the queue is empty. A worker that was never started can be driven with this.
  bool HandleNext() {
    const auto message = m_queue.Pop();
    if (!message) return false;
    if (const auto object = m_instances.GetInstanceEntry(message->instanceId)) Dispatch(Job(*message, *object));
    return true;
  }

  bool Handles(int key) const { return HandlerOf(key) != nullptr; }

 protected:
  using Handler = void (*)(const Job&);
  using HandlerTable = std::map<int, Handler>;

  CWorker(const char* name, MessageQueue& queue, const InstanceTable<Api>& instances, HandlerTable handlers,
          Handler defaultHandler = nullptr)
      : CTask(name),
        m_queue(queue),
        m_instances(instances),
        m_handlers(std::move(handlers)),
        m_defaultHandler(defaultHandler) {}

  virtual void BeginPass(const InstanceTable<Api>& /*instances*/) {}

  virtual void Dispatch(const Job& job) {
    if (const Handler handler = HandlerOf(job.message.key)) handler(job);
  }

  Handler HandlerOf(int key) const {
    const auto found = m_handlers.find(key);
    return found != m_handlers.end() ? found->second : m_defaultHandler;
  }

 private:
  // A push and Stop both wake the thread, so this only paces BeginPass.
  static constexpr std::chrono::milliseconds kIdleWait{100};

  void Run() final {
    while (!m_stop) {
      BeginPass(m_instances);
      if (!HandleNext()) {
        m_queue.WaitForData(kIdleWait);
        continue;
      }
      // Messages come in runs, and waking a sleeping thread takes longer than handling one.
      platform::SpinBriefly([this] { return m_queue.Count() > 0; });
    }
  }

  MessageQueue& m_queue;
  const InstanceTable<Api>& m_instances;
  const HandlerTable m_handlers;
  const Handler m_defaultHandler;
  std::atomic<bool> m_stop = false;
};

}  // namespace QuendrixAPI
