#include "platform/Random.h"

#include <sys/random.h>

#include <chrono>
#include <random>

#include "platform/Retry.h"

namespace QuendrixAPI::platform {

// Every packet needs one, so a thread fetches many at a time.
std::uint64_t RandomNumber() {
  thread_local std::uint64_t stock[32];
  thread_local std::size_t left = 0;
  if (left == 0 && RetryIfInterrupted([&] { return getrandom(stock, sizeof stock, 0); }) == sizeof stock)
    left = std::size(stock);
  if (left > 0) return stock[--left];

  // A sandbox may forbid the call. Keys must still differ from one another there.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::mt19937_64(static_cast<std::uint64_t>(now))();
}

}  // namespace QuendrixAPI::platform
