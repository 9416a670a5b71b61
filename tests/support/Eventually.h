#pragma once

#include <chrono>
#include <thread>

namespace QuendrixAPI::test {

// How long a test waits for something that should happen at once. Only a failing test ever waits this long.
inline constexpr std::chrono::seconds kPatience{20};

// Waits for a condition that nothing signals. False when it did not come true in time.
template <class Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace QuendrixAPI::test
