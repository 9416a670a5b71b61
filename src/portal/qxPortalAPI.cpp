// This portal speaks no name-server protocol: a name server that accepts a connection is named as the one gateway.

#include "portal/qxPortalAPI.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Socket.h"

namespace {

namespace platform = QuendrixAPI::platform;

enum PortalError { kNoError, kNotInitialised, kBadArgument, kNameServerUnreachable, kProxyUnreachable };

struct Endpoint {
  char host[sizeof(PortalServer::host) + 1];
  int port;
};

struct Lookup {
  std::optional<Endpoint> proxy;
  PortalServerList nameServers;
};

// The calls carry no handle, and several trader objects may look their fronts up at once.
constinit thread_local std::optional<Lookup> t_lookup;

Endpoint EndpointOf(const char (&host)[sizeof(PortalServer::host)], int port) {
  Endpoint endpoint{{}, port};
  std::memcpy(endpoint.host, host, sizeof host);
  return endpoint;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool AcceptsConnection(const Endpoint& endpoint, int timeoutMs) {
  const platform::Deadline deadline{std::chrono::milliseconds(timeoutMs)};
  const auto addresses = platform::ResolveHost(endpoint.host, deadline.Remaining());
  if (addresses.empty()) return false;
  platform::Socket socket;
  const auto port = static_cast<std::uint16_t>(endpoint.port);
  return socket.Connect(addresses.front(), port, deadline.Remaining()).status == platform::IoResult::kDone;
}

const char* TextOfError(long code) {
  switch (code) {
    case kNoError:
      return "成功";
    case kNotInitialised:
      return "接口还没有初始化";
    case kBadArgument:
      return "调用参数错误";
    case kNameServerUnreachable:
      return "无法连接名字服务器";
    case kProxyUnreachable:
      return "无法连接代理服务器";
    default:
      return "未知错误";
  }
}

}  // namespace

int PAPI_InitInstance(PortalProxyInfo proxy, PortalServerList nameServers, char, int) {
  t_lookup.reset();
  if (nameServers.count < 1 || nameServers.count > std::ssize(nameServers.servers)) return kBadArgument;
  const Endpoint proxyEndpoint = EndpointOf(proxy.proxyHost, proxy.proxyPort);
  t_lookup = Lookup{IsBlank(proxyEndpoint.host) ? std::nullopt : std::optional(proxyEndpoint), nameServers};
  return kNoError;
}

long PAPI_GetSwitchList(const char*, int, PortalServerList* gateways, int timeoutMs, int) {
  if (gateways == nullptr || timeoutMs < 0) return kBadArgument;
  *gateways = {};
  if (!t_lookup) return kNotInitialised;

  // We are not told which protocol the proxy speaks, and must not go round it: its port is all that can be tested.
  const std::optional<Endpoint>& proxy = t_lookup->proxy;
  if (proxy && !AcceptsConnection(*proxy, timeoutMs)) return kProxyUnreachable;
  for (const PortalServer& server : std::span(t_lookup->nameServers.servers, t_lookup->nameServers.count)) {
    if (proxy || AcceptsConnection(EndpointOf(server.host, server.port), timeoutMs)) {
      *gateways = {1, {server}};
      return kNoError;
    }
  }
  return kNameServerUnreachable;
}

void PAPI_GetErrorDescribe(long code, char* text, int size) {
  if (text != nullptr && size > 0) std::snprintf(text, size, "%s", TextOfError(code));
}

void PAPI_ExitInstance() { t_lookup.reset(); }
