#include "comm/CommLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace QuendrixAPI {
namespace {

constexpr std::string_view kPrefix = "[QXI]";
constexpr std::size_t kMaxMessageLength = 10234;

constinit std::atomic<int> g_level{0};
constinit std::atomic<CommLogCallback> g_callback{nullptr};

}  // namespace

void ConfigureCommLog(int level, CommLogCallback callback) {
  g_level = level;
  g_callback = callback;
}

void QXI_WriteLog(int level, const char* format, ...) {
  const CommLogCallback callback = g_callback;
  if (callback == nullptr || level > g_level) return;

  char line[kPrefix.size() + kMaxMessageLength + 1];
  kPrefix.copy(line, kPrefix.size());
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(line + kPrefix.size(), kMaxMessageLength + 1, format, arguments);
  va_end(arguments);
  if (length >= 0) callback(line);
}

}  // namespace QuendrixAPI
