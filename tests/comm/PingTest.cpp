#include "comm/Ping.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "common/Timing.h"
#include "platform/Socket.h"
#include "support/EchoesDropped.h"
#include "support/Eventually.h"
#include "support/Loopback.h"

namespace QuendrixAPI::test {
namespace {

bool MayPing() { return platform::Socket(platform::Socket::kRawIcmp).CreationError() == 0; }

void DropThisThreadsCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  syscall(SYS_capset, &header, none);
}

TEST(PingTest, LoopbackAnswersUnlessAborted) {
  if (!MayPing()) GTEST_SKIP() << "needs the right to a raw socket";
  // Another program's ICMP traffic can fail a single ping.
  EXPECT_TRUE(Eventually([] { return PingHost("localhost") == 0; }));
  platform::Event abort;
  abort.Set();
  EXPECT_FALSE(IcmpPing(kLoopback, 3, &abort));
}

TEST(PingTest, AnUnansweredPingEndsAtItsLimit) {
  if (!MayPing()) GTEST_SKIP() << "needs the right to a raw socket";
  using namespace std::chrono_literals;
  g_timing.pingReply = 30s;
  const bool ran = RunWhereEchoesAreDropped([] {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PingHost(kLoopback, nullptr, platform::Deadline(100ms)), -1);
    // Well short of a single try's wait, whatever the machine's load.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  });
  g_timing = {};
  if (!ran) GTEST_SKIP() << "needs the right to a network of its own";
}

TEST(PingTest, CountsAsUnansweredWithoutTheRightToARawSocket) {
  const std::jthread unprivileged([] {
    DropThisThreadsCapabilities();
    ASSERT_FALSE(MayPing());
    EXPECT_EQ(PingHost(kLoopback), -1);
    EXPECT_EQ(PingHost("no..name"), -24);
  });
}

TEST(PingTest, OnlyThePingedHostsEchoIsAnAnswer) {
  const auto judge = [](char sender, char type, char identifier, std::size_t size = 32) {
    std::string packet(32, '\0');
    packet[0] = 0x46;  // a header of 24 bytes
    packet[15] = sender;
    packet[24] = type;
    packet[29] = identifier;
    return JudgeIcmpPacket(packet.substr(0, size), {0, 0, 0, 1});
  };
  EXPECT_EQ(judge(1, 0, 0), PingVerdict::kAnswered);
  EXPECT_EQ(judge(1, 8, 0), PingVerdict::kUndecided);
  EXPECT_EQ(judge(2, 0, 0), PingVerdict::kUndecided);
  EXPECT_EQ(judge(1, 0, 7), PingVerdict::kFailed);
  EXPECT_EQ(judge(2, 3, 0), PingVerdict::kFailed);
  EXPECT_EQ(judge(1, 0, 0, 31), PingVerdict::kFailed);
}

}  // namespace
}  // namespace QuendrixAPI::test
