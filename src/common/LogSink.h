#pragma once

#include <atomic>
#include <string_view>

// Lets the helpers, which lie below the log, write to it. The log plugs itself in when it opens.
namespace QuendrixAPI {

using LogSink = void (*)(std::string_view line);

inline constinit std::atomic<LogSink> g_logSink{nullptr};

inline void WriteToLogSink(std::string_view line) {
  if (const LogSink sink = g_logSink.load()) sink(line);
}

}  // namespace QuendrixAPI
