#pragma once

#include <cerrno>

namespace QuendrixAPI::platform {

// Repeats a system call that one of the host's signal handlers interrupted.
template <class Call>
auto RetryIfInterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

}  // namespace QuendrixAPI::platform
