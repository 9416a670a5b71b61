/*
 * Drives one accepted socket with blocking calls: Read, Write and HangUp all fetch it through
 * Client, which accepts it on first use and keeps it until the destructor closes it.
 */
#include "support/ScriptedPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "support/Eventually.h"

namespace QuendrixAPI::test {

ScriptedPeer::~ScriptedPeer() {
  if (m_client >= 0) close(m_client);
}

std::string ScriptedPeer::Read(std::size_t count) {
  std::string bytes(count, '\0');
  // recv returns -1 on a time-out or an error, and the lower bound of 0 turns that into an empty
  // string.
  bytes.resize(std::max<ssize_t>(recv(Client(), bytes.data(), count, MSG_WAITALL), 0));
  return bytes;
}

void ScriptedPeer::Write(std::string_view bytes) { send(Client(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }

void ScriptedPeer::HangUp() { shutdown(Client(), SHUT_RDWR); }

int ScriptedPeer::Client() {
  if (m_client >= 0) return m_client;
  const timeval patience{kPatience.count(), 0};
  // On Linux the receive time-out of a listening socket also bounds accept.
  setsockopt(m_port.Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  m_client = accept4(m_port.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
  const int on = 1;
  setsockopt(m_client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return m_client;
}

}  // namespace QuendrixAPI::test
