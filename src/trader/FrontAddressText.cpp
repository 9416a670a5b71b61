#include "trader/FrontAddressText.h"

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

std::string PieceOf(std::string_view text, char separator, int index) {
  return std::string(CSList(text, separator).Text(index));
}

int ProxyTypeOf(std::string_view scheme, bool hasUser) {
  if (EqualsIgnoringCase(scheme, "socks4")) return kProxySocks4;
  if (EqualsIgnoringCase(scheme, "socks5")) return hasUser ? kProxySocks5WithUser : kProxySocks5;
  if (EqualsIgnoringCase(scheme, "http")) return hasUser ? kProxyHttpWithUser : kProxyHttp;
  return kProxyNone;
}

bool IsPort(int number) { return number >= kLowestPort && number <= kHighestPort; }

}  // namespace

FrontAddressReading ParseFrontAddress(std::string_view text) {
  const CSList pieces(text, ':');
  const int count = pieces.GetCount();
  const std::string_view scheme = pieces.Text(0);

  CFrontAddress front;
  if (count == kPiecesWithoutUser || count == kPiecesWithUser || EqualsIgnoringCase(scheme, "tcp")) {
    front.host = PieceOf(pieces.Text(1), '/', 2);
    front.port = pieces.Int(2);
  }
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
    return {.fault = "a port is not from 1 to 65535"};
  }
  const bool fits = front.host.size() <= kLongestHost && front.proxyHost.size() <= kLongestHost &&
                    front.proxyUser.size() <= kLongestCredential && front.proxyPassword.size() <= kLongestCredential;
  if (!fits) return {.fault = kAddressPartTooLong};
  return {.front = front};
}

}  // namespace QuendrixAPI
