#include "support/StandInFront.h"

#include <gtest/gtest.h>

#include <list>

#include "front/BareClient.h"

namespace QuendrixAPI::test {
namespace {

constexpr char kTradeLogin[] = "R|||6011||station|user|password|";
constexpr char kQueryLogin[] = "R|||6011||station|user|password|||||||||||||||||||3|";

TEST(StandInFront, PagesRowsForEachLinkUnderEveryFramedProtocol) {
  StandInFront front;
  front.On(6145).Rows({"a|b", Row().Set(4, {1.5, 'c'})});
  std::list<BareClient> clients;
  for (const int protocol : {1000, 1001, 1002, 1256, 1257, 1258}) {
    EXPECT_EQ(clients.emplace_back(front.Port(), protocol).Ask("R|mac|7|6145|"), "A|mac|7|Y|2|");
    EXPECT_EQ(front.Requests().back().protocol, protocol);
  }
  for (BareClient& client : clients) EXPECT_EQ(client.Ask("R|mac|7|0|"), "A|mac|7|a|b");
  for (BareClient& client : clients) EXPECT_EQ(client.Ask("R|mac| |0|"), "A|mac|||1.5|c");
}

TEST(StandInFront, TriesLimitedRulesInTurnAndThenTheNewest) {
  StandInFront front;
  BareClient client(front.Port());
  front.On(1).Answer("old");
  front.On(1).Once().Answer("first");
  front.On(1).After(1).Once().Refuse(31, "no");
  front.On(1).Answer("new");
  front.On(1).WhenField(4, "x").Answer("special");
  for (const char* expected : {"A|||first", "A|||new", "A|||N|31|no|", "A|||new"}) {
    EXPECT_EQ(client.Ask("R|||1|"), expected);
  }
  EXPECT_EQ(client.Ask("R|||1|x|"), "A|||special");
}

TEST(StandInFront, ServesOtherRequestsWhileOneIsHeld) {
  StandInFront front;
  BareClient client(front.Port());
  const Gate gate;
  front.On(1).Answer("Y");
  front.On(1).Once().Hold(gate).Delay(std::chrono::milliseconds(1));
  client.Send("R||held|1|");
  EXPECT_EQ(front.WaitFor(1).Field(2), "held");
  EXPECT_EQ(client.Ask("R||free|1|"), "A||free|Y");
  gate.Release();
  EXPECT_EQ(client.Receive(), "A||held|Y");
}

TEST(StandInFront, PushesToTheTradeLinksOf512Clients) {
  StandInFront front;
  std::list<BareClient> clients;
  for (int i = 0; i < 512; ++i) clients.emplace_back(front.Port()).Ask(i < 500 ? kTradeLogin : kQueryLogin);
  EXPECT_EQ(front.Push("B|||15002|"), 500);
  EXPECT_EQ(clients.front().Receive(), "B|||15002|");

  front.Cut(kTradeLinks);
  EXPECT_THROW(clients.front().Receive(), std::runtime_error);
  EXPECT_EQ(front.OpenLinks().size(), 12U);
  clients.clear();
  EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
}

TEST(StandInFront, KeepsWhatASlowClientHasNotReadYet) {
  constexpr int kRecords = 2000;
  StandInFront front;
  BareClient client(front.Port(), kProtocolPlain);
  client.Ask(kTradeLogin);
  const std::string filler(8000, 'x');
  for (int i = 0; i < kRecords; ++i) front.Push(std::to_string(i) + filler);
  for (int i = 0; i < kRecords; ++i) ASSERT_EQ(client.Receive(), std::to_string(i) + filler);
}

TEST(StandInFront, MisbehavesOnTheWireWhenAsked) {
  StandInFront front;
  front.StopListening();
  EXPECT_EQ(ConnectToLoopback(front.Port()), -1);
  front.ResumeListening();
  BareClient client(front.Port());

  front.SplitWrites(7);
  front.StopReading();
  client.Send(kTradeLogin);
  front.ResumeReading();
  EXPECT_EQ(client.Receive(), "A|||Y|");

  front.On(1).Corrupt(kPacketHeaderSize).Answer("Y");
  EXPECT_THROW(client.Ask("R|||1|"), std::bad_optional_access);
}

}  // namespace
}  // namespace QuendrixAPI::test
