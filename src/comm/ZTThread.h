#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Thread.h"

namespace QuendrixAPI {

// A named thread that lets no exception reach the host. A derived class joins it before its own members go.
class ZTThread {
 public:
  static constexpr std::string_view kReceiveThreadName = "ReceiveThread";

  explicit ZTThread(std::string_view name);
  virtual ~ZTThread();

  // How many of these objects the process has.
  static int LiveCount();

  bool Start();
  // False when the thread is still at work after that time.
  bool Wait(std::chrono::milliseconds timeout) { return m_finished.Wait(timeout); }
  void Join() { m_thread.Join(); }
  const char* GetName() const { return m_name.c_str(); }

 protected:
  // Run and OnEnd follow only when it returns true.
  virtual bool OnBegin() { return true; }
  virtual int Run() { return 0; }
  virtual bool OnEnd() { return true; }

  // Set however the thread ends, so that nobody waits for one that is gone.
  platform::Event& FinishedEvent() { return m_finished; }

 private:
  void ThreadProc();

  const std::string m_name;
  platform::Event m_finished;
  platform::Thread m_thread;
};

}  // namespace QuendrixAPI
