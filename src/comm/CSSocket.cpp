#include "comm/CSSocket.h"

#include <cstdint>

#include "comm/CommLog.h"
#include "comm/ErrorCodes.h"
#include "comm/Proxy.h"
#include "common/Timing.h"

namespace QuendrixAPI {
namespace {

using platform::IoResult;

constexpr std::size_t kSendChunkSize = 534;
constexpr std::size_t kMaxReceiveSize = 4096;
// The log lines have a place for the peer's name, which is always empty.
constexpr char kPeerText[] = "";

int CodeOfConnectError(int error) {
  switch (platform::ClassifyConnectError(error)) {
    case platform::ConnectFailure::kRefused:
      return kErrRefused;
    case platform::ConnectFailure::kTimedOut:
      return kErrConnectTimeout;
    case platform::ConnectFailure::kUnreachable:
      return kErrNoRoute;
    default:
      return kErrConnect;
  }
}

int ReportConnectFailure(const std::string& host, int port, const IoResult& failure, bool bounded) {
  if (failure.status == IoResult::kTimedOut) {
    QXI_WriteLog(0, "connect to %s : %d fail [select timeout]", host.c_str(), port);
    return kErrConnectTimeout;
  }
  const char* detail = bounded ? "select rtn=1 with edfs set" : "";
  QXI_WriteLog(0, "connect to %s : %d fail %s[%d]", host.c_str(), port, detail, failure.error);
  return CodeOfConnectError(failure.error);
}

// What it means that the TCP connect to a proxy ended with `code`.
int CodeOfProxyConnect(int code, ProxyType type) {
  const bool unreached =
      code == kErrConnect || code == kErrRefused || code == kErrConnectTimeout || code == kErrNoRoute;
  if (!unreached) return code;
  return IsHttpProxy(type) ? kErrHttpConnect : kErrSocksConnect;
}

}  // namespace

// One socket. Every operation that runs on it shares it, so the last of them to leave closes the descriptor.
struct CSSocket::Link {
  platform::Socket socket;
  platform::Event closed;
};

bool CSSocket::Create() {
  if (IsOpen()) return true;
  auto link = std::make_shared<Link>();
  if (const int error = link->socket.CreationError()) {
    QXI_WriteLog(0, "socket(AF_INET...)   %d", error);
    return false;
  }
  const MutexLock lock(m_linkLock);
  if (!m_link) m_link = std::move(link);
  return true;
}

void CSSocket::Close() {
  if (const auto link = CurrentLink()) CloseLink(*link);
}

bool CSSocket::IsOpen() const { return CurrentLink() != nullptr; }

bool CSSocket::SetNoDelay() {
  const auto link = CurrentLink();
  return link && link->socket.SetNoDelay();
}

int CSSocket::Connect(const std::string& host, int port) { return ConnectWithin(host, port, platform::kForever); }

int CSSocket::ConnectTimeout(const std::string& host, int port, int timeoutMs) {
  return ConnectWithin(host, port, std::chrono::milliseconds(timeoutMs));
}

int CSSocket::ConnectProxy(const std::string& host, int port, const ProxySettings& proxy, int timeoutMs) {
  const platform::Deadline limit(timeoutMs > 0 ? std::chrono::milliseconds(timeoutMs) : platform::kForever);
  const auto connect = [&](const std::string& peer, int peerPort) {
    return timeoutMs % 10 == 1 ? ConnectTimeout(peer, peerPort, timeoutMs) : Connect(peer, peerPort);
  };
  if (ToProxyType(proxy.type) == kProxyNone) return connect(host, port);

  int result = CodeOfProxyConnect(connect(proxy.host, proxy.port), proxy.type);
  if (result == kSuccess) result = OpenTunnel(*this, proxy, host, static_cast<std::uint16_t>(port), limit);
  if (result == kSuccess) return kSuccess;
  Close();
  return m_abort.IsSet() ? kErrFirstExitEvent : result;
}

int CSSocket::Send(std::string_view bytes) {
  const auto link = CurrentLink();
  if (!link) return -1;
  if (bytes.empty()) return 1;

  for (std::string_view rest = bytes; !rest.empty();) {
    IoResult step = link->socket.Write(rest.substr(0, kSendChunkSize));
    if (step.status == IoResult::kTimedOut) {
      step = link->socket.WaitWritable(g_timing.defaultTimeout, {&m_abort, &link->closed});
    }
    if (step.status != IoResult::kDone) {
      QXI_WriteLog(0, "%s send  error ErrorCode %d", kPeerText, step.error);
      CloseLink(*link);
      return -1;
    }
    rest.remove_prefix(step.count);
  }
  return static_cast<int>(bytes.size());
}

int CSSocket::Receive(char* buffer, std::size_t size, std::chrono::milliseconds timeout) {
  const auto link = CurrentLink();
  if (!link) return -1;
  const auto fail = [&] {
    CloseLink(*link);
    return -1;
  };
  if (size > kMaxReceiveSize) {
    QXI_WriteLog(0, "数据包桢太大");
    return fail();
  }

  const platform::Deadline deadline(timeout.count() == 0 ? platform::kForever : timeout);
  for (std::size_t filled = 0; filled < size;) {
    const IoResult waited = link->socket.WaitReadable(deadline.Remaining(), {&m_abort, &link->closed});
    if (waited.status == IoResult::kTimedOut && filled == 0) return 0;
    if (waited.status == IoResult::kFailed) QXI_WriteLog(0, "select Socket Error ");
    if (waited.status != IoResult::kDone) return fail();

    const IoResult read = link->socket.Read(buffer + filled, size - filled);
    if (read.status == IoResult::kPeerClosed || read.status == IoResult::kFailed) {
      QXI_WriteLog(1, "%s Close ExitCode %d !", kPeerText, read.error);
      return fail();
    }
    filled += read.count;
  }
  return static_cast<int>(size);
}

IoResult CSSocket::WaitReadable(std::chrono::milliseconds timeout, platform::Event* other) {
  const auto link = CurrentLink();
  if (!link) return {IoResult::kFailed};
  // Closing shuts the socket down, which ends the wait. Waiting on `closed` too would hide which event it was.
  const IoResult waited = link->socket.WaitReadable(timeout, {&m_abort, other});
  return waited.status != IoResult::kInterrupted && link->closed.IsSet() ? IoResult{IoResult::kFailed} : waited;
}

IoResult CSSocket::ReadSome(char* buffer, std::size_t size) {
  const auto link = CurrentLink();
  return link ? link->socket.Read(buffer, size) : IoResult{IoResult::kFailed};
}

std::shared_ptr<CSSocket::Link> CSSocket::CurrentLink() const {
  const MutexLock lock(m_linkLock);
  return m_link;
}

// A failure noticed late, on a socket that has been replaced meanwhile, must not close its successor.
void CSSocket::CloseLink(Link& link) {
  {
    const MutexLock lock(m_linkLock);
    if (m_link.get() == &link) m_link.reset();
  }
  link.closed.Set();
  link.socket.Shutdown();
}

int CSSocket::ConnectWithin(const std::string& host, int port, std::chrono::milliseconds timeout) {
  Close();
  if (!IsAcceptableHost(host)) return kErrBadArgument;
  if (!Create()) return kErrCreateSocket;
  const auto link = CurrentLink();
  if (!link) return kErrFirstExitEvent;
  const int result = ConnectLink(*link, host, port, timeout);
  if (result != kSuccess) CloseLink(*link);
  return result;
}

int CSSocket::ConnectLink(Link& link, const std::string& host, int port, std::chrono::milliseconds timeout) {
  // A bounded connect is bounded with its name lookup.
  const platform::Deadline deadline(timeout);
  const auto addresses = platform::ResolveHost(host, deadline.Remaining(), &m_abort, &link.closed);
  if (m_abort.IsSet() || link.closed.IsSet()) return kErrFirstExitEvent;
  if (addresses.empty()) return kErrResolve;

  const IoResult result = link.socket.Connect(addresses.front(), static_cast<std::uint16_t>(port), deadline.Remaining(),
                                              {&m_abort, &link.closed});
  if (result.status == IoResult::kInterrupted || link.closed.IsSet()) return kErrFirstExitEvent;
  if (result.status == IoResult::kDone) return kSuccess;
  return ReportConnectFailure(host, port, result, timeout != platform::kForever);
}

}  // namespace QuendrixAPI
