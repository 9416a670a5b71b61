#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

#include "common/Strings.h"

namespace QuendrixAPI {

// One value on a line of the interface log. A text is viewed, not copied.
struct LogField {
  template <std::size_t N>
  LogField(const char (&text)[N]) : value(TextOf(text)) {}
  LogField(std::string_view text) : value(text) {}
  LogField(char code) : value(code) {}
  LogField(int number) : value(number) {}
  LogField(double number) : value(number) {}

  std::variant<std::string_view, char, int, double> value;
};

// How the line of the function "Name_log" begins.
enum class LineTitle {
  kQualified,      // "CInterfaceLog::Name_log:$"
  kBare,           // "Name$"
  kBareWithColon,  // "Name:$"
};

enum class LineDoubles {
  kSixDecimals,  // as "%f"
  kTenDigits,    // as "%.10g"
};

// A line of the interface log, built on the stack: every order and every push writes one.
class LogLine {
 public:
  explicit LogLine(LineDoubles doubles = LineDoubles::kSixDecimals) : m_doubles(doubles) {}

  LogLine& Text(std::string_view text);
  LogLine& Title(std::string_view function, LineTitle title = LineTitle::kQualified);

  // The value and a '|'. A NUL code shows as nothing.
  LogLine& Add(const LogField& field);
  LogLine& AddAll(std::span<const LogField> fields);

  // A line that outgrew the buffer is too long for a log record as well, and is dropped.
  void Write(int level) const;

 private:
  static constexpr std::size_t kCapacity = 10240;

  void Put(std::string_view text) { Text(text); }
  void Put(char code);
  void Put(int number);
  void Put(double number);
  void PutNumber(auto number, auto... format);

  LineDoubles m_doubles;
  std::size_t m_length = 0;  // kCapacity once something did not fit
  char m_text[kCapacity];
};

// "Name" for "Name_log", and for "Name".
std::string_view OperationOf(std::string_view function);

inline std::string_view FlagWord(bool flag) { return flag ? "true" : "false"; }

}  // namespace QuendrixAPI
