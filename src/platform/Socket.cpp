#include "platform/Socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>

#include "platform/Retry.h"
#include "platform/Waiter.h"

namespace QuendrixAPI::platform {
namespace {

// How often a wait looks at its events when the process has no descriptor left for a bell.
constexpr int kBellLessPollMs = 10;

int OpenSocket(Socket::Kind kind) {
  constexpr int kFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
  return kind == Socket::kTcp ? socket(AF_INET, SOCK_STREAM | kFlags, IPPROTO_TCP)
                              : socket(AF_INET, SOCK_RAW | kFlags, IPPROTO_ICMP);
}

void CloseIfOpen(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}

sockaddr_in SocketAddress(const Ipv4Address& address, std::uint16_t port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_addr = std::bit_cast<in_addr>(address);
  result.sin_port = htons(port);
  return result;
}

IoResult Failure(int error) { return {.status = IoResult::kFailed, .error = error}; }

template <class Call>
IoResult Transfer(Call call) {
  const ssize_t count = RetryIfInterrupted(call);
  if (count >= 0) return {.count = static_cast<int>(count)};
  return errno == EAGAIN ? IoResult{IoResult::kTimedOut} : Failure(errno);
}

int PollTimeout(const Deadline& deadline, bool blindToEvents) {
  const int remaining = static_cast<int>(std::min<long long>(deadline.Remaining().count(), INT_MAX));
  return blindToEvents && (remaining < 0 || remaining > kBellLessPollMs) ? kBellLessPollMs : remaining;
}

IoResult Poll(pollfd wanted, int bell, const Deadline& deadline, const EventSet& events) {
  Waiter waiter(events, bell);
  bool ready = false;
  bool late = false;
  for (;;) {
    if (Waiter::TakeFirst(events) != kNoEvent) return {IoResult::kInterrupted};
    if (ready) return {};
    if (late) return {IoResult::kTimedOut};

    pollfd watched[] = {wanted, {bell, POLLIN, 0}};
    if (poll(watched, 2, PollTimeout(deadline, bell == Waiter::kNoBell)) < 0 && errno != EINTR) return Failure(errno);
    eventfd_t rings = 0;
    if (watched[1].revents != 0) eventfd_read(bell, &rings);
    ready = watched[0].revents != 0;
    late = deadline.Passed();
  }
}

}  // namespace

ConnectFailure ClassifyConnectError(int error) {
  switch (error) {
    case ECONNREFUSED:
      return ConnectFailure::kRefused;
    case ETIMEDOUT:
      return ConnectFailure::kTimedOut;
    case ENETUNREACH:
    case EHOSTUNREACH:
      return ConnectFailure::kUnreachable;
    default:
      return ConnectFailure::kOther;
  }
}

Socket::Socket(Kind kind) : m_descriptor(OpenSocket(kind)), m_creationError(m_descriptor < 0 ? errno : 0) {}

Socket::~Socket() {
  CloseIfOpen(m_descriptor);
  CloseIfOpen(m_spareBell);
}

IoResult Socket::Connect(const Ipv4Address& address, std::uint16_t port, std::chrono::milliseconds timeout,
                         const EventSet& events) {
  const sockaddr_in peer = SocketAddress(address, port);
  if (connect(m_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return {};
  if (errno != EINPROGRESS && errno != EINTR) return Failure(errno);

  const IoResult waited = WaitWritable(timeout, events);
  if (waited.status != IoResult::kDone) return waited;
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return Failure(errno);
  return error == 0 ? IoResult{} : Failure(error);
}

bool Socket::SetNoDelay() {
  const int on = 1;
  return setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

void Socket::Shutdown() { shutdown(m_descriptor, SHUT_RDWR); }

IoResult Socket::WaitReadable(std::chrono::milliseconds timeout, const EventSet& events) {
  return Wait(POLLIN, timeout, events);
}

IoResult Socket::WaitWritable(std::chrono::milliseconds timeout, const EventSet& events) {
  return Wait(POLLOUT, timeout, events);
}

IoResult Socket::Read(char* buffer, std::size_t size) {
  const IoResult result = Transfer([&] { return recv(m_descriptor, buffer, size, 0); });
  const bool endOfStream = result.status == IoResult::kDone && result.count == 0 && size != 0;
  return endOfStream ? IoResult{IoResult::kPeerClosed} : result;
}

IoResult Socket::Write(std::string_view bytes) {
  return Transfer([&] { return send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
}

IoResult Socket::WriteTo(const Ipv4Address& address, std::string_view bytes) {
  const sockaddr_in peer = SocketAddress(address, 0);
  return Transfer([&] {
    return sendto(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&peer),
                  sizeof peer);
  });
}

// A reader and a blocked writer may wait at the same time. Each needs a bell of its own, or one would swallow the
// other's wake-up.
IoResult Socket::Wait(short readiness, std::chrono::milliseconds timeout, const EventSet& events) {
  if (m_descriptor < 0) return Failure(m_creationError);
  int bell = m_spareBell.exchange(Waiter::kNoBell);
  if (bell == Waiter::kNoBell) bell = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const IoResult result = Poll({m_descriptor, readiness, 0}, bell, Deadline(timeout), events);
  CloseIfOpen(m_spareBell.exchange(bell));
  return result;
}

}  // namespace QuendrixAPI::platform
