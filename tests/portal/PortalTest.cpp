#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

#include "portal/qxPortalAPI.h"
#include "support/DeafListener.h"

namespace QuendrixAPI::test {
namespace {

class PortalTest : public testing::Test {
 protected:
  PortalTest() { m_listening.Listen(); }
  ~PortalTest() override { PAPI_ExitInstance(); }

  static void Begin(int nameServerPort, const PortalProxyInfo& proxy = {" ", " ", " ", 0, 0}) {
    EXPECT_EQ(PAPI_InitInstance(proxy, {1, {{"localhost", nameServerPort}}}, 'A', 0), 0);
  }
  long Ask(int timeoutMs = 20000) { return PAPI_GetSwitchList("fronts", 8, &m_gateways, timeoutMs, 1); }

  LoopbackPort m_listening;
  LoopbackPort m_refusing;
  PortalServerList m_gateways{};
};

TEST_F(PortalTest, NamesTheNameServerWhateverOtherThreadsLookUp) {
  Begin(m_listening.Port());
  std::thread([&] {
    Begin(m_refusing.Port());
    PAPI_ExitInstance();
  }).join();
  ASSERT_EQ(Ask(), 0);
  EXPECT_EQ(m_gateways.count, 1);
  EXPECT_STREQ(m_gateways.servers[0].host, "localhost");
  EXPECT_EQ(m_gateways.servers[0].port, m_listening.Port());

  PAPI_ExitInstance();
  EXPECT_NE(Ask(), 0);
  EXPECT_EQ(m_gateways.count, 0);
}

TEST_F(PortalTest, DescribesANameServerThatDoesNotAccept) {
  const DeafListener deaf;
  for (const int port : {m_refusing.Port(), deaf.Port()}) {
    Begin(port);
    char text[256];
    PAPI_GetErrorDescribe(Ask(20), text, sizeof text);
    EXPECT_STREQ(text, "无法连接名字服务器");
  }
}

TEST_F(PortalTest, NeverGoesRoundAProxy) {
  LoopbackPort nameServer;
  nameServer.Listen();
  Begin(nameServer.Port(), {"", "", "127.0.0.1", m_refusing.Port(), 0});
  EXPECT_NE(Ask(), 0);
  Begin(nameServer.Port(), {"", "", "127.0.0.1", m_listening.Port(), 0});
  EXPECT_EQ(Ask(), 0);
  EXPECT_EQ(m_gateways.servers[0].port, nameServer.Port());

  pollfd connections{nameServer.Descriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&connections, 1, 0), 0);
}

}  // namespace
}  // namespace QuendrixAPI::test
