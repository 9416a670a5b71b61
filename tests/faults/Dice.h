#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>

namespace QuendrixAPI::test {

// A source of random choices. Any thread may call.
class Dice {
 public:
  using Seed = std::mt19937::result_type;

  explicit Dice(Seed seed) : m_engine(seed) {}

  // For the dice of another thread, whose choices then do not depend on how the threads interleave.
  Seed NextSeed() {
    const std::lock_guard lock(m_mutex);
    return m_engine();
  }

  int Below(int limit) { return static_cast<int>(NextSeed() % static_cast<Seed>(limit)); }
  bool OneIn(int count) { return Below(count) == 0; }

  template <class Choices>
  const auto& OneOf(const Choices& choices) {
    return choices[Below(static_cast<int>(std::size(choices)))];
  }

  // Short pauses are the likelier ones, because the narrow windows are where the faults are.
  void Dawdle(std::chrono::microseconds longest) {
    const int limit = static_cast<int>(longest.count()) >> Below(6);
    std::this_thread::sleep_for(std::chrono::microseconds(Below(limit + 1)));
  }

 private:
  std::mutex m_mutex;
  std::mt19937 m_engine;  // guarded by m_mutex
};

// Plays one round, from the seed in QX_SEED or else a random one. With QX_SOAK_SECONDS set, further rounds follow from
// the next seeds for that long. A seed repeats the choices; the scheduler still has its say.
template <class Round>
void PlayRounds(Round round) {
  const auto setting = [](const char* name, unsigned long otherwise) {
    const char* const text = std::getenv(name);
    return text != nullptr ? std::strtoul(text, nullptr, 10) : otherwise;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(setting("QX_SOAK_SECONDS", 0));
  Dice::Seed seed = setting("QX_SEED", std::random_device()());
  do {
    std::cout << "QX_SEED=" << seed << std::endl;
    Dice dice(seed++);
    round(dice);
  } while (!::testing::Test::HasFailure() && std::chrono::steady_clock::now() < end);
}

}  // namespace QuendrixAPI::test
