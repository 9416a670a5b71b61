#pragma once

#include "platform/Thread.h"

namespace QuendrixAPI {

// One named thread. Not an ACE task: those begin and end under process-wide locks that ACE destroys at exit, which
// crashes a host that leaves main at that moment.
class CTask {
 public:
  // False when the system has no thread to give.
  bool Start();
  // Returns at once when no thread was started.
  void Join() { m_thread.Join(); }

 protected:
  explicit CTask(const char* name) : m_name(name) {}
  virtual ~CTask() = default;

 private:
  virtual void Run() = 0;

  const char* m_name;
  platform::Thread m_thread;
};

}  // namespace QuendrixAPI
