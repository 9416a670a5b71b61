#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/Adapters.h"
#include "platform/Address.h"

namespace QuendrixAPI {

// How this machine names itself to the front. What cannot be found stays empty.
struct LocalIdentity {
  std::string ipText;
  platform::MacAddress mac{};
  std::string macText;  // 12 upper-case hexadecimal digits
};

// Asks the system and logs what it finds. Never fails.
LocalIdentity FindLocalIdentity();

// The rules of the choice, apart from the system that supplies the lists.

// The greatest dotted text in character order.
std::string GetLocalIp(std::span<const platform::Ipv4Address> addresses);
// The first operational Ethernet adapter, or else the last operational one.
std::optional<platform::MacAddress> GetMacByAdapters(std::span<const platform::Adapter> adapters);
// For the second source: the first Ethernet adapter that has an address, connected or not.
std::optional<platform::MacAddress> GetMacByNetbios(std::span<const platform::Adapter> adapters);

}  // namespace QuendrixAPI
