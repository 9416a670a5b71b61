#include "platform/Adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/File.h"

namespace QuendrixAPI::platform {
namespace {

constexpr char kDeviceDirectory[] = "/sys/class/net/";
constexpr std::size_t kMaxAttributeLength = 128;

// The kernel calls a wireless card Ethernet too.
int TypeOf(const std::string& name, int hardwareType) {
  if (hardwareType != ARPHRD_ETHER) return kAdapterOther;
  const bool wireless = access((kDeviceDirectory + name + "/phy80211").c_str(), F_OK) == 0;
  return wireless ? kAdapterWireless : kAdapterEthernet;
}

std::string ReadDeviceFile(const std::string& name, const char* attribute) {
  std::string text(kMaxAttributeLength, '\0');
  const File file(kDeviceDirectory + name + "/" + attribute, File::Mode::kRead);
  text.resize(file.ReadAt(0, text).value_or(0));
  return text;
}

int ReadDeviceNumber(const std::string& name, const char* attribute) {
  return static_cast<int>(std::strtol(ReadDeviceFile(name, attribute).c_str(), nullptr, 10));
}

std::optional<Adapter> ReadDevice(const std::string& name) {
  const int hardwareType = ReadDeviceNumber(name, "type");
  MacAddress mac{};
  const int bytes = std::sscanf(ReadDeviceFile(name, "address").c_str(), "%2hhx:%2hhx:%2hhx:%2hhx:%2hhx:%2hhx", &mac[0],
                                &mac[1], &mac[2], &mac[3], &mac[4], &mac[5]);
  if (hardwareType == ARPHRD_LOOPBACK || bytes != static_cast<int>(mac.size())) return std::nullopt;
  const bool connected = ReadDeviceNumber(name, "carrier") == 1;
  return Adapter{mac, TypeOf(name, hardwareType), connected ? kAdapterOperational : kAdapterDown};
}

std::optional<Adapter> ReadInterface(const ifaddrs& entry) {
  if (entry.ifa_addr == nullptr || entry.ifa_addr->sa_family != AF_PACKET) return std::nullopt;
  const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
  MacAddress mac{};
  if (link.sll_hatype == ARPHRD_LOOPBACK || link.sll_halen < mac.size()) return std::nullopt;
  std::copy_n(link.sll_addr, mac.size(), mac.begin());
  const bool connected = (entry.ifa_flags & IFF_RUNNING) != 0;
  return Adapter{mac, TypeOf(entry.ifa_name, link.sll_hatype), connected ? kAdapterOperational : kAdapterDown};
}

}  // namespace

std::optional<std::vector<Adapter>> ListAdapters() {
  ifaddrs* entries = nullptr;
  if (getifaddrs(&entries) != 0) return std::nullopt;
  std::vector<Adapter> adapters;
  for (const ifaddrs* entry = entries; entry != nullptr; entry = entry->ifa_next) {
    if (const auto adapter = ReadInterface(*entry)) adapters.push_back(*adapter);
  }
  freeifaddrs(entries);
  return adapters;
}

std::vector<Adapter> ListAdaptersFromDeviceFiles() {
  std::multimap<int, std::string> namesByIndex;
  for (const std::string& name : ListDirectory(kDeviceDirectory)) {
    namesByIndex.emplace(ReadDeviceNumber(name, "ifindex"), name);
  }
  std::vector<Adapter> adapters;
  for (const auto& [index, name] : namesByIndex) {
    if (const auto adapter = ReadDevice(name)) adapters.push_back(*adapter);
  }
  return adapters;
}

}  // namespace QuendrixAPI::platform
