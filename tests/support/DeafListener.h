#pragma once

#include <poll.h>
#include <unistd.h>

#include "support/Eventually.h"
#include "support/Loopback.h"

namespace QuendrixAPI::test {

// A loopback port that neither accepts nor refuses, like a host that is switched off: its backlog is full, so the
// system drops every further attempt to connect.
class DeafListener {
 public:
  DeafListener() {
    m_port.Listen(0);
    m_filler = ConnectToLoopback(m_port.Port());
    pollfd queued{m_port.Descriptor(), POLLIN, 0};
    Eventually([&] { return poll(&queued, 1, 0) == 1; });
  }
  ~DeafListener() { close(m_filler); }

  int Port() const { return m_port.Port(); }

 private:
  LoopbackPort m_port;
  int m_filler;
};

}  // namespace QuendrixAPI::test
