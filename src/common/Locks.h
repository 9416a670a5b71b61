#pragma once

#include <ace/Guard_T.h>
#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Thread_Mutex.h>

#include "platform/Spin.h"

namespace QuendrixAPI {

// Most of our locks are held for a copy or for one write. Going to sleep on one and being woken takes several times as
// long, and costs the holder a system call too, so a thread keeps trying for a moment first.
template <class AceMutex>
class SpinningMutex : public AceMutex {
 public:
  int acquire() {
    return platform::SpinBriefly([this] { return this->tryacquire() == 0; }) ? 0 : AceMutex::acquire();
  }
};

using Mutex = SpinningMutex<ACE_Thread_Mutex>;
using MutexLock = ACE_Guard<Mutex>;

using RecursiveMutex = SpinningMutex<ACE_Recursive_Thread_Mutex>;
using RecursiveLock = ACE_Guard<RecursiveMutex>;

}  // namespace QuendrixAPI
