#pragma once

#include <chrono>
#include <thread>

namespace QuendrixAPI::platform {

inline constexpr std::chrono::microseconds kSpinTime{100};

// Whether the process may run on more than one core.
bool HasSeveralCores();

// Watches `ready`, which must take no lock, for a moment before the caller goes to sleep: falling asleep and being
// woken takes longer than most hand-overs between our threads. True as soon as it holds.
template <class Ready>
bool SpinBriefly(Ready ready) {
  if (ready()) return true;
  if (!HasSeveralCores()) return false;
  const auto end = std::chrono::steady_clock::now() + kSpinTime;
  do {
    // The thread that we are waiting for may be queued on this very core.
    std::this_thread::yield();
    if (ready()) return true;
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace QuendrixAPI::platform
