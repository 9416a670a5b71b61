#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ApiEngineBase/AnswerKeys.h"
#include "common/Secret.h"
#include "common/Strings.h"
#include "trader/SessionTypes.h"

namespace QuendrixAPI {

// What is wrong with a record that is there but cannot be sent, as the refusal of kind kBadInput says it: "The input
// parameters of function ReqOrderInsert have a '|' in a field!". The refusal of a NULL record names no fault, and says
// "... is NULL!".
using InputFault = std::string_view;
inline constexpr InputFault kBarInField = "have a '|' in a field";
inline constexpr InputFault kSeparatorInReference = "have a '|' or '#' in a reference";
inline constexpr InputFault kTooLongToSend = "are too long to be sent";

// A text from anywhere. An array is read to its end at most, since a client's record need not be terminated.
struct TextArg : std::string_view {
  template <std::size_t N>
  TextArg(const char (&field)[N]) : std::string_view(TextOf(field)) {}
  // A template, so that an array never decays to this one.
  template <std::same_as<const char*> Pointer>
  TextArg(const Pointer& text) : std::string_view(text) {}
  TextArg(std::string_view text) : std::string_view(text) {}
  TextArg(const std::string& text) : std::string_view(text) {}
};

// A request of the back end, built field by field. It remembers the first value that would break the text, so that
// no operation can forget to check one.
class RequestText {
 public:
  // A client's request: "R||<request id>|<function>|".
  RequestText(const CLoginInfo& login, AnswerKey key, int requestId);
  // A request of the library's own, complete up to the password; it names no broker.
  static RequestText Internal(const CLoginInfo& login, AnswerKey key, TextArg broker = "");

  // Fields 4 to 7: broker, station, user and password.
  RequestText& Account(TextArg broker, TextArg user, TextArg password);
  RequestText& Account(TextArg broker, TextArg user) { return Account(broker, user, m_login.password); }
  RequestText& LoginAccount() { return Account(m_login.broker, m_login.user); }

  RequestText& Add(TextArg text);
  // A NUL gives an empty field.
  RequestText& Add(char code);
  RequestText& Add(int number);
  RequestText& Add(double amount);
  RequestText& Empty(int fields = 1);
  // One field: front, session and references, joined by '#'.
  RequestText& Reference(int frontId, int sessionId, std::initializer_list<TextArg> references);

  // Marks the request as not to be sent, unless an earlier reason stands.
  void Refuse(RefusalKind kind, InputFault fault = {});
  std::optional<RefusalKind> Refusal() const;
  // Of a refusal of kind kBadInput.
  InputFault Fault() const;

  AnswerKey Key() const { return m_key; }
  const CLoginInfo& Login() const { return m_login; }
  const std::string& Text() const { return m_text; }

 private:
  RequestText(const CLoginInfo& login, AnswerKey key);
  bool IsTooLong() const;

  CLoginInfo m_login;
  AnswerKey m_key;
  SecretText m_text;
  std::optional<RefusalKind> m_refusal;
  InputFault m_fault;
};

}  // namespace QuendrixAPI
