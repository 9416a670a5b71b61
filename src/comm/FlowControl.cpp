#include "comm/FlowControl.h"

#include <algorithm>

#include "comm/ErrorCodes.h"
#include "common/Numbers.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// Until when the last wait for a place that this thread booked lasts. The request that the client made before then
// waited behind it.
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

bool FlowControl::Admit(int connection, Clock::time_point madeAt) {
  const MutexLock lock(m_lock);
  if (IsLate(connection, madeAt)) return false;
  for (Limit* limit : {&m_oneSecond, &m_fiveSeconds}) {
    if (limit->limiter.Acquire()) continue;
    LogRefusal(connection, *limit);
    return false;
  }
  return true;
}

bool FlowControl::HasPlaceFor(int connection, Clock::time_point madeAt) {
  const MutexLock lock(m_lock);
  if (IsLate(connection, madeAt)) return false;
  const auto now = Clock::now();
  for (const Limit* limit : {&m_oneSecond, &m_fiveSeconds}) {
    if (limit->limiter.NextFreeTime() <= now) continue;
    LogRefusal(connection, *limit);
    return false;
  }
  return true;
}

bool FlowControl::IsLate(int connection, Clock::time_point madeAt) {
  if (t_placeWaitEnds <= madeAt) return false;
  WriteLog("[%d]QXI_SendToServer_B2C error:%s[请求排队时已等待流控]\n", connection, EntryErrorText(kErrFlowControl));
  return true;
}

void FlowControl::LogRefusal(int connection, const Limit& limit) {
  WriteLog("[%d]QXI_SendToServer_B2C error:%s[每%d秒指令上限%d]\n", connection, EntryErrorText(kErrFlowControl),
           limit.seconds, limit.count);
}

std::chrono::milliseconds FlowControl::Book() {
  const MutexLock lock(m_lock);
  const auto now = Clock::now();
  return BookTurn(now, NextTurn(now));
}

std::optional<std::chrono::milliseconds> FlowControl::BookBy(int connection, Clock::time_point deadline) {
  const MutexLock lock(m_lock);
  const auto now = Clock::now();
  const auto turn = NextTurn(now);
  if (turn <= deadline) return BookTurn(now, turn);
  WriteLog("[%d]QXI_SendToServer_B2C error:%s[截止前无流控位置]\n", connection, EntryErrorText(kErrFlowControl));
  return std::nullopt;
}

std::chrono::milliseconds FlowControl::BookTurn(Clock::time_point now, Clock::time_point turn) {
  m_oneSecond.limiter.Book(turn);
  m_fiveSeconds.limiter.Book(turn);
  if (turn > now) t_placeWaitEnds = std::max(t_placeWaitEnds, turn);
  return std::chrono::ceil<std::chrono::milliseconds>(turn - now);
}

FlowControl::Clock::time_point FlowControl::NextTurn(Clock::time_point now) const {
  return std::max({now, m_oneSecond.limiter.NextFreeTime(), m_fiveSeconds.limiter.NextFreeTime()});
}

}  // namespace QuendrixAPI
