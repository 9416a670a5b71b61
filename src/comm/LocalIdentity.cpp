#include "comm/LocalIdentity.h"

#include <algorithm>
#include <cstdio>

#include "comm/CommLog.h"
#include "common/Timing.h"

namespace QuendrixAPI {
namespace {

using platform::Adapter;
using platform::MacAddress;

constexpr int kDetailLevel = 3;
constexpr char kAdapterListName[] = "adapter list";

std::string MacText(const MacAddress& mac) {
  char text[2 * sizeof mac + 1];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return text;
}

std::optional<MacAddress> FindMac() {
  if (const auto adapters = platform::ListAdapters()) {
    QXI_WriteLog(kDetailLevel, "%s Loaded Successed.", kAdapterListName);
    if (const auto mac = GetMacByAdapters(*adapters)) return mac;
  } else {
    QXI_WriteLog(kDetailLevel, "File %s 不存在, 装载失败.", kAdapterListName);
  }
  return GetMacByNetbios(platform::ListAdaptersFromDeviceFiles());
}

}  // namespace

LocalIdentity FindLocalIdentity() {
  LocalIdentity identity;
  identity.ipText = GetLocalIp(platform::ResolveHost(platform::OwnHostName(), g_timing.ownNameLookup));
  if (const auto mac = FindMac()) {
    identity.mac = *mac;
    identity.macText = MacText(*mac);
  }
  return identity;
}

std::string GetLocalIp(std::span<const platform::Ipv4Address> addresses) {
  std::string greatest;
  int number = 0;
  for (const platform::Ipv4Address& address : addresses) {
    const std::string text = platform::DottedText(address);
    QXI_WriteLog(1, "NO%d IP Address : %s\n", ++number, text.c_str());
    greatest = std::max(greatest, text);
  }
  return greatest;
}

std::optional<MacAddress> GetMacByAdapters(std::span<const Adapter> adapters) {
  std::optional<MacAddress> mac;
  for (const Adapter& adapter : adapters) {
    if (adapter.status != platform::kAdapterOperational) continue;
    mac = adapter.address;
    QXI_WriteLog(0, "Adapter Addr: %s, type = %d, status = %d\n", MacText(*mac).c_str(), adapter.type, adapter.status);
    if (adapter.type == platform::kAdapterEthernet) break;
  }
  return mac;
}

std::optional<MacAddress> GetMacByNetbios(std::span<const Adapter> adapters) {
  for (const Adapter& adapter : adapters) {
    if (adapter.type != platform::kAdapterEthernet || adapter.address == MacAddress{}) continue;
    QXI_WriteLog(0, "Adapter_type=%X, Mac=%s", adapter.type, MacText(adapter.address).c_str());
    return adapter.address;
  }
  return std::nullopt;
}

}  // namespace QuendrixAPI
