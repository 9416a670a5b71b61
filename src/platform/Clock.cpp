#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace QuendrixAPI::platform {

std::int64_t MonotonicMs() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

std::int64_t SecondsSinceEpoch() { return std::time(nullptr); }

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) {
  const std::time_t seconds = secondsSinceEpoch;
  std::tm local{};
  localtime_r(&seconds, &local);
  const int date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  return {date, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace QuendrixAPI::platform
