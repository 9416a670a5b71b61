#include "comm/LocalIdentity.h"

#include <gmock/gmock.h>

#include "support/CommLogLines.h"

namespace QuendrixAPI::test {
namespace {

using namespace platform;
using Adapters = std::vector<Adapter>;

constexpr Adapter kUnplugged{{1}, kAdapterEthernet, kAdapterDown};
constexpr Adapter kWireless{{2}, kAdapterWireless, kAdapterOperational};
constexpr Adapter kModem{{3}, kAdapterOther, kAdapterOperational};
constexpr Adapter kFirstCard{{0x00, 0x1B, 0xFC, 0x0A, 0x00, 0xEE}, kAdapterEthernet, kAdapterOperational};
constexpr Adapter kSecondCard{{5}, kAdapterEthernet, kAdapterOperational};
constexpr Adapter kWithoutAddress{{}, kAdapterEthernet, kAdapterDown};

TEST(LocalIdentityTest, TakesTheGreatestAddressText) {
  const CommLogLines log;
  const Ipv4Address addresses[] = {{10, 0, 0, 1}, {9, 0, 0, 1}, {192, 168, 0, 1}};
  EXPECT_EQ(GetLocalIp(addresses), "9.0.0.1");
  EXPECT_EQ(log.Lines().back(), "[QXI]NO3 IP Address : 192.168.0.1\n");
  EXPECT_EQ(GetLocalIp({}), "");
}

TEST(LocalIdentityTest, TakesTheFirstOperationalEthernetCardOrElseTheLastOperationalAdapter) {
  const CommLogLines log;
  EXPECT_EQ(GetMacByAdapters(Adapters{kUnplugged, kWireless, kFirstCard, kSecondCard}), kFirstCard.address);
  EXPECT_EQ(log.Lines().back(), "[QXI]Adapter Addr: 001BFC0A00EE, type = 6, status = 5\n");
  EXPECT_EQ(GetMacByAdapters(Adapters{kModem, kWireless, kUnplugged}), kWireless.address);
  EXPECT_EQ(GetMacByAdapters(Adapters{kUnplugged}), std::nullopt);
}

TEST(LocalIdentityTest, TheSecondSourceTakesTheFirstEthernetCardWithAnAddress) {
  EXPECT_EQ(GetMacByNetbios(Adapters{kModem, kWithoutAddress, kUnplugged, kFirstCard}), kUnplugged.address);
  EXPECT_EQ(GetMacByNetbios(Adapters{kModem, kWithoutAddress}), std::nullopt);
}

}  // namespace
}  // namespace QuendrixAPI::test
