/*
 * Builds a request as one string in which a '|' ends each field, the last included. A value that
 * would break the text marks the request as refused but does not stop the building, so a chain of
 * calls needs no checks in between. Refusal() belongs after the last field, since it judges the
 * length of the text so far.
 */
#include "trader/RequestText.h"

#include <cmath>

#include "ApiEngineBase/ApiMessage.h"
#include "common/Numbers.h"

namespace QuendrixAPI {

// A text that grows would leave its password in the buffer that it outgrew, so it has room for the longest at once.
RequestText::RequestText(const CLoginInfo& login, AnswerKey key) : m_login(login), m_key(key) {
  m_text.reserve(CApiMessage::kMaxTextLength + 1);
}

RequestText::RequestText(const CLoginInfo& login, AnswerKey key, int requestId) : RequestText(login, key) {
  Add("R").Empty().Add(requestId).Add(FunctionOf(key));
}

RequestText RequestText::Internal(const CLoginInfo& login, AnswerKey key, TextArg broker) {
  RequestText text(login, key);
  // The request id stays empty, which gives "R|||<function>|" before the account.
  text.Add("R").Empty(2).Add(FunctionOf(key)).Account(broker, login.user);
  return text;
}

RequestText& RequestText::Account(TextArg broker, TextArg user, TextArg password) {
  return Add(broker).Add(m_login.station).Add(user).Add(password);
}

RequestText& RequestText::Add(TextArg text) {
  if (text.find('|') != std::string_view::npos) Refuse(kBadInput, kBarInField);
  m_text += text;
  return Empty();
}

RequestText& RequestText::Add(char code) { return Add(std::string_view(&code, code != '\0' ? 1 : 0)); }

RequestText& RequestText::Add(int number) {
  AppendInt(m_text, number);
  return Empty();
}

RequestText& RequestText::Add(double amount) {
  // NaN and the infinities have no fixed-point form.
  if (!std::isfinite(amount)) Refuse(kIllegalPrice);
  AppendFixed(m_text, amount);
  return Empty();
}

RequestText& RequestText::Empty(int fields) {
  m_text.append(fields, '|');
  return *this;
}

RequestText& RequestText::Reference(int frontId, int sessionId, std::initializer_list<TextArg> references) {
  AppendInt(m_text, frontId);
  m_text += '#';
  AppendInt(m_text, sessionId);
  for (const TextArg reference : references) {
    // '#' is barred here too, as it would split one reference into two.
    if (reference.find_first_of("|#") != std::string_view::npos) Refuse(kBadInput, kSeparatorInReference);
    m_text += '#';
    m_text += reference;
  }
  return Empty();
}

void RequestText::Refuse(RefusalKind kind, InputFault fault) {
  if (m_refusal) return;
  m_refusal = kind;
  m_fault = fault;
}

std::optional<RefusalKind> RequestText::Refusal() const { return IsTooLong() ? kBadInput : m_refusal; }

InputFault RequestText::Fault() const { return IsTooLong() ? kTooLongToSend : m_fault; }

// An earlier refusal hides the length, so Refusal() and Fault() tell of the same reason.
bool RequestText::IsTooLong() const { return !m_refusal && m_text.size() > CApiMessage::kMaxTextLength; }

}  // namespace QuendrixAPI
