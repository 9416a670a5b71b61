#pragma once

#include <sys/types.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace QuendrixAPI::bench {

// Another process, spoken to in lines over its standard input and output. It is killed when this object dies, or this
// process. Start it while this process has one thread.
class Child {
 public:
  explicit Child(const std::function<void()>& body);
  explicit Child(std::vector<std::string> command);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void WriteLine(const std::string& line) const;
  // Throws when the output has ended, or a signal came.
  std::istringstream ReadLine() const;

 private:
  pid_t m_process;
  int m_socket;
};

}  // namespace QuendrixAPI::bench
