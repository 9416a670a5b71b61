#include "log/AddressMask.h"

#include <algorithm>

#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kMaxPortDigits = 5;

// The length of a leading "scheme://", or 0.
std::size_t SchemeLength(std::string_view text) {
  constexpr std::string_view kSeparator = "://";
  const std::size_t colon = text.find(':');
  return colon != kNone && text.substr(colon).starts_with(kSeparator) ? colon + kSeparator.size() : 0;
}

// The length of a leading "host:port/", or of the whole text when it is "host:port"; otherwise 0.
std::size_t EndpointLength(std::string_view text) {
  const std::string_view endpoint = text.substr(0, text.find('/'));
  const std::size_t colon = endpoint.find(':');
  if (colon == kNone) return 0;
  const std::string_view port = endpoint.substr(colon + 1);
  if (port.size() > kMaxPortDigits || !std::ranges::all_of(port, IsDigit)) return 0;
  return std::min(endpoint.size() + 1, text.size());
}

// "proxyHost:proxyPort", perhaps with the pieces that a name server adds.
bool IsProxy(std::string_view text) {
  const std::size_t length = EndpointLength(text);
  return length > 0 && text.find(':', length) == kNone;
}

// What lies between two positions is hidden. The first is that of a colon.
struct Secret {
  std::size_t colon = kNone;
  std::size_t end = 0;
};

// What the writer of the address seems to have meant as the password.
Secret IntendedPassword(std::string_view address) {
  const std::size_t host = SchemeLength(address);
  const std::size_t user = host + EndpointLength(address.substr(host));
  // The password itself may hold '@', ':' and '/'.
  const std::size_t at = address.rfind('@');
  const bool isAddress = user > 0;
  if (at == kNone && (!isAddress || IsProxy(address.substr(user)))) return {};

  const std::size_t end = at != kNone && IsProxy(address.substr(at + 1)) ? at : address.size();
  std::size_t colon = address.find(':', user);
  // What looked like "host:port/" may be a user and the start of a password.
  if (colon >= end && at != kNone) colon = address.find(':', host);
  return colon < end ? Secret{colon, end} : Secret{};
}

// What the library would take for the password. It goes by the colons alone, however odd the rest is.
Secret ParsedPassword(std::string_view address) {
  constexpr int kColonsBefore = 3;
  std::size_t colon = address.find(':');
  for (int found = 1; found < kColonsBefore && colon != kNone; ++found) colon = address.find(':', colon + 1);
  if (colon == kNone || address.find(':', colon + 1) == kNone) return {};
  return {colon, address.find_first_of(":@", colon + 1)};
}

}  // namespace

std::string MaskProxyPassword(std::string_view address) {
  const Secret intended = IntendedPassword(address);
  const Secret parsed = ParsedPassword(address);
  const std::size_t colon = std::min(intended.colon, parsed.colon);
  if (colon == kNone) return std::string(address);
  return Concat({address.substr(0, colon + 1), "******", address.substr(std::max(intended.end, parsed.end))});
}

}  // namespace QuendrixAPI
