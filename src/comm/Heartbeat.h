#pragma once

#include "comm/CommInitRecord.h"

namespace QuendrixAPI {

// Counts the quiet ticks since something last arrived.
class Heartbeat {
 public:
  enum Action { kWait, kSend, kGiveUp };

  Action OnQuietTick(const HeartbeatRules& rules) {
    if (rules.idleTime == 0) return kWait;
    if (m_answerWait != kNotWaiting && ++m_answerWait > rules.answerTime) {
      ++m_misses;
      m_answerWait = kNotWaiting;
    }
    if (m_misses > rules.misses) return kGiveUp;
    if (++m_idle <= rules.idleTime) return kWait;
    m_idle = m_answerWait = 0;
    return kSend;
  }

  void Reset() { *this = {}; }

 private:
  static constexpr int kNotWaiting = -1;

  int m_idle = 0;
  int m_answerWait = 0;
  int m_misses = 0;
};

}  // namespace QuendrixAPI
