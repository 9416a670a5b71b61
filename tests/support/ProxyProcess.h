#pragma once

#include <string>

#include "support/Loopback.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {

// A real proxy on a loopback port, ready when the constructor returns. It ends with the object, or with the thread that
// created it should the test crash.
class ProxyProcess {
 public:
  enum Kind { kSocks5, kHttp };

  // Without a user the proxy asks for no password.
  explicit ProxyProcess(Kind kind, const std::string& user = "", const std::string& password = "");
  ~ProxyProcess();

  int Port() const { return m_port.Port(); }

 private:
  LoopbackPort m_port;
  TempDirectory m_directory;
  int m_process = -1;
};

}  // namespace QuendrixAPI::test
