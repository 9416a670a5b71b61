#pragma once

#include <string>

#include "common/Locks.h"
#include "platform/ProcessLock.h"

// The locks of the log. Both may be locked again by their holder, who then unlocks as often.
namespace QuendrixAPI {

// Keeps the threads of one process apart.
class CMUTEX {
 public:
  class Guard {
   public:
    explicit Guard(CMUTEX& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { m_mutex.Unlock(); }

   private:
    CMUTEX& m_mutex;
  };

  void Lock() { m_mutex.acquire(); }
  void Unlock() { m_mutex.release(); }

 private:
  RecursiveMutex m_mutex;
};

// Keeps processes apart by a name. The holder is the object, not a thread, and its death unlocks.
class CMUTEX_ex {
 public:
  enum TryLockResult { kFailed = -1, kBusy = 0, kAcquired = 1 };

  explicit CMUTEX_ex(const char* name) : m_name(name == nullptr ? "" : name) {}

  TryLockResult TryLock();
  void Unlock();

 private:
  std::string m_name;
  platform::ProcessLock m_lock;
  int m_depth = 0;
};

}  // namespace QuendrixAPI
