#include "comm/FlowControl.h"

#include <algorithm>

#include "comm/ErrorCodes.h"
#include "common/Numbers.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// When the last wait for a place that this thread made ended, as its request went out. A client's request made before
// then waited behind it.
thread_local FlowControl::Clock::time_point t_placeWaitEnds = FlowControl::Clock::time_point::min();

}  // namespace

void FlowControl::Limit::Set(int newCount) {
  count = newCount;
  // Each connection's login announces the limits again, and the front has counted what went before.
  limiter.Reset(RateLimiter::kRefuse, count, std::chrono::seconds(seconds));
}

void FlowControl::SetLimits(std::string_view announcement) {
  const MutexLock lock(m_lock);
  const std::size_t comma = announcement.find(',');
  m_oneSecond.Set(ToInt(announcement));
  m_fiveSeconds.Set(comma == std::string_view::npos ? m_fiveSeconds.count : ToInt(announcement.substr(comma + 1)));
  WriteLog("启用流控，每1秒最多%d笔请求，每5秒最多%d笔请求.\n", m_oneSecond.count, m_fiveSeconds.count);
}

void FlowControl::SwitchOff() {
  const MutexLock lock(m_lock);
  m_oneSecond.Set(0);
  m_fiveSeconds.Set(0);
}

bool FlowControl::Admit(int connection, Clock::time_point madeAt, Clock::time_point sendBy) {
  const MutexLock lock(m_lock);
  const auto now = m_now();
  if (RefusesLocked(connection, madeAt, sendBy, now)) return false;
  m_oneSecond.limiter.Acquire(now);
  m_fiveSeconds.limiter.Acquire(now);
  return true;
}

bool FlowControl::HasPlaceFor(int connection, Clock::time_point madeAt) {
  const MutexLock lock(m_lock);
  return !RefusesLocked(connection, madeAt, Clock::time_point::max(), m_now());
}

bool FlowControl::RefusesLocked(int connection, Clock::time_point madeAt, Clock::time_point sendBy,
                                Clock::time_point now) const {
  if (t_placeWaitEnds > madeAt) {
    WriteLog("[%d]QXI_SendToServer_B2C error:%s[请求排队时已等待流控]\n", connection, EntryErrorText(kErrFlowControl));
    return true;
  }
  if (now > sendBy) {
    const auto queued = std::chrono::duration_cast<std::chrono::milliseconds>(now - madeAt);
    WriteLog("[%d]QXI_SendToServer_B2C error:%s[请求排队%lld毫秒,已过发送时限]\n", connection,
             EntryErrorText(kErrFlowControl), static_cast<long long>(queued.count()));
    return true;
  }
  // Both windows are asked before either place is taken: a request that one of them refuses keeps no place.
  for (const Limit* limit : {&m_oneSecond, &m_fiveSeconds}) {
    if (limit->limiter.NextFreeTime() <= now) continue;
    LogRefusal(connection, *limit);
    return true;
  }
  return false;
}

void FlowControl::LogRefusal(int connection, const Limit& limit) {
  WriteLog("[%d]QXI_SendToServer_B2C error:%s[每%d秒指令上限%d]\n", connection, EntryErrorText(kErrFlowControl),
           limit.seconds, limit.count);
}

int FlowControl::WaitForPlace(const Waiter& wait) {
  // Without a deadline nothing is logged of the connection.
  return WaitForPlaceBy(/*connection=*/-1, Clock::time_point::max(), wait);
}

int FlowControl::WaitForPlaceBy(int connection, Clock::time_point deadline, const Waiter& wait) {
  Clock::time_point booked;
  Clock::time_point turn;
  RateLimiter::Booking oneSecond;
  RateLimiter::Booking fiveSeconds;
  {
    const MutexLock lock(m_lock);
    booked = m_now();
    turn = NextTurnLocked(booked);
    if (turn > deadline) {
      WriteLog("[%d]QXI_SendToServer_B2C error:%s[截止前无流控位置]\n", connection, EntryErrorText(kErrFlowControl));
      return kErrFlowControl;
    }
    oneSecond = m_oneSecond.limiter.Book(turn);
    fiveSeconds = m_fiveSeconds.limiter.Book(turn);
  }
  if (const int result = wait(std::chrono::ceil<std::chrono::milliseconds>(turn - booked))) {
    // Nothing went out, so the places are the next requests' again, or a client's would be refused for a window.
    const MutexLock lock(m_lock);
    m_oneSecond.limiter.GiveBack(oneSecond);
    m_fiveSeconds.limiter.GiveBack(fiveSeconds);
    return result;
  }

  const auto sentAt = m_now();
  {
    const MutexLock lock(m_lock);
    m_oneSecond.limiter.Retime(turn, sentAt);
    m_fiveSeconds.limiter.Retime(turn, sentAt);
  }
  if (turn > booked) t_placeWaitEnds = std::max(t_placeWaitEnds, sentAt);
  return kSuccess;
}

FlowControl::Clock::time_point FlowControl::NextTurnLocked(Clock::time_point now) const {
  return std::max({now, m_oneSecond.limiter.NextFreeTime(), m_fiveSeconds.limiter.NextFreeTime()});
}

}  // namespace QuendrixAPI
