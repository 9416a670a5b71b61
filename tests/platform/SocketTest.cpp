#include "platform/Socket.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <filesystem>

#include "platform/Adapters.h"
#include "support/Eventually.h"
#include "support/ScriptedPeer.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using platform::IoResult;

constexpr platform::Ipv4Address kLoopbackAddress{127, 0, 0, 1};

auto OpenDescriptors() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

class SocketTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_socket.Connect(kLoopbackAddress, m_peer.Port(), kPatience).status, IoResult::kDone);
  }

  ScriptedPeer m_peer;
  platform::Socket m_socket;
  platform::Event m_event{platform::Event::kAutoReset};
};

TEST_F(SocketTest, TakesTwoDescriptorsHoweverManyEventsAndGivesThemBack) {
  const auto before = OpenDescriptors();
  {
    platform::Socket socket;
    socket.Connect(kLoopbackAddress, m_peer.Port(), kPatience);
    for (platform::Event& event : std::array<platform::Event, 3>{}) socket.WaitReadable(1ms, {&event, &m_event});
    EXPECT_EQ(OpenDescriptors(), before + 2);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SocketTest, AnEventWinsOverWaitingData) {
  m_peer.Write("x");
  ASSERT_EQ(m_socket.WaitReadable(kPatience).status, IoResult::kDone);
  m_event.Set();
  EXPECT_EQ(m_socket.WaitReadable(kPatience, {&m_event}).status, IoResult::kInterrupted);
  EXPECT_EQ(m_socket.WaitReadable(kPatience, {&m_event}).status, IoResult::kDone);
}

TEST_F(SocketTest, AWaitOutlastsSignalsAndEndsWithItsEvent) {
  const auto previous = std::signal(SIGUSR1, [](int) {});
  std::jthread waiter(
      [&] { EXPECT_EQ(m_socket.WaitReadable(platform::kForever, {&m_event}).status, IoResult::kInterrupted); });
  for (int k = 0; k < 10; ++k) {
    pthread_kill(waiter.native_handle(), SIGUSR1);
    m_event.Wait(1ms);
  }
  m_event.Set();
  waiter.join();
  std::signal(SIGUSR1, previous);
}

TEST_F(SocketTest, WritingToAClosedPeerFailsWithoutASignal) {
  m_peer.HangUp();
  EXPECT_TRUE(Eventually([&] { return m_socket.Write("x").error == EPIPE; }));
}

TEST(AdaptersTest, BothSourcesNameTheSameAdapters) {
  const auto listed = platform::ListAdapters();
  const auto fromFiles = platform::ListAdaptersFromDeviceFiles();
  if (!listed || fromFiles.empty()) GTEST_SKIP() << "this system offers only one source";
  ASSERT_EQ(listed->size(), fromFiles.size());
  for (std::size_t k = 0; k < fromFiles.size(); ++k) {
    EXPECT_EQ((*listed)[k].address, fromFiles[k].address);
    EXPECT_EQ((*listed)[k].type, fromFiles[k].type);
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
