#pragma once

#include <chrono>

#include "common/Timing.h"

namespace QuendrixAPI::test {

// For a fixture whose tests cut session after session soon after each login: each such loss holds the front back
// longer, up to the longest back-off, and this keeps them all short. A base that comes before the trader objects, as
// the library reads its waits while it runs.
struct ShortBackOffs {
  ShortBackOffs() { g_timing.loginBackOff = g_timing.loginBackOffMost = std::chrono::milliseconds(1); }
  ~ShortBackOffs() { g_timing = {}; }
};

}  // namespace QuendrixAPI::test
