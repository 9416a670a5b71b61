/*
 * Reserves a loopback port and connects to one. Constructing a LoopbackPort binds it and Listen
 * opens it to connections; both throw the system's error on failure, whereas ConnectToLoopback
 * answers -1.
 */
#include "support/Loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace QuendrixAPI::test {
namespace {

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// Reads errno, so no other call may come between the failed one and this check.
void Require(int result, const char* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
}

}  // namespace

LoopbackPort::LoopbackPort() : m_descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  Require(m_descriptor, "socket");
  // Port 0 lets the system pick a free one. getsockname then overwrites the same address with the
  // port that was really bound.
  sockaddr_in address = LoopbackAddress(0);
  socklen_t size = sizeof address;
  Require(bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), size), "bind");
  Require(getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
  m_port = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { close(m_descriptor); }

void LoopbackPort::Listen(int backlog) { Require(listen(m_descriptor, backlog), "listen"); }

int ConnectToLoopback(int port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return descriptor;
  close(descriptor);
  return -1;
}

}  // namespace QuendrixAPI::test
