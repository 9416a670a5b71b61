#include "TraderFixture.h"
#include "common/Timing.h"
#include "support/DeafListener.h"
#include "support/EchoesDropped.h"
#include "support/ProxyProcess.h"
#include "trader/FrontAddressText.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using FrontTest = TraderFixture;

std::string At(int port) { return "127.0.0.1:" + std::to_string(port); }

TEST(FrontAddressText, ReadsEveryFormAndRefusesWhatCannotBeUsedWhole) {
  const std::string host(255, 'h');
  const std::string secret(99, 's');
  constexpr std::string_view kBadPort = "a port is not from 1 to 65535";
  constexpr std::string_view kBadScheme = "the address begins with none of tcp://, socks4://, socks5:// and http://";
  struct Case {
    std::string text;
    std::optional<CFrontAddress> front;
    std::string_view fault = {};
  };
  const Case cases[] = {
      {"TCP://front:17", {{"front", 17, 0, "", 0, "", ""}}},
      {"socks4://front:17/proxy:18", {{"front", 17, 1, "proxy", 18, "", ""}}},
      {"socks5://front:17/proxy:18", {{"front", 17, 2, "proxy", 18, "", ""}}},
      {"Socks5://front:17/me:pw@proxy:18", {{"front", 17, 3, "proxy", 18, "me", "pw"}}},
      {"http://front:17/proxy:18", {{"front", 17, 4, "proxy", 18, "", ""}}},
      {"http://front:17/:pw@proxy:18", {{"front", 17, 4, "proxy", 18, " ", "pw"}}},
      {"http://front:17/me:pw@proxy:18/a/list", {{"front", 17, 5, "proxy", 18, "me", "pw"}}},
      {"tcp://front:65535/a/list", {{"front", 65535, 0, "", 0, "", ""}}},
      {"udp://front:17", std::nullopt, kBadScheme},
      {"", std::nullopt, kBadScheme},
      {"garbage", std::nullopt, kBadScheme},
      {"tcp:/front:17", std::nullopt, kBadScheme},
      // Taken for a direct connection, these would pass the proxy by.
      {"sock5://front:17/proxy:18", std::nullopt, kBadScheme},
      {"htp://front:17/me:pw@proxy:18", std::nullopt, kBadScheme},
      {"socks5://front:17", std::nullopt, "the address of the proxy is missing"},
      {Concat({"http://", host, ":1/", secret, ":", secret, "@", host, ":2"}), {{host, 1, 5, host, 2, secret, secret}}},
      {"tcp://x" + host + ":1", std::nullopt, kAddressPartTooLong},
      {"http://front:1/x" + host + ":2", std::nullopt, kAddressPartTooLong},
      {"http://front:1/x" + secret + ":pw@proxy:2", std::nullopt, kAddressPartTooLong},
      {"http://front:1/me:x" + secret + "@proxy:2", std::nullopt, kAddressPartTooLong},
      // Cut to 16 bits, each of these ports would be another.
      {"tcp://front:109536", std::nullopt, kBadPort},
      {"tcp://front:-21536/a/list", std::nullopt, kBadPort},
      {"tcp://front:0", std::nullopt, kBadPort},
      {"tcp://front", std::nullopt, kBadPort},
      {"socks5://front:17/proxy:65553", std::nullopt, kBadPort},
      {"http://front:17/me:pw@proxy:0", std::nullopt, kBadPort},
  };
  for (const auto& [text, front, fault] : cases) {
    const FrontAddressReading reading = ParseFrontAddress(text);
    EXPECT_EQ(reading.front, front) << text;
    EXPECT_EQ(reading.fault, fault) << text;
  }
}

TEST_F(FrontTest, TheFirstFrontThatAnswersIsTaken) {
  const LoopbackPort closed;
  const StandInFront later;
  trader->RegisterFront(("tcp://" + At(closed.Port())).data());
  trader->RegisterFront(front.Address().data());
  trader.During("OnFrontConnected",
                [&](const Callback&) { EXPECT_TRUE(LogContains(flow.Path(), "[511]QXI_StopConnect_B2C success")); });
  trader.Connect(later.Address());
  LogIn();

  // Neither of these may set a running session back.
  trader->RegisterFront(later.Address().data());
  trader->Init();

  EXPECT_EQ(Confirm(1), 0);
  EXPECT_EQ(later.AcceptedCount(), 0);
  EXPECT_EQ(trader.Count("OnFrontConnected"), 1);
  EXPECT_EQ(trader.WaitFor("OnFrontConnected").thread, kProbeThread);
}

TEST_F(FrontTest, ReportsATimeOutForEachPassOnceItsPatienceHasPassedSinceTheSearchBegan) {
  g_timing.probePause = 2ms;
  g_timing.probePatience = 60ms;
  front.StopListening();
  const auto passesSoFar = [&] {
    int passes = 0;
    for (const std::string& line : ReadLogLines(flow.Path()))
      passes += line.starts_with("[511]QXI_TestServer_B2C error");
    return passes;
  };
  std::vector<int> passesAtError;
  std::chrono::steady_clock::duration firstErrorAfter{};
  const auto began = std::chrono::steady_clock::now();
  trader.During("OnRspError", [&](const Callback&) {
    if (passesAtError.empty()) firstErrorAfter = std::chrono::steady_clock::now() - began;
    passesAtError.push_back(passesSoFar());
    if (passesAtError.size() == 2) front.ResumeListening();
  });

  trader.Connect(front.Address());

  EXPECT_GE(firstErrorAfter, g_timing.probePatience);
  ASSERT_EQ(passesAtError.size(), 2U);
  EXPECT_EQ(passesAtError[1], passesAtError[0] + 1);
  const Callback error = trader.WaitFor("OnRspError");
  EXPECT_EQ(std::tie(error.errorCode, error.errorText, error.requestId, error.isLast, error.thread),
            std::make_tuple(3, "通讯超时", 0, true, kProbeThread));
}

TEST_F(FrontTest, TheFirstTimeOutComesWhenItsPatienceHasPassedWhateverTheTestsOfTheFrontsCost) {
  const DeafListener deaf;
  // Each pass tests a front whose connect is never answered, for about a second.
  g_timing.probePause = 1ms;
  g_timing.probePatience = 1500ms;
  const auto began = std::chrono::steady_clock::now();
  trader->RegisterFront(("tcp://" + At(deaf.Port())).data());
  trader->Init();

  EXPECT_EQ(trader.WaitFor("OnRspError").errorCode, 3);
  EXPECT_GE(std::chrono::steady_clock::now() - began, g_timing.probePatience);
}

TEST(FrontBehindAFirewall, IsTestedByItsConnectWithinTheTimeOutOfTheTest) {
  struct LongPings {
    // Three unanswered echoes would hold each front's test for a minute and a half.
    LongPings() { g_timing.pingReply = 30s; }
    ~LongPings() { g_timing = {}; }
  } pings;
  const bool ran = RunWhereEchoesAreDropped([] {
    const LoopbackPort closed;
    const DeafListener deaf;
    StandInFront front;
    ScriptLogin(front);
    const TempDirectory flow;
    Trader trader(flow.Path());
    trader->RegisterFront(("tcp://" + At(closed.Port())).data());
    trader->RegisterFront(("tcp://" + At(deaf.Port())).data());
    trader.Connect(front.Address());
    trader.LogIn();
    EXPECT_EQ(front.Count(6011), 1);
  });
  if (!ran) GTEST_SKIP() << "needs the right to a network of its own";
}

TEST_F(FrontTest, LogsInThroughARealProxy) {
  const std::string user = "a-user-with-a-long-name";
  for (const auto kind : {ProxyProcess::kSocks5, ProxyProcess::kHttp}) {
    const ProxyProcess proxy(kind, user, "proxy-secret-of-some-length");
    Trader client(flow.Path());
    client.Connect(Concat({kind == ProxyProcess::kHttp ? "http://" : "socks5://", At(front.Port()), "/", user,
                           ":proxy-secret-of-some-length@", At(proxy.Port())}));
    EXPECT_STREQ(client.LogIn().systemName, kSystemName);
  }
  EXPECT_FALSE(LogContains(flow.Path(), "proxy-secret"));
}

TEST_F(FrontTest, ANameServersGatewayIsConnectedAtOnceAndProbedAfterALoss) {
  trader->RegisterNameServer((front.Address() + "/a/list").data());
  trader->Init();
  ASSERT_EQ(trader.Count("OnFrontConnected"), 1);
  EXPECT_TRUE(Logged("Ns[1/0]://" + At(front.Port())));
  LogIn();

  front.Cut();

  EXPECT_EQ(trader.WaitFor("OnFrontConnected", 2).thread, kProbeThread);
  EXPECT_EQ(trader.Count("OnFrontDisconnected"), 1);
  LogIn();
}

TEST_F(FrontTest, AnAddressThatCannotBeUsedRegistersNothingAndConnectsNowhere) {
  const LoopbackPort closed;
  // Cut to 16 bits, these would be the port of the front.
  const std::string beyond = std::to_string(front.Port() + 65536);
  const std::string below = std::to_string(front.Port() - 65536);
  trader->RegisterNameServer(("tcp://" + At(closed.Port()) + "/a/list").data());
  trader->RegisterNameServer(("tcp://" + std::string(32, 'h') + ":1/a/list").data());
  trader->RegisterNameServer(("tcp://127.0.0.1:" + beyond + "/a/list").data());
  trader->RegisterNameServer(("tcp://127.0.0.1:" + below + "/a/list").data());
  trader->RegisterNameServer(("socks9://" + At(front.Port()) + "/" + At(closed.Port()) + "/a/list").data());
  trader->RegisterFront(("tcp://" + std::string(256, 'h') + ":1").data());
  trader->RegisterFront(("tcp://127.0.0.1:" + beyond).data());
  trader->RegisterFront(("tcp://127.0.0.1:" + below).data());
  trader->RegisterFront(("sock5://" + At(front.Port()) + "/" + At(closed.Port())).data());
  trader->RegisterFront(("htp://" + At(front.Port()) + "/me:pw@" + At(closed.Port())).data());
  trader->RegisterFront(At(front.Port()).data());
  trader->Init();

  for (const char* line :
       {"]获取网关出错[", "RegisterNameServer: a part", "RegisterNameServer: a port is not from 1",
        "RegisterNameServer: the address begins with none of", "RegisterFront: a part",
        "RegisterFront: a port is not from 1", "RegisterFront: the address begins with none of", "API还未就绪"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_EQ(front.AcceptedCount(), 0);
}

TEST_F(FrontTest, AnEmptyAddressIsLoggedAsRefusedAndAsksNoNameServer) {
  std::string empty;
  trader->RegisterFront(empty.data());
  trader->RegisterNameServer(empty.data());

  const std::vector<std::string> lines = ReadLogLines(flow.Path());
  const std::string_view refusal = ": the address begins with none of tcp://, socks4://, socks5:// and http://";
  const std::string expected[] = {"CInterfaceLog::RegisterFront_log:$|", Concat({"RegisterFront", refusal}),
                                  "CInterfaceLog::RegisterNameServer_log:$|", Concat({"RegisterNameServer", refusal})};
  EXPECT_NE(std::search(lines.begin(), lines.end(), std::begin(expected), std::end(expected)), lines.end());
  EXPECT_FALSE(LogContains(flow.Path(), "获取网关出错"));
}

}  // namespace
}  // namespace QuendrixAPI::test
