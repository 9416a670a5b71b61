#include "platform/Address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/Process.h"

namespace QuendrixAPI::platform {
namespace {

std::vector<Ipv4Address> AskResolver(const std::string& host) {
  addrinfo wanted{};
  wanted.ai_family = AF_INET;
  wanted.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) return {};

  std::vector<Ipv4Address> addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    addresses.push_back(std::bit_cast<Ipv4Address>(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr));
  }
  freeaddrinfo(found);
  return addresses;
}

struct Lookup {
  Event finished;
  std::vector<Ipv4Address> addresses;  // the resolving thread's until `finished` is set
};

}  // namespace

std::optional<Ipv4Address> ParseDottedAddress(const std::string& text) {
  Ipv4Address address;
  if (inet_pton(AF_INET, text.c_str(), address.data()) != 1) return std::nullopt;
  return address;
}

std::string DottedText(const Ipv4Address& address) {
  char text[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, address.data(), text, sizeof text);
}

// The resolver cannot be interrupted and takes many seconds when its servers are silent, so it runs on a thread that
// the caller can walk away from.
std::vector<Ipv4Address> ResolveHost(const std::string& host, std::chrono::milliseconds timeout, Event* abort,
                                     Event* otherAbort) {
  if (const auto address = ParseDottedAddress(host)) return {*address};

  const auto lookup = std::make_shared<Lookup>();
  std::thread resolver;
  try {
    resolver = std::thread([lookup, host] {
      BecomeLibraryThread("qx-resolve");
      lookup->addresses = AskResolver(host);
      lookup->finished.Set();
    });
  } catch (const std::system_error&) {
    return AskResolver(host);
  }
  if (WaitAny({&lookup->finished, abort, otherAbort}, timeout) != 0) {
    resolver.detach();
    return {};
  }
  resolver.join();
  return lookup->addresses;
}

std::string OwnHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace QuendrixAPI::platform
