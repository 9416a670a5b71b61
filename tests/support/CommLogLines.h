#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "comm/CommLog.h"

namespace QuendrixAPI::test {

// Collects the lines of QXI_WriteLog while it lives.
class CommLogLines {
 public:
  explicit CommLogLines(int level = 1) {
    ConfigureCommLog(level, [](const char* text) {
      const std::lock_guard lock(s_lock);
      s_lines.emplace_back(text);
    });
  }
  ~CommLogLines() {
    ConfigureCommLog(0, nullptr);
    const std::lock_guard lock(s_lock);
    s_lines.clear();
  }

  std::vector<std::string> Lines() const {
    const std::lock_guard lock(s_lock);
    return s_lines;
  }

 private:
  static inline std::mutex s_lock;
  static inline std::vector<std::string> s_lines;  // guarded by s_lock
};

}  // namespace QuendrixAPI::test
