#include "trader/NameServer.h"

#include <mutex>

#include "common/CSList.h"
#include "log/InterfaceLog.h"
#include "portal/qxPortalAPI.h"
#include "trader/FrontAddressText.h"

namespace QuendrixAPI {
namespace {

constexpr int kListKind = 8;
constexpr int kTimeoutMs = 3000;
// Another portal library may read that number as the size of the area it fills.
constexpr std::size_t kListsInOutputArea = kTimeoutMs / sizeof(PortalServerList) + 1;

// The portal's calls name no instance, so it can serve one look-up at a time.
constinit std::mutex g_portalMutex;

template <std::size_t N>
bool CopyWhole(char (&dest)[N], std::string_view text) {
  SafeStrCopy(dest, text);
  return text.size() < N;
}

std::optional<PortalServer> AskPortal(const char* listName) {
  char line[101];
  PortalServerList output[kListsInOutputArea] = {};
  const PortalServerList& gateways = output[0];

  if (const long code = PAPI_GetSwitchList(listName, kListKind, output, kTimeoutMs, 1); code != 0) {
    char reason[256] = {};
    PAPI_GetErrorDescribe(code, reason, sizeof reason);
    SafeSprintf(line, sizeof line, "Ns[%ld]获取网关出错[%.255s]", code, reason);
    CInterfaceLog::RegisterNameServer_log(line);
    return std::nullopt;
  }
  if (gateways.count <= 0) return std::nullopt;

  const PortalServer& first = gateways.servers[0];
  SafeSprintf(line, sizeof line, "Ns[%d/0]://%.32s:%d", gateways.count, first.host, first.port);
  CInterfaceLog::RegisterNameServer_log(line);
  return first;
}

}  // namespace

std::optional<CFrontAddress> LookUpGateway(std::string_view address) {
  FrontAddressReading reading = ParseFrontAddress(address);
  std::optional<CFrontAddress>& front = reading.front;
  PortalServerList nameServers{};
  PortalProxyInfo proxy{};
  if (front && !(CopyWhole(nameServers.servers[0].host, front->host) && CopyWhole(proxy.user, front->proxyUser) &&
                 CopyWhole(proxy.password, front->proxyPassword) && CopyWhole(proxy.proxyHost, front->proxyHost))) {
    reading = {.fault = kAddressPartTooLong};
  }
  if (!front) {
    WriteLogText(Concat({"RegisterNameServer: ", reading.fault}));
    return std::nullopt;
  }
  nameServers.count = 1;
  nameServers.servers[0].port = front->port;
  proxy.proxyPort = front->proxyPort;

  const CSList tail(address.substr(address.rfind(':') + 1), '/');
  char listName[32];
  SafeStrCopy(listName, tail.Text(2));

  const std::lock_guard lock(g_portalMutex);
  PAPI_InitInstance(proxy, nameServers, tail.Code(1), 0);
  const std::optional<PortalServer> gateway = AskPortal(listName);
  PAPI_ExitInstance();

  if (!gateway) return std::nullopt;
  // Another portal library may name any number.
  if (!IsPort(gateway->port)) {
    WriteLogText(
        Concat({"RegisterNameServer: the gateway that the name server named is refused, as ", kPortOutOfRange}));
    return std::nullopt;
  }
  front->host = TextOf(gateway->host);
  front->port = gateway->port;
  return front;
}

}  // namespace QuendrixAPI
