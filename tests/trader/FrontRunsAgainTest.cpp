// A client that trades again in its flow path after the stand-in front was started again on the same trading day.
#include <algorithm>
#include <optional>
#include <regex>

#include "support/SessionFixture.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

struct Setting {
  bool pa5457;
  int resumeType;
};

class FrontRunsAgainTest : public SessionFixture, public ::testing::WithParamInterface<Setting> {
 protected:
  // One run of the front, with one client in the flow path that buys at the market once for each reference. Returns
  // when the last order's fill has come: the records before it have all been handled.
  void Run(bool numbersOnFromEarlierRuns, std::initializer_list<const char*> references) {
    BrokerProfile runProfile = profile;
    runProfile.pa5457 = GetParam().pa5457;
    runProfile.numbersOnFromEarlierRuns = numbersOnFromEarlierRuns;
    StandInFront runFront;
    const TradingDay day(runFront, runProfile);

    client.emplace(flow.Path());
    (*client)->SubscribePrivateTopic(GetParam().resumeType);
    client->Connect(runFront.Address());
    client->LogIn(runProfile);
    int requestId = 1;
    for (const char* reference : references) {
      const OrderInsertRecord order = Order(reference, 1, kFuture.price);
      ASSERT_EQ((*client)->ReqOrderInsert(&order, requestId++), 0);
    }
    ASSERT_TRUE(Eventually([&] {
      const std::vector<Callback> fills = client->All("OnRtnTrade");
      return !fills.empty() && std::string(fills.back().As<TradeRecord>().orderRef) == *std::rbegin(references);
    }));
    client->Release();
  }

  // The references of the orders whose fill the client saw in the last run.
  std::vector<std::string> FilledReferences() const {
    std::vector<std::string> references;
    for (const Callback& fill : client->All("OnRtnTrade")) references.push_back(fill.As<TradeRecord>().orderRef);
    return references;
  }

  std::optional<Trader> client;
};

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  return (info.param.pa5457 ? "V8Type" : "V6Type") + std::to_string(info.param.resumeType);
}

// The examples resume at the login; under PA5457 only a client that resumes after its last record holds back what
// it has had.
INSTANTIATE_TEST_SUITE_P(Settings, FrontRunsAgainTest, ::testing::Values(Setting{false, 2}, Setting{true, 1}),
                         SettingName);

TEST_P(FrontRunsAgainTest, SecondRunDeliversItsOrderAndItsFill) {
  ASSERT_NO_FATAL_FAILURE(Run(true, {"1"}));
  ASSERT_NO_FATAL_FAILURE(Run(true, {"2"}));
  EXPECT_THAT(FilledReferences(), ::testing::ElementsAre("2"));
  EXPECT_EQ(client->All("OnRtnOrder").back().As<OrderRecord>().orderStatus, '0');
  // Nor is what the day's store gives again at the login taken for a repeat from the front.
  EXPECT_THAT(ReadLogLines(flow.Path()), Not(Contains(HasSubstr("Dropped a pushed record"))));
}

// A run that numbers from the start repeats the last one's numbers, so its first order looks like one that the client
// has had. The order after it is new to the client, and shows that the records before it have been handled.
TEST_P(FrontRunsAgainTest, LogNamesTheRecordsThatTheStoredStreamsDrop) {
  ASSERT_NO_FATAL_FAILURE(Run(false, {"1"}));
  ASSERT_NO_FATAL_FAILURE(Run(false, {"2", "3"}));
  EXPECT_THAT(FilledReferences(), ::testing::ElementsAre("3"));

  const std::string firstNumber =
      GetParam().pa5457 ? "number 1" : "topic 16002, number " + std::to_string(TradingDay::kFirstLocalNo);
  const std::vector<std::string> log = ReadLogLines(flow.Path());
  EXPECT_THAT(log, Contains(HasSubstr("Dropped a pushed record that the client has had already: " + firstNumber)));
  const std::regex summary("The login dropped ([0-9]+) pushed records that the client had had already, the first " +
                           firstNumber);
  std::smatch count;
  ASSERT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    return std::regex_search(line, count, summary);
  })) << "no summary of the login";
  EXPECT_EQ(std::stoi(count[1]), 2) << "the front's record of the order and its fill, and none that the library built";
}

}  // namespace
}  // namespace QuendrixAPI::test
