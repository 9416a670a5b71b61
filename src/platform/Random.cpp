#include "platform/Random.h"

#include <sys/random.h>

#include <chrono>
#include <random>

#include "platform/Retry.h"

namespace QuendrixAPI::platform {

std::uint64_t RandomNumber() {
  std::uint64_t number = 0;
  if (RetryIfInterrupted([&] { return getrandom(&number, sizeof number, 0); }) == sizeof number) return number;

  // A sandbox may forbid the call. Keys must still differ from one another there.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::mt19937_64(static_cast<std::uint64_t>(now))();
}

}  // namespace QuendrixAPI::platform
