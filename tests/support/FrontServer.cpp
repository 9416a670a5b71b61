#include "support/FrontServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace QuendrixAPI::test {
namespace {

constexpr int kListenerTag = 0;
constexpr int kLoginUserField = 6;
constexpr int kLoginChannelField = 26;
constexpr std::string_view kQueryChannel = "3";

void SetOption(int socket, int level, int option, int value) {
  setsockopt(socket, level, option, &value, sizeof value);
}

int BindLoopback(int port) {
  const int bound = OrThrow(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0), "socket");
  const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
  // A free port is chosen without the option, so that it is one that no other process holds.
  SetOption(bound, SOL_SOCKET, SO_REUSEADDR, port != 0);
  OrThrow(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
  SetOption(bound, SOL_SOCKET, SO_REUSEADDR, 1);
  return bound;
}

int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  OrThrow(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
  return ntohs(address.sin_port);
}

// Both ends of 512 connections in one process are more than the usual soft limit.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// The shutdown takes effect even while a forked child holds a copy of the descriptor.
void EndSocket(const EventLoop& loop, int socket) {
  loop.Unwatch(socket);
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

}  // namespace

FrontServer::FrontServer(FrontOptions options, std::function<void(Request)> onRequest,
                         std::function<void(int)> onClosed)
    : m_options(std::move(options)),
      m_onRequest(std::move(onRequest)),
      m_onClosed(std::move(onClosed)),
      m_portHolder(BindLoopback(m_options.port)),
      m_port(PortOf(m_portHolder)),
      m_loop(std::make_shared<EventLoop>([this](int tag, std::uint32_t events) { OnReady(tag, events); })) {
  RaiseDescriptorLimit();
}

FrontServer::~FrontServer() {
  m_loop->Stop();
  StopListening();
  Cut();
  close(m_portHolder);
}

std::string FrontServer::Address() const { return Concat({"tcp://", kHost, ":", std::to_string(m_port)}); }

void FrontServer::StopListening() {
  const std::lock_guard lock(m_mutex);
  if (m_listener >= 0) EndSocket(*m_loop, std::exchange(m_listener, -1));
}

void FrontServer::ResumeListening() {
  const std::lock_guard lock(m_mutex);
  if (m_listener >= 0) return;
  m_listener = BindLoopback(m_port);
  if (m_options.receiveBufferSize > 0) SetOption(m_listener, SOL_SOCKET, SO_RCVBUF, m_options.receiveBufferSize);
  OrThrow(listen(m_listener, SOMAXCONN), "listen");
  m_loop->Watch(m_listener, kListenerTag, EPOLLIN);
}

int FrontServer::AcceptedCount() const {
  const std::lock_guard lock(m_mutex);
  return m_acceptedCount;
}

std::vector<int> FrontServer::OpenLinks(int links) const {
  const std::lock_guard lock(m_mutex);
  return Select(links);
}

std::vector<int> FrontServer::TradeLinksOf(const std::string& user) const {
  const std::lock_guard lock(m_mutex);
  std::vector<int> numbers;
  const auto found = m_tradeLinks.find(user);
  if (found == m_tradeLinks.end()) return numbers;
  for (const int number : found->second) {
    if (m_links.at(number).framing.IsLoggedIn()) numbers.push_back(number);
  }
  return numbers;
}

int FrontServer::DamagedCount() const {
  const std::lock_guard lock(m_mutex);
  return m_damagedCount;
}

std::vector<int> FrontServer::Select(int links) const {
  if (m_links.contains(links)) return {links};
  std::vector<int> numbers;
  if (links >= 0) return numbers;
  for (const auto& [number, link] : m_links) {
    if (links == kAllLinks || (links == link.group && link.framing.IsLoggedIn())) numbers.push_back(number);
  }
  return numbers;
}

template <class Action>
int FrontServer::ForEach(int links, Action action) {
  const std::lock_guard lock(m_mutex);
  const std::vector<int> numbers = Select(links);
  for (const int number : numbers) action(m_links.at(number));
  return static_cast<int>(numbers.size());
}

template <class Append>
int FrontServer::Send(int links, Append append) {
  return ForEach(links, [&](Link& link) {
    // Output that was there already has its flush coming, and the new bytes leave with it.
    const bool wasIdle = link.output.empty();
    append(link);
    if (!wasIdle) return;
    if (m_mergeDepth > 0) {
      m_merged.push_back(link.number);
    } else {
      Flush(link);
    }
  });
}

int FrontServer::Push(std::string_view record, int links) { return SendPacket(kPacketDataAnswer, 0, record, links); }

int FrontServer::PushInOnePacket(const std::vector<std::string>& records, int links) {
  std::string payload;
  for (const std::string& record : records) payload.append(record).push_back('\0');
  if (!payload.empty()) payload.pop_back();
  return Push(payload, links);
}

int FrontServer::SendHeartbeat(std::uint32_t sequence, int links) {
  return SendPacket(kPacketHeartbeat, sequence, "", links);
}

int FrontServer::SendPacket(PacketType type, std::uint32_t sequence, std::string_view payload, int links) {
  return Send(links, [&](Link& link) { link.framing.Write(type, sequence, payload, link.output); });
}

int FrontServer::SendBytes(std::string_view bytes, int links) {
  return Send(links, [&](Link& link) { link.output += bytes; });
}

void FrontServer::Cut(int links) {
  ForEach(links, [this](Link& link) {
    Flush(link);
    Close(link);
  });
}

void FrontServer::StopReading(int links) {
  ForEach(links, [this](Link& link) {
    link.reading = false;
    UpdateWatch(link);
  });
}

void FrontServer::ResumeReading(int links) {
  ForEach(links, [this](Link& link) {
    link.reading = true;
    UpdateWatch(link);
  });
}

void FrontServer::EditNextPacket(const PacketEdit& edit, int links) {
  ForEach(links, [&](Link& link) { link.framing.EditNextPacket(edit); });
}

void FrontServer::CorruptNextPacket(std::size_t offset, int links) {
  ForEach(links, [&](Link& link) { link.framing.CorruptNextPacket(offset); });
}

void FrontServer::SplitWrites(std::size_t pieceSize) {
  const std::lock_guard lock(m_mutex);
  m_pieceSize = pieceSize;
}

void FrontServer::MergeWrites(const std::function<void()>& send) {
  std::unique_lock lock(m_mutex);
  ++m_mergeDepth;
  lock.unlock();
  send();
  lock.lock();
  if (--m_mergeDepth > 0) return;
  for (const int number : m_merged) {
    if (const auto found = m_links.find(number); found != m_links.end()) Flush(found->second);
  }
  m_merged.clear();
}

void FrontServer::OnReady(int tag, std::uint32_t events) {
  if (tag == kListenerTag) {
    const std::lock_guard lock(m_mutex);
    Accept();
    return;
  }
  std::vector<Request> requests;
  ForEach(tag, [&](Link& link) {
    if ((events & EPOLLOUT) != 0) Flush(link);
    const bool broken = (events & (EPOLLERR | EPOLLHUP)) != 0;
    if (broken || (link.reading && (events & EPOLLIN) != 0)) Receive(link, requests);
  });
  for (Request& request : requests) m_onRequest(std::move(request));
}

void FrontServer::Accept() {
  while (m_listener >= 0) {
    const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (socket < 0) return;
    SetOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    const int number = ++m_acceptedCount;
    UpdateWatch(m_links.emplace(number, Link{number, socket, FrontFraming(m_options.connectionKey)}).first->second);
  }
}

void FrontServer::Receive(Link& link, std::vector<Request>& requests) {
  char buffer[16384];
  const ssize_t length = recv(link.socket, buffer, sizeof buffer, 0);
  if (length < 0 && (errno == EAGAIN || errno == EINTR)) return;

  const bool damaged = length > 0 && !link.framing.Read({buffer, static_cast<std::size_t>(length)}, requests);
  for (Request& request : requests) {
    request.link = link.number;
    if (link.group == kAllLinks && request.function > 0) NoteLogin(link, request);
  }
  if (damaged) ++m_damagedCount;
  if (damaged || length <= 0) Close(link);
}

void FrontServer::NoteLogin(Link& link, const Request& login) {
  link.user = login.Field(kLoginUserField);
  link.group = login.Field(kLoginChannelField) == kQueryChannel ? kQueryLinks : kTradeLinks;
  if (link.group == kTradeLinks) m_tradeLinks[link.user].insert(link.number);
}

void FrontServer::Flush(Link& link) {
  link.blocked = false;
  while (link.sent < link.output.size() && !link.blocked && !link.pausing) {
    const std::string_view piece =
        std::string_view(link.output).substr(link.sent, m_pieceSize > 0 ? m_pieceSize : std::string_view::npos);
    const ssize_t length = send(link.socket, piece.data(), piece.size(), MSG_NOSIGNAL);
    // A broken socket counts as blocked too: the loop learns of the error and closes it.
    link.blocked = length < 0;
    if (link.blocked) break;
    link.sent += static_cast<std::size_t>(length);
    if (m_pieceSize > 0 && link.sent < link.output.size()) PauseAfterPiece(link);
  }
  if (link.sent > link.output.size() / 2) link.output.erase(0, std::exchange(link.sent, 0));
  UpdateWatch(link);
}

void FrontServer::PauseAfterPiece(Link& link) {
  link.pausing = true;
  const auto resume = [this](Link& paused) {
    paused.pausing = false;
    Flush(paused);
  };
  m_loop->Post([this, number = link.number, resume] { ForEach(number, resume); }, std::chrono::milliseconds(1));
}

void FrontServer::UpdateWatch(Link& link) {
  const std::uint32_t events = (link.reading ? EPOLLIN : 0U) | (link.blocked ? EPOLLOUT : 0U);
  if (std::exchange(link.watched, events) != events) m_loop->Watch(link.socket, link.number, events);
}

void FrontServer::Close(Link& link) {
  const int number = link.number;
  EndSocket(*m_loop, link.socket);
  m_tradeLinks[link.user].erase(number);
  m_links.erase(number);
  m_loop->Post([this, number] { m_onClosed(number); });
}

}  // namespace QuendrixAPI::test
