#pragma once

#include <ace/Task.h>
#include <ace/Thread_Manager.h>

namespace QuendrixAPI {

// One named thread. It has a thread manager of its own, because the host may use ACE's shared one.
class CTask : private ACE_Task_Base {
 public:
  // False when the system has no thread to give.
  bool Start();
  // Returns at once when no thread was started.
  void Join();

  // Whether the caller runs on one of these threads, that is, inside a callback.
  static bool IsLibraryThread();

 protected:
  explicit CTask(const char* name);

 private:
  virtual void Run() = 0;
  int svc() final;

  const char* m_name;
  ACE_Thread_Manager m_threads;
};

}  // namespace QuendrixAPI
