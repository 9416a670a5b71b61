/*
 * Works out how long a front that failed a login is held back. Fail keeps one entry for each
 * front, with its count of failures, and Clear alone removes it. The end of a hold does not, so
 * the next failure doubles on from the old count.
 */
#include "trader/FrontBackOff.h"

#include <algorithm>

#include "common/Timing.h"
#include "platform/Random.h"

namespace QuendrixAPI {
namespace {

// Objects that lost one front together do not all come back to it in the same instant.
constexpr int kSpreadPercent = 10;

// With 1000 ms the range is 100 and RandomBelow(201) gives 0 to 200, hence 900 to 1100 ms. Below
// 10 ms the range is 0 and the back-off stays as it is.
FrontBackOff::Duration Spread(FrontBackOff::Duration backOff) {
  const auto range = static_cast<std::uint32_t>(backOff.count() * kSpreadPercent / 100);
  if (range == 0) return backOff;
  return backOff - FrontBackOff::Duration(range) + FrontBackOff::Duration(platform::RandomBelow(2 * range + 1));
}

// With a first back-off of 1 s and a longest of 5 s, failures 1 to 4 give 1, 2, 4 and 5 s. The
// loop ends once the longest is reached, so a long series cannot overflow.
FrontBackOff::Duration BackOffAfter(int failuresInARow) {
  FrontBackOff::Duration backOff = g_timing.loginBackOff;
  for (int failure = 1; failure < failuresInARow && backOff < g_timing.loginBackOffMost; ++failure) backOff *= 2;
  return std::min(backOff, g_timing.loginBackOffMost);
}

auto IsAt(const CFrontAddress& front) {
  return [&front](const auto& failures) { return failures.front == front; };
}

}  // namespace

FrontBackOff::Duration FrontBackOff::Fail(const CFrontAddress& front, Clock::time_point now, FrontTest test) {
  auto failures = std::find_if(m_failures.begin(), m_failures.end(), IsAt(front));
  if (failures == m_failures.end()) failures = m_failures.insert(m_failures.end(), {.front = front, .heldUntil = now});
  const Duration backOff = Spread(BackOffAfter(++failures->inARow));
  failures->heldUntil = now + backOff;
  // Relies on kLogin being declared after kHandshake.
  failures->test = std::max(failures->test, test);
  return backOff;
}

void FrontBackOff::Clear(const CFrontAddress& front) { std::erase_if(m_failures, IsAt(front)); }

bool FrontBackOff::IsHeldBack(const CFrontAddress& front, Clock::time_point now) const {
  const Failures* failures = Find(front);
  return failures != nullptr && now < failures->heldUntil;
}

FrontTest FrontBackOff::TestOf(const CFrontAddress& front) const {
  const Failures* failures = Find(front);
  return failures != nullptr ? failures->test : FrontTest::kHandshake;
}

// The pointer is good only until the next Fail or Clear, which may move the entries.
const FrontBackOff::Failures* FrontBackOff::Find(const CFrontAddress& front) const {
  const auto failures = std::find_if(m_failures.begin(), m_failures.end(), IsAt(front));
  return failures != m_failures.end() ? &*failures : nullptr;
}

}  // namespace QuendrixAPI
