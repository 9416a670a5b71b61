#pragma once

#include <string>

namespace QuendrixAPI::test {

// A fresh directory that is removed with everything in it when the object dies.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // Ends with '/'.
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace QuendrixAPI::test
