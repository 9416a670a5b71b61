#pragma once

#include <chrono>
#include <vector>

#include "comm/FrontAddress.h"

namespace QuendrixAPI {

// What a front that failed must do in the search's test, besides shaking hands, before it is announced again.
enum class FrontTest : char {
  kHandshake,  // nothing more: it answered, or the login failed at a step that the handshake shows
  kLogin,      // answer a login too, since one went unanswered
};

// The fronts at which a login could not reach its front, each held back from the search for a while. A front that
// fails every login would otherwise be asked again hundreds of times a second, which a broker takes for an attack, and
// each of those logins would hold the trade thread that every object shares.
class FrontBackOff {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::milliseconds;

  // Counts one more failed login in a row at the front, and returns how long it is held back from now: about the
  // first back-off after its first failure, doubling with each further one, at most the longest. What the front must
  // do in its test only grows until the back-off is cleared.
  Duration Fail(const CFrontAddress& front, Clock::time_point now, FrontTest test = FrontTest::kHandshake);
  // After a session there that lasted longer than the longest back-off.
  void Clear(const CFrontAddress& front);

  bool IsHeldBack(const CFrontAddress& front, Clock::time_point now) const;
  bool HasFailed(const CFrontAddress& front) const { return Find(front) != nullptr; }
  // A front that a login could not reach is logged into again only once it has done this in a test, which costs no
  // other object anything.
  FrontTest TestOf(const CFrontAddress& front) const;

 private:
  struct Failures {
    CFrontAddress front;
    int inARow = 0;
    Clock::time_point heldUntil;
    FrontTest test = FrontTest::kHandshake;
  };

  const Failures* Find(const CFrontAddress& front) const;

  std::vector<Failures> m_failures;
};

}  // namespace QuendrixAPI
