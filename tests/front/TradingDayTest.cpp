#include "support/TradingDay.h"

#include <gtest/gtest.h>

#include "front/BareClient.h"

namespace QuendrixAPI::test {
namespace {

// What the broker's records become in a client is for the library's own tests. These check its bookkeeping.
class TradingDayTest : public testing::Test {
 protected:
  std::string Text(int function, const std::string& ownFields = "") const {
    return "R|||" + std::to_string(function) + "|||" + profile.user + "|" + profile.password + "|" + ownFields;
  }

  void LogIn(int lastReceived) {
    client.emplace(front.Port());
    client->Ask(Text(6011));
    client->Ask(Text(5457, "0|3|2," + std::to_string(lastReceived) + "|"));
  }

  // Passes over pushed records.
  CSList Ask(int function, const std::string& ownFields = "") {
    client->Send(Text(function, ownFields));
    CSList record;
    while (record.Text(0) != "A") record.Split(client->Receive());
    return record;
  }

  CSList FirstRow(int function) {
    Ask(function);
    return Ask(kNextRow);
  }

  // Exchange, instrument, direction, offset, hedge, volume, price.
  CSList Insert(const std::string& order) { return Ask(6021, order); }
  CSList Cancel(int localNo) { return Ask(6022, "|||||||" + std::to_string(localNo)); }

  const BrokerProfile profile{.pa5457 = true, .funds = 20000};
  StandInFront front;
  TradingDay day{front, profile};
  std::optional<BareClient> client;
};

TEST_F(TradingDayTest, KeepsPositionsAndFundsAndRefusesWhatTheyDoNotCover) {
  LogIn(0);
  const int resting = Insert("S|qa2703|0|0|0|5|3490").Int(4);
  EXPECT_EQ(Insert("S|qa2703|0|0|0|1|3490").Int(4), TradingDay::kNotEnoughFunds);
  day.Fill(resting, 3);
  EXPECT_EQ(Cancel(resting).Text(3), "Y");
  EXPECT_EQ(Cancel(resting).Int(4), TradingDay::kOrderFinished);
  EXPECT_EQ(Insert("S|qa2703|1|1|0|4|3400").Int(4), TradingDay::kNotEnoughPosition);
  EXPECT_EQ(Insert("S|qa2703|1|1|0|1|3400").Text(3), "Y");

  EXPECT_EQ(FirstRow(6145).Code(8), 'b');
  const CSList position = FirstRow(6014);
  EXPECT_EQ(position.Int(7), 2);
  EXPECT_EQ(position.Double(23), 3490);
  // One lot closed 10 higher, four lots' fees, two lots' margin.
  EXPECT_EQ(FirstRow(6114).Double(8), 20000 + 100 - 8 - 7000);
}

TEST_F(TradingDayTest, ReplaysThePrivateStreamFromWhereAClientLeftIt) {
  LogIn(0);
  const int localNo = Insert("S|qa2703|0|0|0|3|3490").Int(4);
  client.reset();
  day.Fill(localNo, 1);

  LogIn(1);
  day.Fill(localNo);
  for (const char* head : {"B|2|1,0/3|", "B|1|1,2|15005|", "B|1|1,3|15005|"}) {
    const std::string record = client->Receive();
    EXPECT_TRUE(record.starts_with(head)) << record;
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
