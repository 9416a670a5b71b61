#include "comm/FlowControl.h"

#include <algorithm>

#include "comm/ErrorCodes.h"
#include "common/Numbers.h"
#include "log/Log.h"

namespace QuendrixAPI {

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

bool FlowControl::Admit(int connection) {
  const MutexLock lock(m_lock);
  for (Limit* limit : {&m_oneSecond, &m_fiveSeconds}) {
    if (limit->limiter.Acquire()) continue;
    LogRefusal(connection, *limit);
    return false;
  }
  return true;
}

bool FlowControl::HasPlaceFor(int connection) {
  const MutexLock lock(m_lock);
  const auto now = RateLimiter::Clock::now();
  for (const Limit* limit : {&m_oneSecond, &m_fiveSeconds}) {
    if (limit->limiter.NextFreeTime() <= now) continue;
    LogRefusal(connection, *limit);
    return false;
  }
  return true;
}

void FlowControl::LogRefusal(int connection, const Limit& limit) {
  WriteLog("[%d]QXI_SendToServer_B2C error:%s[每%d秒指令上限%d]\n", connection, EntryErrorText(kErrFlowControl),
           limit.seconds, limit.count);
}

std::chrono::milliseconds FlowControl::Book() {
  const MutexLock lock(m_lock);
  const auto now = RateLimiter::Clock::now();
  const auto turn = m_oneSecond.limiter.Book(std::max(now, m_fiveSeconds.limiter.NextFreeTime()));
  m_fiveSeconds.limiter.Book(turn);
  return std::chrono::ceil<std::chrono::milliseconds>(turn - now);
}

}  // namespace QuendrixAPI
