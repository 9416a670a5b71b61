#pragma once

#include <sys/resource.h>

namespace QuendrixAPI::test {

// Stands in for a full disk: while it lives, no file of this process can be written beyond the size.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t size) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    const rlimit lowered{size, m_previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }

 private:
  rlimit m_previous{};
};

}  // namespace QuendrixAPI::test
