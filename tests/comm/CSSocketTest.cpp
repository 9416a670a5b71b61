#include "comm/CSSocket.h"

#include <gmock/gmock.h>

#include <functional>
#include <future>

#include "common/Timing.h"
#include "support/CommLogLines.h"
#include "support/DeafListener.h"
#include "support/ScriptedPeer.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Sends until the system's buffers are full and the send fails.
int Flood(CSSocket& socket) {
  const std::string bytes(1 << 16, 'x');
  int result = 0;
  while ((result = socket.Send(bytes)) > 0) continue;
  return result;
}

class CSSocketTest : public testing::Test {
 protected:
  ~CSSocketTest() override { g_timing = {}; }

  CommLogLines m_log;
  ScriptedPeer m_peer;
  CSSocket m_socket;
  char m_buffer[4097] = {};
};

TEST_F(CSSocketTest, SendsEverythingAndReceivesExactCounts) {
  EXPECT_EQ(m_socket.Send("x"), -1);
  ASSERT_EQ(m_socket.Connect("localhost", m_peer.Port() + 0x10000), 0);
  const std::string bytes = std::string(534, 'a') + std::string(534, 'b') + std::string(132, 'c');
  EXPECT_EQ(m_socket.Send(""), 1);
  EXPECT_EQ(m_socket.Send(bytes), 1200);
  EXPECT_EQ(m_peer.Read(1200), bytes);

  EXPECT_EQ(m_socket.Receive(m_buffer, 4, 5ms), 0);
  auto received = std::async([&] { return m_socket.Receive(m_buffer, 4, 0ms); });
  m_peer.Write("ab");
  EXPECT_EQ(received.wait_for(5ms), std::future_status::timeout);
  m_peer.Write("cde");
  EXPECT_EQ(received.get(), 4);
  EXPECT_STREQ(m_buffer, "abcd");

  m_peer.HangUp();
  EXPECT_EQ(m_socket.Receive(m_buffer, 2, kPatience), -1);
  EXPECT_FALSE(m_socket.IsOpen());
  EXPECT_THAT(m_log.Lines(), ElementsAre("[QXI] Close ExitCode 0 !"));
}

TEST_F(CSSocketTest, RefusesToReceiveMoreThan4096Bytes) {
  ASSERT_EQ(m_socket.Connect(kLoopback, m_peer.Port()), 0);
  EXPECT_EQ(m_socket.Receive(m_buffer, 4097, kPatience), -1);
  EXPECT_THAT(m_log.Lines(), ElementsAre("[QXI]数据包桢太大"));
  EXPECT_EQ(m_peer.Read(1), "");
}

TEST_F(CSSocketTest, TellsWhyAConnectFailed) {
  const LoopbackPort refusing;
  const DeafListener deaf;
  EXPECT_EQ(m_socket.Connect(kLoopback, refusing.Port()), -30);
  EXPECT_EQ(m_socket.ConnectProxy(kLoopback, deaf.Port(), {}, 11), -31);
  // The resolver turns this name down without asking a server.
  EXPECT_EQ(m_socket.Connect("no..name", 1), -24);
  EXPECT_EQ(m_socket.Connect("local host", 1), -14);
  EXPECT_FALSE(m_socket.IsOpen());
  EXPECT_THAT(m_log.Lines(),
              ElementsAre("[QXI]connect to 127.0.0.1 : " + std::to_string(refusing.Port()) + " fail [111]",
                          "[QXI]connect to 127.0.0.1 : " + std::to_string(deaf.Port()) + " fail [select timeout]"));
}

TEST_F(CSSocketTest, ASendThatStaysBlockedFails) {
  g_timing.defaultTimeout = 10ms;
  ASSERT_EQ(m_socket.Connect(kLoopback, m_peer.Port()), 0);
  EXPECT_EQ(Flood(m_socket), -1);
  EXPECT_FALSE(m_socket.IsOpen());
}

TEST_F(CSSocketTest, AbortAndCloseEndEveryWait) {
  g_timing.defaultTimeout = 1h;
  const DeafListener deaf;
  const ProxySettings silentProxy{kProxyHttp, kLoopback, m_peer.Port(), "", ""};
  const std::pair<const char*, std::function<bool()>> waits[] = {
      {"connect without limit", [&] { return m_socket.ConnectProxy(kLoopback, deaf.Port(), {}, 10) == -1000; }},
      {"bounded connect", [&] { return m_socket.ConnectTimeout(kLoopback, deaf.Port(), 3600000) == -1000; }},
      {"proxy reply", [&] { return m_socket.ConnectProxy("front", 1, silentProxy, 0) < 0; }},
      {"send", [&] { return Flood(m_socket) == -1; }},
      {"receive", [&] { return m_socket.Receive(m_buffer, 1, 0ms) == -1; }},
      {"readable", [&] { return m_socket.WaitReadable(1h).status != platform::IoResult::kDone; }},
  };
  for (const bool byClosing : {false, true}) {
    for (const auto& [name, wait] : waits) {
      SCOPED_TRACE(name);
      m_socket.AbortEvent().Reset();
      ASSERT_EQ(m_socket.Connect(kLoopback, m_peer.Port()), 0);
      auto ended = std::async(std::launch::async, wait);
      EXPECT_EQ(ended.wait_for(20ms), std::future_status::timeout);
      // A close that comes before the connect has begun does not end it.
      do {
        byClosing ? m_socket.Close() : m_socket.AbortEvent().Set();
      } while (ended.wait_for(10ms) == std::future_status::timeout);
      EXPECT_TRUE(ended.get());
    }
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
