#include <poll.h>

#include <atomic>
#include <thread>

#include "CommFixture.h"
#include "support/DeafListener.h"
#include "support/Loopback.h"
#include "support/ProcessCounts.h"

namespace QuendrixAPI::test {
namespace {

// Each test runs with Close, with Stop, and with both at once.
class Closing : public CommFixture, public testing::WithParamInterface<std::string> {
 protected:
  void End() {
    auto closed = InBackground([] { return GetParam() == "Stop" || QXI_Close_B2C(kLink); });
    if (GetParam() != "Close") QXI_StopConnect_B2C(kLink);
  }

  void TearDown() override {
    EXPECT_EQ(QXI_GetStatus_B2C(kLink), GetParam() == "Close" ? kStarted : kStopped);
    EXPECT_THAT(TakeChanges(), testing::Not(testing::Contains(Change{5, 6})));
    QXI_StartConnect_B2C(kLink);
    EXPECT_EQ(Open(), kSuccess);
    EXPECT_EQ(Send(kOrder), kSuccess);
  }

  // For an operation that shows no sign of having begun.
  template <class Operation>
  int EndSoonAfterStarting(Operation operation) {
    auto result = InBackground(operation);
    while (result.wait_for(20ms) != std::future_status::ready) End();
    return result.get();
  }
};

INSTANTIATE_TEST_SUITE_P(By, Closing, testing::Values("Close", "Stop", "Both"),
                         [](const auto& test) { return test.param; });

TEST_P(Closing, EndsAConnect) {
  const DeafListener deaf;
  std::string answer;
  EXPECT_NE(EndSoonAfterStarting([&] { return QXI_Open_B2C(kLink, AddressOf(deaf.Port()), 0, kLoginText, answer); }),
            kSuccess);
  QXI_StartConnect_B2C(kLink);
  EXPECT_NE(EndSoonAfterStarting([&] { return QXI_TestServer_B2C(kLink, AddressOf(deaf.Port()), 600001); }), kSuccess);
}

TEST_P(Closing, EndsTheWaitForASilentProxy) {
  LoopbackPort proxy;
  proxy.Listen();
  const CFrontAddress front{kLoopback, m_front.Port(), kProxySocks5, kLoopback, proxy.Port(), "", ""};
  auto tested = InBackground([&] { return QXI_TestServer_B2C(kLink, front, 600001); });
  pollfd connected{proxy.Descriptor(), POLLIN, 0};
  EXPECT_TRUE(Eventually([&] { return poll(&connected, 1, 0) == 1; }));
  End();
  EXPECT_EQ(tested.get(), kErrFirstExitEvent);
}

TEST_P(Closing, EndsAHandshakeALoginAndTheWaitForAnAnswer) {
  for (const auto& [function, result] : {std::pair<int, int>{kHandshake, -1000}, {kLogin, -1000}, {kOrder, -5}}) {
    QXI_StartConnect_B2C(kLink);
    m_front.On(function).Once().Silence();
    auto done = InBackground([&] {
      const int opened = Open();
      return opened == kSuccess ? Send(kOrder) : opened;
    });
    m_front.WaitFor(function);
    End();
    EXPECT_EQ(done.get(), result);
  }
}

TEST_P(Closing, EndsABlockedSend) {
  StandInFront front({.receiveBufferSize = 2048});
  CServerRecord servers;
  servers.slots[0] = {kLoopback, front.Port()};
  std::string answer;
  ASSERT_EQ(QXI_Open(kLink, servers, kProtocolPlain, kLoginText, answer, nullptr, kUseDefaultTimeout), kSuccess);
  front.StopReading();
  std::atomic<int> sent{0};
  auto flood = InBackground([&] {
    CSList request(RequestText(kOrder, "7") + std::string(4000, 'x'));
    while (QXI_Send(kLink, request) == kSuccess) ++sent;
  });
  for (int seen = -1; std::exchange(seen, sent.load()) != sent;) std::this_thread::sleep_for(50ms);
  End();
}

TEST_P(Closing, EndsAReconnect) {
  QXI_StopConnect_B2C(kLink);
  RestartWithQuickReconnect();
  ASSERT_EQ(Open(), kSuccess);
  m_front.On(kLogin).Once().Silence();
  m_front.Cut();
  m_front.WaitFor(kLogin, 2);
  TakeChanges();
  End();
}

using Connections = CommFixture;

TEST_F(Connections, SurviveEveryCallFromEveryThreadAtOnce) {
  RestartWithQuickReconnect();
  m_front.StopRecording();
  m_front.On(kOrder).Handle([](const Call& call) { call.Answer(Row("Y").Set(4, call.Field(2))); });
  std::atomic<int> answered{0};
  std::atomic<bool> over{false};
  std::vector<std::future<void>> threads;
  const auto repeat = [&](std::chrono::microseconds pause, auto call) {
    threads.push_back(InBackground([=, &over] {
      for (; !over; std::this_thread::sleep_for(pause)) call();
    }));
  };
  repeat(7ms, [] { QXI_Close_B2C(kLink); });
  repeat(11ms, [] { QXI_StopConnect_B2C(kLink); });
  repeat(1ms, [] { QXI_StartConnect_B2C(kLink); });
  repeat(13ms, [&] { m_front.Cut(); });
  repeat(17ms, [&] { QXI_TestServer_B2C(kLink, AddressOf(m_front.Port()), 1001); });
  repeat(100us, [&] {
    if (QXI_GetStatus_B2C(kLink) < kReady) Open();
    const std::string id = std::to_string(answered);
    const std::string answer = Ask(kOrder, id);
    EXPECT_THAT(answer, testing::AnyOf(id, "-4", "-5", "-20"));
    answered += answer == id;
  });
  std::this_thread::sleep_for(500ms);
  over = true;
  threads.clear();

  QXI_StartConnect_B2C(kLink);
  ASSERT_EQ(Open(), kSuccess);
  EXPECT_EQ(Ask(kOrder, "last"), "last");
}

// The front counts a login as a request. Under a limit of one in five seconds, a login that follows the last request at
// once waits for its place, whether a reconnect or an open sends it, and a close ends that wait.
TEST_F(Connections, AreClosedWhileALoginWaitsForItsPlace) {
  g_timing.connectionTick = 20ms;
  Restart();
  m_front.On(kFlowQuery).Answer(Row("Y").Set(5, {"0,1", ""}));
  ASSERT_EQ(Open(), kSuccess);

  m_front.Cut();
  m_front.WaitFor(kHandshake, 2);
  QXI_Close_B2C(kLink);
  auto opened = InBackground([&] { return Open(); });
  m_front.WaitFor(kHandshake, 3);
  QXI_Close_B2C(kLink);
  EXPECT_EQ(opened.get(), kErrFirstExitEvent);
  EXPECT_EQ(m_front.Count(kLogin), 1);
}

TEST_F(Connections, CostTwoDescriptorsWhileOpenAndNoneAfterwards) {
  constexpr int kCount = 100;
  const std::ptrdiff_t before = CountDescriptors();
  for (int connection = 0; connection < kCount; ++connection) {
    std::string answer;
    ASSERT_EQ(QXI_StartConnect_B2C(connection), kSuccess);
    ASSERT_EQ(QXI_Open_B2C(connection, AddressOf(m_front.Port()), 0, kLoginText, answer), kSuccess);
  }
  // The third is the front's end.
  EXPECT_LE(CountDescriptors() - before, 3 * kCount);
  for (int connection = 0; connection < kCount; ++connection) QXI_StopConnect_B2C(connection);
  EXPECT_TRUE(Eventually([&] { return CountDescriptors() == before; }));
}

}  // namespace
}  // namespace QuendrixAPI::test
