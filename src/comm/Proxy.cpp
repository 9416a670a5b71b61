#include "comm/Proxy.h"

#include <ace/Codecs.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "comm/CSSocket.h"
#include "comm/ErrorCodes.h"
#include "common/Secret.h"
#include "common/Strings.h"
#include "common/Timing.h"

namespace QuendrixAPI {
namespace {

constexpr char kSocks4 = 4;
constexpr char kSocks5 = 5;
constexpr char kCommandConnect = 1;

constexpr char kSocks4Granted = 0x5A;
constexpr std::size_t kSocks4ReplySize = 8;

constexpr char kMethodNone = 0;
constexpr char kMethodPassword = 2;
constexpr char kPasswordVersion = 1;
constexpr char kSocks5Succeeded = 0;
constexpr char kAddressIpv4 = 1;
constexpr char kAddressName = 3;
constexpr char kAddressIpv6 = 4;
constexpr std::size_t kIpv4Size = 4;
constexpr std::size_t kIpv6Size = 16;
constexpr std::size_t kPortSize = 2;
constexpr std::size_t kMaxCountedLength = 255;

constexpr std::size_t kMaxHttpReplySize = 16384;

// One reply of a proxy, read piece by piece under a single time limit.
class Reply {
 public:
  Reply(CSSocket& socket, const platform::Deadline& limit)
      : m_socket(socket), m_deadline(limit.RemainingWithin(g_timing.proxyReply)) {}

  bool ReadMore(std::size_t count) {
    if (m_deadline.Passed()) return false;
    std::string piece(count, '\0');
    // To Receive a time-out of zero means no limit.
    const auto timeout = std::max(m_deadline.Remaining(), std::chrono::milliseconds(1));
    if (m_socket.Receive(piece.data(), count, timeout) != static_cast<int>(count)) return false;
    m_bytes += piece;
    return true;
  }

  std::string_view Bytes() const { return m_bytes; }
  // Every SOCKS reply has its verdict in the second byte, after its version.
  char Verdict() const { return m_bytes[1]; }
  bool IsOfVersion(char version) const { return m_bytes[0] == version; }

 private:
  CSSocket& m_socket;
  const platform::Deadline m_deadline;
  std::string m_bytes;
};

std::string PortBytes(std::uint16_t port) { return {static_cast<char>(port >> 8), static_cast<char>(port)}; }
std::string AddressBytes(const platform::Ipv4Address& address) { return {address.begin(), address.end()}; }
std::string Counted(const std::string& text) { return static_cast<char>(text.size()) + text; }

int OpenSocks4(CSSocket& socket, const std::string& host, std::uint16_t port, const platform::Deadline& limit) {
  const auto address = platform::ParseDottedAddress(host);
  if (!address) return kErrSocksNeedsAddress;
  const std::string request = std::string{kSocks4, kCommandConnect} + PortBytes(port) + AddressBytes(*address) + '\0';
  if (socket.Send(request) < 0) return kErrSocksSend;
  Reply reply(socket, limit);
  if (!reply.ReadMore(kSocks4ReplySize)) return kErrSocksReceive;
  return reply.Verdict() == kSocks4Granted ? kSuccess : kErrConnect;
}

int SendSocks5Password(CSSocket& socket, const ProxySettings& proxy, const platform::Deadline& limit) {
  if (proxy.user.size() > kMaxCountedLength || proxy.password.size() > kMaxCountedLength) return kErrBadArgument;
  // The request holds the password: it is built where it is wiped, with room for all of it at once.
  SecretText request;
  request.reserve(3 + proxy.user.size() + proxy.password.size());
  request += kPasswordVersion;
  request += Counted(proxy.user);
  request += static_cast<char>(proxy.password.size());
  request += proxy.password;
  if (socket.Send(request) < 0) return kErrSocksSend;
  Reply reply(socket, limit);
  if (!reply.ReadMore(2)) return kErrSocksReceive;
  return reply.Verdict() == kSocks5Succeeded ? kSuccess : kErrSocksPassword;
}

int GreetSocks5(CSSocket& socket, const ProxySettings& proxy, const platform::Deadline& limit) {
  const bool withUser = proxy.type == kProxySocks5WithUser;
  const std::string methods = withUser ? std::string{kMethodPassword, kMethodNone} : std::string{kMethodNone};
  if (socket.Send(kSocks5 + Counted(methods)) < 0) return kErrSocksSend;
  Reply reply(socket, limit);
  if (!reply.ReadMore(2) || !reply.IsOfVersion(kSocks5)) return kErrSocksReceive;
  if (reply.Verdict() == kMethodNone) return kSuccess;
  if (reply.Verdict() != kMethodPassword) return kErrSocksConnect;
  return withUser ? SendSocks5Password(socket, proxy, limit) : kErrSocksPassword;
}

// After the verdict come a reserved byte and the proxy's own end of the tunnel, whose length depends on its kind.
bool SkipBoundAddress(Reply& reply) {
  if (!reply.ReadMore(2)) return false;
  switch (reply.Bytes().back()) {
    case kAddressIpv4:
      return reply.ReadMore(kIpv4Size + kPortSize);
    case kAddressIpv6:
      return reply.ReadMore(kIpv6Size + kPortSize);
    case kAddressName:
      return reply.ReadMore(1) && reply.ReadMore(static_cast<unsigned char>(reply.Bytes().back()) + kPortSize);
    default:
      return false;
  }
}

int OpenSocks5(CSSocket& socket, const ProxySettings& proxy, const std::string& host, std::uint16_t port,
               const platform::Deadline& limit) {
  if (const int result = GreetSocks5(socket, proxy, limit); result != kSuccess) return result;

  const auto address = platform::ParseDottedAddress(host);
  const std::string target = address ? kAddressIpv4 + AddressBytes(*address) : kAddressName + Counted(host);
  if (socket.Send(std::string{kSocks5, kCommandConnect, '\0'} + target + PortBytes(port)) < 0) return kErrSocksSend;
  Reply reply(socket, limit);
  if (!reply.ReadMore(2) || !reply.IsOfVersion(kSocks5)) return kErrSocksReceive;
  if (reply.Verdict() != kSocks5Succeeded) return kErrConnect;
  return SkipBoundAddress(reply) ? kSuccess : kErrSocksReceive;
}

// A reply ends with an empty line. A peer that does not speak HTTP may never send one, so its first line is enough.
bool IsWholeHttpReply(std::string_view reply) {
  return reply.ends_with("\n\r\n") || reply.ends_with("\n\n") || (reply.ends_with('\n') && !reply.starts_with("HTTP/"));
}

// The three digits of the status in a reply's first line, as in "HTTP/1.1 200 Connection established"; nothing when
// that line is no status line. Only that line says what became of the request: the headers after it say nothing of it.
std::optional<std::string_view> HttpStatusOf(std::string_view reply) {
  constexpr std::size_t kVersionSize = std::string_view("HTTP/1.1 ").size();
  constexpr std::size_t kStatusSize = 3;
  std::string_view line = reply.substr(0, reply.find('\n'));
  if (!line.starts_with("HTTP/1.0 ") && !line.starts_with("HTTP/1.1 ")) return std::nullopt;
  line.remove_prefix(kVersionSize);
  const std::string_view status = line.substr(0, kStatusSize);
  const bool isNumber = status.size() == kStatusSize && std::ranges::all_of(status, IsDigit);
  const bool endsThere = line.size() == kStatusSize || line[kStatusSize] == ' ' || line[kStatusSize] == '\r';
  return isNumber && endsThere ? std::optional(status) : std::nullopt;
}

int OpenHttp(CSSocket& socket, const ProxySettings& proxy, const std::string& host, std::uint16_t port,
             const platform::Deadline& limit) {
  // With a user the request holds the password, encoded: it is built where it is wiped, and so is all it comes from.
  SecretText credentials;
  SecretText encoded;
  if (proxy.type == kProxyHttpWithUser) {
    credentials.reserve(proxy.user.size() + 1 + proxy.password.size());
    credentials += proxy.user;
    credentials += ':';
    credentials += proxy.password;
    encoded = SecretText(Base64Encode(credentials));
  }
  const std::string connect = "CONNECT " + host + ":" + std::to_string(port) + " HTTP/1.1\r\n";
  constexpr std::string_view kAuthorization = "Proxy-Authorization:Basic ";
  SecretText request;
  request.reserve(connect.size() + kAuthorization.size() + encoded.size() + 4);
  request += connect;
  if (proxy.type == kProxyHttpWithUser) {
    request += kAuthorization;
    request += encoded;
    request += "\r\n";
  }
  request += "\r\n";
  if (socket.Send(request) < 0) return kErrHttpSend;

  Reply reply(socket, limit);
  bool whole = false;
  while (!whole && reply.Bytes().size() < kMaxHttpReplySize && reply.ReadMore(1)) {
    whole = IsWholeHttpReply(reply.Bytes());
  }
  if (reply.Bytes().empty()) return kErrHttpReceive;
  const std::optional<std::string_view> status = HttpStatusOf(reply.Bytes());
  if (status == "407") return kErrHttpPassword;
  if (status != "200") return kErrHttpConnect;
  return whole ? kSuccess : kErrHttpReceive;
}

}  // namespace

int OpenTunnel(CSSocket& socket, const ProxySettings& proxy, const std::string& host, std::uint16_t port,
               const platform::Deadline& limit) {
  if (!IsAcceptableHost(host)) return kErrBadArgument;
  if (IsHttpProxy(proxy.type)) return OpenHttp(socket, proxy, host, port, limit);
  return proxy.type == kProxySocks4 ? OpenSocks4(socket, host, port, limit)
                                    : OpenSocks5(socket, proxy, host, port, limit);
}

std::string Base64Encode(std::string_view text) {
  std::size_t length = 0;
  const std::unique_ptr<ACE_Byte[]> encoded(
      ACE_Base64::encode(reinterpret_cast<const ACE_Byte*>(text.data()), text.size(), &length, /*is_chunked=*/false));
  if (!encoded) return {};
  std::string result(encoded.get(), encoded.get() + length);
  // What is encoded is a proxy's user and password.
  WipeBytes(encoded.get(), length);
  return result;
}

}  // namespace QuendrixAPI
