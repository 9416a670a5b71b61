#include "log/Log.h"

#include <cstdarg>
#include <string>

#include "common/Strings.h"
#include "log/CAPILog.h"

namespace QuendrixAPI {
namespace {

constexpr int kKeepDays = 3;

std::string_view StemOf(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

bool OpenLog(const char* directory, const char* name, int level) {
  return CAPILog::Instance().Open(directory, name, level, kKeepDays);
}

void CloseLog() { CAPILog::Instance().Close(); }

void SetLogLevel(int level) { CAPILog::Instance().SetLevel(level); }

void WriteLog(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  CAPILog::Instance().WriteArguments(kApiLogLevel, format, arguments);
  va_end(arguments);
}

void WriteLogText(std::string_view text) { CAPILog::Instance().WriteText(kApiLogLevel, text); }

void WriteLogAt(std::string_view text, const char* file, int line) {
  WriteLogText(Concat({StemOf(file), "><", std::to_string(line), text}));
}

}  // namespace QuendrixAPI
