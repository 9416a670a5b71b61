#pragma once

#include <string>
#include <string_view>

#include "support/Loopback.h"

namespace QuendrixAPI::test {

// The server's end of one TCP connection, played step by step on the test's own thread. Its first step accepts the
// client. No step waits longer than kPatience.
class ScriptedPeer {
 public:
  ScriptedPeer() { m_port.Listen(); }
  ~ScriptedPeer();

  int Port() const { return m_port.Port(); }
  // Shorter than `count` when the client closes first.
  std::string Read(std::size_t count);
  void Write(std::string_view bytes);
  void HangUp();

 private:
  int Client();

  LoopbackPort m_port;
  int m_client = -1;
};

}  // namespace QuendrixAPI::test
