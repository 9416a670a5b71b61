#include "platform/ProcessLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

namespace QuendrixAPI::platform {

// The lock is an address in the abstract socket namespace: it needs no writable directory and leaves no file behind.
// Nobody can connect to it, because the socket never listens.
ProcessLock::Result ProcessLock::TryAcquire(std::string_view name) {
  Release();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.empty() || name.size() >= sizeof address.sun_path) return Result::kFailed;
  name.copy(address.sun_path + 1, name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());

  m_descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_descriptor < 0) return Result::kFailed;
  if (bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0) return Result::kAcquired;
  const Result result = errno == EADDRINUSE ? Result::kBusy : Result::kFailed;
  Release();
  return result;
}

void ProcessLock::Release() {
  if (m_descriptor >= 0) close(std::exchange(m_descriptor, -1));
}

}  // namespace QuendrixAPI::platform
