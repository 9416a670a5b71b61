#pragma once

#include <ace/Guard_T.h>
#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Thread_Mutex.h>

namespace QuendrixAPI {

using Mutex = ACE_Thread_Mutex;
using MutexLock = ACE_Guard<Mutex>;

using RecursiveMutex = ACE_Recursive_Thread_Mutex;
using RecursiveLock = ACE_Guard<RecursiveMutex>;

}  // namespace QuendrixAPI
