#pragma once

#include <cstdint>

namespace QuendrixAPI::platform {

struct LocalTime {
  int date;  // YYYYMMDD
  int hour;
  int minute;
  int second;
};

// Milliseconds since the system started. Setting the wall clock does not move them.
std::int64_t MonotonicMs();

std::int64_t SecondsSinceEpoch();
LocalTime ToLocalTime(std::int64_t secondsSinceEpoch);

}  // namespace QuendrixAPI::platform
