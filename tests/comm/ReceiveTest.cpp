#include <functional>
#include <random>

#include "CommFixture.h"
#include "comm/Heartbeat.h"

namespace QuendrixAPI::test {
namespace {

using Receiving = CommFixture;

TEST(Heartbeat, SendsEverySixTicksAndGivesUpAtTheFourthMiss) {
  Heartbeat heartbeat;
  std::string actions;
  for (int tick = 1; tick <= 22; ++tick) actions += ".sX"[heartbeat.OnQuietTick({5, 3, 3})];
  EXPECT_EQ(actions, ".....s.....s.....s...X");
}

TEST_F(Receiving, PacketsAreReassembledHoweverTheyAreCut) {
  m_front.SplitWrites(7);
  ASSERT_EQ(Open(), kSuccess);
  m_front.PushInOnePacket({"B|||15002| a |", "B|||15005|b|"});
  EXPECT_THAT(TakePushes(2), ElementsAre("B|||16002|a|", "B|||16005|b|"));
  m_front.SplitWrites(0);

  // Of the largest size, and random so that they do not shrink.
  std::mt19937 random(1);
  std::string filling(8182 - 10, ' ');
  for (char& c : filling) c = static_cast<char>('0' + random() % 75);
  m_front.MergeWrites([&] {
    for (int i = 0; i < 20; ++i) m_front.Push("B|||15005|" + filling);
  });
  EXPECT_EQ(TakePushes(20), std::vector(20, "B|||16005|" + filling));
}

TEST_F(Receiving, ABurstThatNobodyCollectsIsKeptWholeAndInOrder) {
  ASSERT_EQ(Open(), kSuccess);
  std::vector<std::string> expected;
  m_front.MergeWrites([&] {
    for (int i = 0; i < 3000; ++i) {
      m_front.Push("B|||15005|" + std::to_string(i));
      expected.push_back("B|||16005|" + std::to_string(i));
    }
  });
  ASSERT_EQ(Send(kOrder), kSuccess);
  QXI_Close_B2C(kLink);
  EXPECT_EQ(QXI_PostPushData_B2C(kLink, expected.emplace_back("B| |local|16002|")), kSuccess);
  EXPECT_EQ(TakePushes(9999, 0ms), expected);
}

TEST_F(Receiving, AnythingUnexpectedLosesTheLink) {
  CPacketHeader huge = MakePacketHeader(kPacketDataAnswer, kProtocolPlainLzo, 1);
  huge.plainLength = 8192;
  huge.storedLength = 16384;
  const HeaderBytes hugeBytes = WritePacketHeader(huge);
  const auto corrupt = [&](std::size_t offset) {
    m_front.CorruptNextPacket(offset);
    m_front.Push("B|||15005|");
  };
  const std::function<void()> faults[] = {
      [&] { corrupt(11); },
      [&] { corrupt(20); },
      [&] { m_front.Push("X|neither answer nor push"); },
      [&] { m_front.Push(""); },
      [&] { m_front.SendPacket(kPacketData, 1, "B|||15005|"); },
      [&] {
        m_front.SendBytes({hugeBytes.data(), hugeBytes.size()});
      },
  };
  for (const auto& fault : faults) {
    ASSERT_EQ(Open(), kSuccess);
    TakeChanges();
    fault();
    EXPECT_TRUE(Reported({5, 6})) << &fault - faults;
  }
  EXPECT_TRUE(TakePushes(1, 0ms).empty());
  EXPECT_TRUE(Logged("[300]收到了一个超长的数据包"));
}

TEST_F(Receiving, TheCloseRecordAndTheFlagRuleOutAReconnect) {
  RestartWithQuickReconnect();
  ASSERT_EQ(Open(), kSuccess);
  m_front.Push("B|||15007|bye|");
  EXPECT_TRUE(Reported({5, 2}));
  EXPECT_THAT(TakePushes(1, 0ms), ElementsAre("B|||16007|bye|"));
  EXPECT_THAT(TakeChanges(), ElementsAre(Change{2, 5}, Change{5, 2}));

  ASSERT_EQ(Open(kLoginText, kFlagNoReconnect), kSuccess);
  m_front.Cut();
  EXPECT_TRUE(Reported({5, 2}));
  EXPECT_THAT(TakeChanges(), ElementsAre(Change{2, 5}, Change{5, 2}));
}

TEST_F(Receiving, HeartbeatsAreAnsweredAndUnansweredOnesLoseTheLink) {
  ASSERT_EQ(Open(), kSuccess);
  m_front.SendHeartbeat(77);
  EXPECT_EQ(m_front.WaitFor(kHeartbeatAnswer).header.sequence, 77u);

  QXI_StopConnect_B2C(kLink);
  g_timing.connectionTick = 2ms;
  Restart();
  m_front.On(kHeartbeat).Silence();
  ASSERT_EQ(Open(kLoginText + "|||2|"s, kFlagNoReconnect), kSuccess);
  EXPECT_TRUE(Reported({5, 2}));
  EXPECT_EQ(m_front.WaitFor(kHeartbeat, 3).header.sequence, 3u);
  EXPECT_EQ(m_front.Count(kHeartbeat), 3);
}

TEST_F(Receiving, AnsweredHeartbeatsKeepTheLink) {
  g_timing.connectionTick = 1ms;
  CCommInitRecord record;
  record.heartbeat = {3, 1, 200};
  Restart(record);
  ASSERT_EQ(Open(), kSuccess);
  m_front.WaitFor(kHeartbeat, 210);
  EXPECT_THAT(TakeChanges(), ElementsAre(Change{2, 5}));
}

TEST_F(Receiving, ALostLinkLogsInAgainUntilItIsAccepted) {
  RestartWithQuickReconnect();
  m_front.On(kLogin).Answer(Row("Y").Set(39, "token"));
  for (const auto& [proof, proofAgain, field22] : {std::tuple{"2", "9", "token"}, {"1", "1", "old"}}) {
    ASSERT_EQ(Open(kLoginText + "|||3|||"s + proof + "||||||||old|"), kSuccess);
    m_front.On(kLogin).Once().Refuse(1, "not yet");
    TakeChanges();
    m_front.Cut();
    EXPECT_TRUE(Reported({6, 5}));
    EXPECT_THAT(TakeChanges(), ElementsAre(Change{5, 6}, Change{6, 6}, Change{6, 6}, Change{6, 5}));
    EXPECT_EQ(m_front.Requests(kLogin).back().Field(14), proofAgain);
    EXPECT_EQ(m_front.Requests(kLogin).back().Field(22), field22);
    EXPECT_EQ(Send(kOrder), kSuccess);
    CatchUp();
  }
}

TEST_F(Receiving, AReconnectMovesOnToTheNextServer) {
  RestartWithQuickReconnect();
  const StandInFront spare;
  CServerRecord servers;
  servers.slots = {{{"127.0.0.1", m_front.Port()}, {}, {"127.0.0.1", spare.Port()}}};
  std::string answer;
  ASSERT_EQ(QXI_Open(kLink, servers, kProtocolSequenceXor, kLoginText, answer, nullptr, kUseDefaultTimeout), kSuccess);
  m_front.Cut();
  EXPECT_TRUE(Reported({6, 5}));
  EXPECT_EQ(spare.Count(kLogin), 1);
}

}  // namespace
}  // namespace QuendrixAPI::test
