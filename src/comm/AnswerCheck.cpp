#include "comm/AnswerCheck.h"

#include <algorithm>

#include "comm/RecordFields.h"
#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {

AnswerCheck::Echo AnswerCheck::MakeEcho(std::string_view mac, std::string_view requestId) {
  constexpr std::size_t kMaxLength = 99;
  return {std::string(Trimmed(mac).substr(0, kMaxLength)), std::string(Trimmed(requestId).substr(0, kMaxLength))};
}

void AnswerCheck::Expect(const CSList& request) {
  const Echo echo = MakeEcho(request.Text(request_field::kMac), request.Text(request_field::kRequestId));
  const MutexLock lock(m_lock);
  if (request.Int(request_field::kFunction) == kNextRowFunction) {
    m_nextRow = echo;
  } else {
    m_request = echo;
    m_nextRow = {};
  }
}

void AnswerCheck::Abandon() {
  const MutexLock lock(m_lock);
  if (!m_request.requestId.empty()) m_abandoned.push_back(m_request);
}

void AnswerCheck::Reset() {
  const MutexLock lock(m_lock);
  m_request = m_nextRow = {};
  m_abandoned.clear();
}

bool AnswerCheck::Accepts(std::string_view answer) const {
  const Echo echo = MakeEcho(FieldOf(answer, request_field::kMac), FieldOf(answer, request_field::kRequestId));
  const std::string& wildcard = GetSettings().answerWildcard;
  if (!wildcard.empty() && echo.mac == wildcard && echo.requestId == "00") return true;

  const MutexLock lock(m_lock);
  if (m_request.requestId.empty()) return std::find(m_abandoned.begin(), m_abandoned.end(), echo) == m_abandoned.end();
  return echo == m_request || (m_nextRow != Echo{} && echo == m_nextRow);
}

}  // namespace QuendrixAPI
