#include "log/LogLine.h"

#include <charconv>

#include "log/CAPILog.h"

namespace QuendrixAPI {

LogLine& LogLine::Text(std::string_view text) {
  m_length += text.copy(m_text + m_length, kCapacity - m_length);
  return *this;
}

LogLine& LogLine::Title(std::string_view function, LineTitle title) {
  if (title == LineTitle::kQualified) return Text("CInterfaceLog::").Text(function).Text(":$");
  return Text(OperationOf(function)).Text(title == LineTitle::kBare ? "$" : ":$");
}

LogLine& LogLine::Add(const LogField& field) {
  std::visit([this](auto value) { Put(value); }, field.value);
  Put('|');
  return *this;
}

LogLine& LogLine::AddAll(std::span<const LogField> fields) {
  for (const LogField& field : fields) Add(field);
  return *this;
}

void LogLine::Write(int level) const {
  if (m_length < kCapacity) CAPILog::Instance().WriteText(level, {m_text, m_length});
}

// A number that does not fit leaves to_chars at the end of the buffer, which marks the line as too long.
void LogLine::PutNumber(auto number, auto... format) {
  m_length = std::to_chars(m_text + m_length, m_text + kCapacity, number, format...).ptr - m_text;
}

void LogLine::Put(char code) {
  if (code != '\0' && m_length < kCapacity) m_text[m_length++] = code;
}

void LogLine::Put(int number) { PutNumber(number); }

void LogLine::Put(double number) {
  if (m_doubles == LineDoubles::kSixDecimals) {
    PutNumber(number, std::chars_format::fixed, 6);
  } else {
    PutNumber(number, std::chars_format::general, 10);
  }
}

std::string_view OperationOf(std::string_view function) {
  constexpr std::string_view kSuffix = "_log";
  if (function.ends_with(kSuffix)) function.remove_suffix(kSuffix.size());
  return function;
}

}  // namespace QuendrixAPI
