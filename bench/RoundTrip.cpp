#include "bench/RoundTrip.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "bench/Child.h"
#include "support/Loopback.h"

namespace QuendrixAPI::bench {
namespace {

class Peer {
 public:
  explicit Peer(int socket) : m_socket(socket) {
    const int on = 1;
    if (setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) throw std::runtime_error("no connection");
  }
  ~Peer() { close(m_socket); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Send() { return send(m_socket, m_message, kSize, MSG_NOSIGNAL) == kSize; }
  bool Receive() { return recv(m_socket, m_message, kSize, MSG_WAITALL) == kSize; }

 private:
  static constexpr int kSize = 200;

  int m_socket;
  char m_message[kSize] = {};
};

}  // namespace

Samples TimeBareRoundTrips(int warmUp, int count) {
  test::LoopbackPort port;
  port.Listen();
  const Child echo([&port] {
    Peer server(accept(port.Descriptor(), nullptr, nullptr));
    while (server.Receive() && server.Send()) continue;
  });

  Peer client(test::ConnectToLoopback(port.Port()));
  Samples samples;
  for (int i = -warmUp; i < count; ++i) {
    const Clock::time_point start = Clock::now();
    if (!client.Send() || !client.Receive()) throw std::runtime_error("the echo ended");
    if (i >= 0) samples.Add(Clock::now() - start);
  }
  return samples;
}

}  // namespace QuendrixAPI::bench
