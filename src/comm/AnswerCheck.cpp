#include "comm/AnswerCheck.h"

#include <algorithm>
#include <utility>

#include "comm/RecordFields.h"
#include "common/Bounds.h"
#include "common/Numbers.h"
#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {

AnswerCheck::Echo AnswerCheck::MakeEcho(std::string_view mac, std::string_view requestId) {
  constexpr std::size_t kMaxLength = 99;
  return {std::string(Trimmed(mac).substr(0, kMaxLength)), std::string(Trimmed(requestId).substr(0, kMaxLength))};
}

AnswerCheck::Echo AnswerCheck::EchoOf(std::string_view answer) {
  return MakeEcho(FieldOf(answer, request_field::kMac), FieldOf(answer, request_field::kRequestId));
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

void AnswerCheck::Await(int function) {
  const MutexLock lock(m_lock);
  if (function == kNextRowFunction) {
    ++m_asked;
    // The row asked for is one that was announced, if any are left.
    m_unaskedRows = std::max(m_unaskedRows - 1, 0);
    return;
  }
  m_asked = 1;
  m_awaitsAnswer = true;
  m_unaskedRows = 0;
}

void AnswerCheck::Abandon() {
  const MutexLock lock(m_lock);
  if (!m_request.requestId.empty()) m_abandoned.push_back(m_request);
}

void AnswerCheck::Reset() {
  const MutexLock lock(m_lock);
  m_request = m_nextRow = {};
  m_abandoned.clear();
  m_asked = m_unaskedRows = 0;
  m_awaitsAnswer = false;
}

bool AnswerCheck::Accepts(std::string_view answer) const {
  const Echo echo = EchoOf(answer);
  const MutexLock lock(m_lock);
  return AcceptsLocked(echo);
}

AnswerCheck::Admission AnswerCheck::Admit(std::string_view answer) {
  const Echo echo = EchoOf(answer);
  const MutexLock lock(m_lock);
  if (!AcceptsLocked(echo)) return Admission::kForeign;
  if (m_asked > 0) {
    --m_asked;
    if (std::exchange(m_awaitsAnswer, false) && IsAcceptingAnswer(answer)) {
      // No more than a paged answer may ever bring.
      m_unaskedRows = std::clamp(ToInt(FieldOf(answer, answer_field::kRowCount)), 0, g_bounds.pagedRows);
    }
    return Admission::kExpected;
  }
  if (m_unaskedRows > 0) {
    --m_unaskedRows;
    return Admission::kExpected;
  }
  return Admission::kBeyond;
}

bool AnswerCheck::AcceptsLocked(const Echo& echo) const {
  const std::string& wildcard = GetSettings().answerWildcard;
  if (!wildcard.empty() && echo.mac == wildcard && echo.requestId == "00") return true;
  if (m_request.requestId.empty()) return std::find(m_abandoned.begin(), m_abandoned.end(), echo) == m_abandoned.end();
  return echo == m_request || (m_nextRow != Echo{} && echo == m_nextRow);
}

}  // namespace QuendrixAPI
