/*
 * Turns a client's address text into a front that a login can use, or into a fault.
 * ParseFrontAddress settles the scheme first, then splits the text at its colons, and ReadPieces
 * picks out hosts, ports and credentials by how many pieces that gives. Ports and lengths are
 * checked last, on the filled front, so a caller gets either a whole front or a fault.
 */
#include "trader/FrontAddressText.h"

#include <utility>

#include "comm/ServerRecord.h"
#include "common/CSList.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kLongestHost = 255;
constexpr std::size_t kLongestCredential = 99;
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

// What the colons leave of the two proxy forms.
constexpr int kPiecesWithoutUser = 4;
constexpr int kPiecesWithUser = 5;

// A piece may be the proxy's password.
SecretText PieceOf(std::string_view text, char separator, int index) {
  return std::string(SecretList(text, separator).Text(index));
}

enum class Scheme { kTcp, kSocks4, kSocks5, kHttp };

// The scheme of a text that begins "<scheme>://", compared without regard to case.
std::optional<Scheme> SchemeOf(std::string_view text) {
  constexpr std::pair<std::string_view, Scheme> kSchemes[] = {
      {"tcp", Scheme::kTcp}, {"socks4", Scheme::kSocks4}, {"socks5", Scheme::kSocks5}, {"http", Scheme::kHttp}};
  const std::string_view name = text.substr(0, text.find("://"));
  // Without "://" find gives npos and substr the whole text, so equal sizes mean that there is no
  // scheme.
  if (name.size() == text.size()) return std::nullopt;
  for (const auto& [known, scheme] : kSchemes) {
    if (EqualsIgnoringCase(name, known)) return scheme;
  }
  return std::nullopt;
}

int ProxyTypeOf(Scheme scheme, bool hasUser) {
  switch (scheme) {
    case Scheme::kTcp:
      break;
    case Scheme::kSocks4:
      return kProxySocks4;
    case Scheme::kSocks5:
      return hasUser ? kProxySocks5WithUser : kProxySocks5;
    case Scheme::kHttp:
      return hasUser ? kProxyHttpWithUser : kProxyHttp;
  }
  return kProxyNone;
}

}  // namespace

bool IsPort(int number) { return number >= kLowestPort && number <= kHighestPort; }

namespace {

FrontAddressReading ReadPieces(const CSList& pieces, Scheme scheme) {
  const int count = pieces.GetCount();
  if (scheme != Scheme::kTcp && count != kPiecesWithoutUser && count != kPiecesWithUser) {
    return {.fault = "the address of the proxy is missing"};
  }

  CFrontAddress front;
  front.host = PieceOf(pieces.Text(1), '/', 2);
  // With a proxy the piece runs on past the port, as in "80/u", so this needs Int to stop at the
  // slash.
  front.port = pieces.Int(2);
  if (count == kPiecesWithoutUser) {
    front.proxyHost = PieceOf(pieces.Text(2), '/', 1);
    front.proxyPort = pieces.Int(3);
  } else if (count == kPiecesWithUser) {
    front.proxyUser = PieceOf(pieces.Text(2), '/', 1);
    front.proxyPassword = PieceOf(pieces.Text(3), '@', 0);
    front.proxyHost = PieceOf(pieces.Text(3), '@', 1);
    front.proxyPort = pieces.Int(4);
  }
  front.proxyType = ProxyTypeOf(scheme, !IsBlankString(front.proxyUser));

  if (!IsPort(front.port) || (front.proxyType != kProxyNone && !IsPort(front.proxyPort))) {
    return {.fault = kPortOutOfRange};
  }
  const bool fits = front.host.size() <= kLongestHost && front.proxyHost.size() <= kLongestHost &&
                    front.proxyUser.size() <= kLongestCredential && front.proxyPassword.size() <= kLongestCredential;
  if (!fits) return {.fault = kAddressPartTooLong};
  return {.front = std::move(front)};
}

}  // namespace

FrontAddressReading ParseFrontAddress(std::string_view text) {
  // Any other scheme would be taken for a direct connection, past the proxy that the client meant.
  const std::optional<Scheme> scheme = SchemeOf(text);
  if (!scheme) return {.fault = "the address begins with none of tcp://, socks4://, socks5:// and http://"};
  return ReadPieces(SecretList(text, ':'), *scheme);  // with the proxy's password
}

}  // namespace QuendrixAPI
