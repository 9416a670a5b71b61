#pragma once

#include <string_view>

namespace QuendrixAPI::platform {

// A name that one holder has at a time among the processes of a network namespace. The system frees it when its
// process ends, however it ends. A child forked without exec holds it too, as it holds the files that the name guards.
class ProcessLock {
 public:
  enum class Result { kAcquired, kBusy, kFailed };

  ProcessLock() = default;
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;
  ~ProcessLock() { Release(); }

  // Gives up the name held so far. Never waits.
  Result TryAcquire(std::string_view name);
  // Any thread may release.
  void Release();

 private:
  int m_descriptor = -1;
};

}  // namespace QuendrixAPI::platform
