// Prints the records of the library's log files as text, one a line.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/LogReader.h"

namespace {

using namespace QuendrixAPI::logfile;

constexpr char kUsage[] =
    "usage: qx-log FILE...\n"
    "\n"
    "Prints each record of the log files (QXTradeAPI_NN_YYYYMMDD_K.qlg) on a line of its own, in UTF-8:\n"
    "  the stamp (milliseconds since the system started, then the local time), the record's type, and its text.\n"
    "Type 0 is all that the library writes. The log of a program run with QX_LOG_KEY set needs the same setting.\n"
    "Control characters within a text are escaped (\\n, \\t, \\xNN), as is a byte that is not GBK; a line feed that\n"
    "ends a text is left out. A damaged file gets its records before the damage and a line on the error output that\n"
    "says where. A name that is not a regular file, such as a FIFO, is not opened but named on the error output.\n"
    "Exits with 1 when a file could not be read to its end or the output could not be written, and with 2 when no\n"
    "file was named or an option is unknown: every argument that begins with '-' is an option, and only -h and\n"
    "--help are known.\n";

// The texts are GBK, which GB18030 contains. A control character, and a byte that is not GBK, is escaped, so that each
// record stays one line and nothing of it is lost but the line feed that ends many of the library's texts.
class Utf8Converter {
 public:
  Utf8Converter() : m_converter(iconv_open("UTF-8", "GB18030")) {}
  ~Utf8Converter() {
    if (m_converter != kNoConverter) iconv_close(m_converter);
  }
  Utf8Converter(const Utf8Converter&) = delete;
  Utf8Converter& operator=(const Utf8Converter&) = delete;

  std::string Convert(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    std::string utf8;
    while (!text.empty()) {
      const std::size_t plain = text.find_first_of(kControlCharacters);
      ConvertPlain(text.substr(0, plain), utf8);
      if (plain == text.npos) break;
      AppendEscaped(text[plain], utf8);
      text.remove_prefix(plain + 1);
    }
    return utf8;
  }

 private:
  static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
  static constexpr std::string_view kControlCharacters{
      "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b"
      "\x1c\x1d\x1e\x1f\x7f\0",
      33};

  static void AppendEscaped(char byte, std::string& to) {
    switch (byte) {
      case '\n':
        to += "\\n";
        return;
      case '\r':
        to += "\\r";
        return;
      case '\t':
        to += "\\t";
        return;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(byte));
    to += escaped;
  }

  void ConvertPlain(std::string_view text, std::string& to) {
    std::string in(text);
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
      if (m_converter == kNoConverter) {
        AppendEscaped(*inAt++, to);
        --inLeft;
        continue;
      }
      char buffer[4096];
      char* outAt = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(m_converter, &inAt, &inLeft, &outAt, &outLeft);
      to.append(buffer, outAt);
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
        AppendEscaped(*inAt++, to);  // not GBK, or a character cut short
        --inLeft;
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
      }
    }
  }

  iconv_t m_converter;
};

std::string_view LogKey() {
  const char* key = std::getenv("QX_LOG_KEY");
  return key && *key ? key : kDefaultLogKey;
}

// The standard output, which may fail: a full disk, or a device that takes nothing, must not pass for a printout.
class Output {
 public:
  [[gnu::format(printf, 2, 3)]] void Print(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    if (std::vprintf(format, arguments) < 0) Fail();
    va_end(arguments);
  }
  void Put(const char* text) {
    if (std::fputs(text, stdout) == EOF) Fail();
  }
  // Whether everything so far was written. A failure stays.
  bool Flush() {
    if (std::fflush(stdout) != 0) Fail();
    return !Failed();
  }
  bool Failed() const { return m_error != 0; }
  int Error() const { return m_error; }

 private:
  void Fail() {
    if (m_error == 0) m_error = errno != 0 ? errno : EIO;
  }

  int m_error = 0;
};

// 1 also when the output could not be written, which a line on the error output then says.
int ExitStatus(Output& output, bool whole) {
  if (output.Flush()) return whole ? 0 : 1;
  std::fprintf(stderr, "qx-log: the output could not be written: %s\n", std::strerror(output.Error()));
  return 1;
}

// True when the file was read to the end offset of its header.
bool Print(const char* path, Utf8Converter& converter, Output& output) {
  LogReader reader(path, LogKey());
  for (LogEntry entry; !output.Failed() && reader.Next(entry);) {
    const std::string_view stamp(entry.stamp.data(), entry.stamp.size() - 1);
    output.Print("%.*s  %d  %s\n", static_cast<int>(stamp.size()), stamp.data(), entry.type,
                 converter.Convert(entry.text).c_str());
  }
  if (reader.Damage().empty()) return true;
  output.Flush();
  std::fprintf(stderr, "qx-log: %s %s\n", path, reader.Damage().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto isHelp = [](std::string_view argument) { return argument == "-h" || argument == "--help"; };
  Output output;
  if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
    output.Put(kUsage);
    return ExitStatus(output, true);
  }
  const auto isOption = [](std::string_view argument) { return argument.starts_with('-'); };
  const auto option = std::find_if(arguments.begin(), arguments.end(), isOption);
  if (arguments.empty() || option != arguments.end()) {
    if (option != arguments.end()) {
      std::fprintf(stderr, "qx-log: unknown option %.*s\n\n", static_cast<int>(option->size()), option->data());
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  Utf8Converter converter;
  bool whole = true;
  for (int i = 1; i < argc && !output.Failed(); ++i) {
    if (argc > 2) output.Print("%s==> %s <==\n", i > 1 ? "\n" : "", argv[i]);
    whole &= Print(argv[i], converter, output);
  }
  return ExitStatus(output, whole);
}
