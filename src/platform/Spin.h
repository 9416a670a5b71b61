#pragma once

#include <chrono>
#include <thread>

namespace QuendrixAPI::platform {

inline constexpr std::chrono::microseconds kSpinTime{200};
inline constexpr std::chrono::microseconds kYieldInterval{10};

// Whether the process may run on more than one core.
bool HasSeveralCores();

// Leaves the core to its other hardware thread for an instant.
void RestProcessor();

// Watches `ready`, which must not wait, for a moment before the caller goes to sleep: falling asleep and being
// woken takes longer than most hand-overs between our threads. True as soon as it holds.
template <class Ready>
bool SpinBriefly(Ready ready) {
  if (ready()) return true;
  if (!HasSeveralCores()) return false;

  const auto start = std::chrono::steady_clock::now();
  auto nextYield = start + kYieldInterval;
  for (auto now = start; now - start < kSpinTime; now = std::chrono::steady_clock::now()) {
    if (now >= nextYield) {
      // The thread that we are waiting for may be queued on this very core.
      std::this_thread::yield();
      nextYield = now + kYieldInterval;
    }
    RestProcessor();
    if (ready()) return true;
  }
  return false;
}

}  // namespace QuendrixAPI::platform
