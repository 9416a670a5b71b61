// One trading day across several sessions: a client that is started again, and one whose link is lost.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>

#include "common/Topics.h"
#include "push/HandedOnMemory.h"
#include "support/FileSizeLimit.h"
#include "support/NameSquatters.h"
#include "support/SessionFixture.h"
#include "support/ShortBackOffs.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::ElementsAreArray;

constexpr int kLots = 100;
constexpr int kLocalNo = TradingDay::kFirstLocalNo;

std::vector<int> Through(int first, int last) {
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

// The fills that a client has seen, numbered from 1.
std::vector<int> FillsOf(const Trader& client) {
  std::vector<int> fills;
  for (const Callback& callback : client.All("OnRtnTrade")) {
    fills.push_back(std::stoi(callback.As<TradeRecord>().tradeNo) - TradingDay::kFirstTradeNo + 1);
  }
  return fills;
}

struct Setting {
  bool pa5457;
  int resumeType;
  bool longestOwner = false;  // the longest broker and the longest user that can log in, which just fit the stores
  int resentBeforeAsked = 0;  // of the front's stream check
  bool nextObject = false;    // the next login is of a new trader object, after Release
};

// The day has one large order, which trades a lot at a time.
class TradingDayFixture : public SessionFixture, public ::testing::WithParamInterface<Setting> {
 protected:
  void SetUp() override {
    profile.pa5457 = GetParam().pa5457;
    profile.resentBeforeAsked = GetParam().resentBeforeAsked;
    if (GetParam().longestOwner) {
      profile.broker = "9000000001";
      profile.user = "800000000001";
    }
    day.emplace(front, profile);
    Begin(trader);
    const OrderInsertRecord order = Order("1", kLots, kFuture.price - 100);
    ASSERT_EQ(trader->ReqOrderInsert(&order, 1), 0);
    ASSERT_TRUE(Eventually(
        [this] { return trader.Count("OnRtnOrder") > 0 && !IsBlankString(LastOrderOf(trader).exchangeOrderNo); }));
  }

  void Begin(Trader& client) {
    client->SubscribePrivateTopic(GetParam().resumeType);
    client.Connect(front.Address());
    client.LogIn(profile);
    AwaitLoads(client);
  }

  // A request waits behind the loads of the login.
  void AwaitLoads(Trader& client) {
    const auto confirm = OfInvestor<SettlementInfoConfirmRecord>();
    const int nth = client.Count("OnRspSettlementInfoConfirm") + 1;
    ASSERT_EQ(client->ReqSettlementInfoConfirm(&confirm, 2), 0);
    client.WaitFor("OnRspSettlementInfoConfirm", nth);
  }

  void Fill(int count) {
    for (int lot = 0; lot < count; ++lot) day->Fill(kLocalNo, 1);
  }

  // Names the order by its first session's reference.
  OrderActionRecord CancelOf(const OrderRecord& placed) const {
    auto cancel = OfInvestor<OrderActionRecord>();
    SafeStrCopy(cancel.exchange, placed.exchange);
    SafeStrCopy(cancel.orderRef, placed.orderRef);
    cancel.frontNo = placed.frontNo;
    cancel.sessionNo = placed.sessionNo;
    return cancel;
  }

  // The order can still be cancelled by its first session's reference, and nothing of the day comes after that.
  void CancelTheRest(Trader& client) {
    const auto cancel = CancelOf(trader.WaitFor("OnRtnOrder").As<OrderRecord>());
    ASSERT_EQ(client->ReqOrderAction(&cancel, 3), 0);
    ASSERT_TRUE(Eventually([&] { return client.Count("OnRtnOrder") > 0 && LastOrderOf(client).orderStatus == '5'; }));

    const OrderRecord last = LastOrderOf(client);
    EXPECT_STREQ(last.orderRef, "1");
    EXPECT_EQ(last.volumeTraded, day->Order(kLocalNo).traded);
  }

  // Logs the client in, and makes a fill after its order load, while its fill load waits for its answer.
  void BeginWithAFillBetweenTheLoads(Trader& client) {
    const Gate fillLoadHeld;
    front.On(6013).Once().Hold(fillLoadHeld);
    const int fillLoads = front.Count(6013);
    client->SubscribePrivateTopic(GetParam().resumeType);
    client.Connect(front.Address());
    client.LogIn(profile);
    front.WaitFor(6013, fillLoads + 1);
    Fill(1);
    fillLoadHeld.Release();
    AwaitLoads(client);
  }

  void FillOnceMoreAndCancel(Trader& client) {
    Fill(1);
    const int newest = day->Order(kLocalNo).traded;
    ASSERT_TRUE(Eventually([&] { return client.Count("OnRtnTrade") > 0 && FillsOf(client).back() == newest; }));
    CancelTheRest(client);
  }

  static OrderRecord LastOrderOf(const Trader& client) { return client.All("OnRtnOrder").back().As<OrderRecord>(); }

  // Keeps the first client inside its first fill until the promise is kept or gone.
  std::promise<void> HoldFirstFill() {
    std::promise<void> letGo;
    trader.During("OnRtnTrade", [held = letGo.get_future().share()](const Callback&) { held.wait(); });
    return letGo;
  }

  std::optional<TradingDay> day;
};

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  return (info.param.pa5457 ? "V8Type" : "V6Type") + std::to_string(info.param.resumeType) +
         (info.param.longestOwner ? "LongestOwner" : "") +
         (info.param.resentBeforeAsked != 0 ? "Resent" + std::to_string(info.param.resentBeforeAsked) : "") +
         (info.param.nextObject ? "NextObject" : "");
}

class RestartTest : public TradingDayFixture {
 protected:
  // Fills 1 and 2 came in the first session, 3 and 4 between the two, and 5 in the second.
  static std::vector<int> FillsOfSecondSession() {
    const int firstFillOfType[] = {1, 3, 5};
    return Through(firstFillOfType[GetParam().resumeType], 5);
  }
};

INSTANTIATE_TEST_SUITE_P(Settings, RestartTest,
                         ::testing::Values(Setting{false, 0}, Setting{false, 1}, Setting{false, 2}, Setting{true, 0},
                                           Setting{true, 1}, Setting{true, 2}, Setting{false, 1, true},
                                           Setting{true, 1, true}, Setting{true, 0, false, 3},
                                           Setting{true, 1, false, 3}),
                         SettingName);

TEST_P(RestartTest, NewClientBeginsWhereItsResumeTypeSays) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  trader.Release();
  Fill(2);

  Trader second(flow.Path());
  Begin(second);
  FillOnceMoreAndCancel(second);
  EXPECT_THAT(FillsOf(second), ElementsAreArray(FillsOfSecondSession()));
}

TEST_P(RestartTest, LoginAfterALostLinkBeginsThereToo) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  Fill(2);

  LogIn();
  AwaitLoads(trader);
  FillOnceMoreAndCancel(trader);
  const std::vector<int> fills = FillsOf(trader);
  EXPECT_THAT(std::vector(fills.begin() + 2, fills.end()), ElementsAreArray(FillsOfSecondSession()));
}

// Its tests cut session after session, each soon after its login.
class EveryFillOnceTest : private ShortBackOffs, public TradingDayFixture {};
INSTANTIATE_TEST_SUITE_P(Settings, EveryFillOnceTest, ::testing::Values(Setting{false, 1}, Setting{true, 1}),
                         SettingName);

TEST_P(EveryFillOnceTest, LoginFromInsideTheDisconnectionWhileOldFillsAreQueued) {
  std::promise<void> loginSent;
  trader.During("OnFrontDisconnected", [&](const Callback&) {
    const UserLoginRecord login = Trader::LoginOf(profile);
    EXPECT_EQ(trader->ReqUserLogin(&login, 4), 0);
    loginSent.set_value();
  });
  auto letGo = HoldFirstFill();
  Fill(40);
  trader.WaitFor("OnRtnTrade");
  front.Cut();
  Fill(40);
  ASSERT_EQ(loginSent.get_future().wait_for(kPatience), std::future_status::ready);
  letGo.set_value();

  ASSERT_EQ(trader.WaitFor("OnRspUserLogin", 2).errorCode, 0);
  AwaitLoads(trader);
  FillOnceMoreAndCancel(trader);
  EXPECT_THAT(FillsOf(trader), ElementsAreArray(Through(1, 81)));
}

TEST_P(EveryFillOnceTest, LinksLostWhileTheOrderTrades) {
  for (int round = 1; round <= 5; ++round) {
    Fill(5);
    front.Cut();
    trader.WaitFor("OnFrontConnected", round + 1);
    const UserLoginRecord login = Trader::LoginOf(profile);
    ASSERT_EQ(trader->ReqUserLogin(&login, 4), 0);
    Fill(5);
    ASSERT_EQ(trader.WaitFor("OnRspUserLogin", round + 1).errorCode, 0);
    Fill(5);
  }
  AwaitLoads(trader);
  trader.WaitFor("OnRtnTrade", 75);
  FillOnceMoreAndCancel(trader);
  EXPECT_THAT(FillsOf(trader), ::testing::UnorderedElementsAreArray(Through(1, 76)));
}

TEST_P(EveryFillOnceTest, ReleaseInMidStreamLosesNoFillAndRepeatsNone) {
  auto letGo = HoldFirstFill();
  Fill(40);
  trader.WaitFor("OnRtnTrade");
  auto released = std::async(std::launch::async, [this] { trader.Release(); });
  EXPECT_TRUE(Eventually([this] { return front.OpenLinks().empty(); }));
  letGo.set_value();
  released.get();

  Trader second(flow.Path());
  Begin(second);
  FillOnceMoreAndCancel(second);
  EXPECT_THAT(FillsOf(trader), ElementsAreArray(Through(1, trader.Count("OnRtnTrade"))));
  EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(trader.Count("OnRtnTrade") + 1, 41)));
}

// Within the process the library knows what it has handed on, though a full disk kept the store from taking it, and
// the orders that it builds order updates from: fills 3 to 5 and order 2 are not stored, and the next login, of the
// same trader object after a lost link or of the next one, gets none of them again and a fill of order 2 with its
// order's update.
class FullDiskTest : public TradingDayFixture {
 protected:
  // Whether the client has had a state of order 2 that `holds`.
  static bool HadSecondOrder(const Trader& client, const std::function<bool(const OrderRecord&)>& holds) {
    return std::ranges::any_of(client.All("OnRtnOrder"), [&](const Callback& state) {
      const auto order = state.As<OrderRecord>();
      return std::string_view(order.orderRef) == "2" && holds(order);
    });
  }
};
INSTANTIATE_TEST_SUITE_P(Settings, FullDiskTest,
                         ::testing::Values(Setting{false, 1}, Setting{true, 1}, Setting{false, 1, false, 0, true},
                                           Setting{true, 1, false, 0, true}),
                         SettingName);

TEST_P(FullDiskTest, TheNextLoginInTheProcessResumesAfterWhatTheProcessHad) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  const std::string store =
      Concat({flow.Path(), profile.user, GetParam().pa5457 ? "/QXPrivate.con" : "/qdrix_privatelist.dat"});
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  {
    const FileSizeLimit fullDisk(std::filesystem::file_size(store));
    Fill(3);
    trader.WaitFor("OnRtnTrade", 5);
    const OrderInsertRecord second = Order("2", kLots, kFuture.price - 100);
    ASSERT_EQ(trader->ReqOrderInsert(&second, 4), 0);
    ASSERT_TRUE(Eventually([&] {
      return HadSecondOrder(trader, [](const OrderRecord& order) { return !IsBlankString(order.exchangeOrderNo); });
    }));
  }
  std::signal(SIGXFSZ, previousHandler);

  std::optional<Trader> nextObject;
  Trader& next = GetParam().nextObject ? nextObject.emplace(flow.Path()) : trader;
  if (GetParam().nextObject) {
    trader.Release();
    Begin(next);
  } else {
    front.Cut();
    trader.WaitFor("OnFrontConnected", 2);
    LogIn();
    AwaitLoads(trader);
  }
  day->Fill(kLocalNo + 1, 1);
  EXPECT_TRUE(Eventually(
      [&] { return HadSecondOrder(next, [](const OrderRecord& order) { return order.volumeTraded == 1; }); }));
  CancelTheRest(next);
  EXPECT_THAT(FillsOf(next), ElementsAreArray(Through(GetParam().nextObject ? 6 : 1, 6)));
}

// A flow path where no file can be made, as one without write access: a login that is to resume after its last record
// at the next start fails and says why, and one that resumes nothing of an earlier start trades as usual.
using UnkeptStreamTest = TradingDayFixture;
INSTANTIATE_TEST_SUITE_P(Settings, UnkeptStreamTest,
                         ::testing::Values(Setting{false, 1}, Setting{true, 1}, Setting{false, 2}, Setting{true, 2}),
                         SettingName);

TEST_P(UnkeptStreamTest, ALoginOfTypeOneFailsAndSaysWhyTheOthersGoOn) {
  std::ofstream(flow.Path() + "plain") << "a file where the flow path belongs";
  Trader client(flow.Path() + "plain/");
  client->SubscribePrivateTopic(GetParam().resumeType);
  client.Connect(front.Address());
  const Callback login = client.TryLogIn(Trader::LoginOf(profile));
  if (GetParam().resumeType == 1) {
    EXPECT_EQ(login.errorCode, 2);
    EXPECT_THAT(login.errorText, ::testing::StartsWith(Concat({"客户登录失败: The stream files in ", flow.Path(),
                                                               "plain/", profile.user, "/ cannot be used: "})));
    return;
  }
  ASSERT_EQ(login.errorCode, 0);
  AwaitLoads(client);
  Fill(1);
  ASSERT_TRUE(Eventually([&] { return client.Count("OnRtnTrade") > 0; }));
  EXPECT_THAT(FillsOf(client), ElementsAreArray({1}));
}

// The stored streams are one broker's trading day, in one piece; whatever is not resumed comes whole again.
class StoredStreamsTest : public TradingDayFixture {
 protected:
  std::string PathOf(std::string_view name) const { return Concat({flow.Path(), profile.user, "/", name}); }

  static std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  bool LoggedFreshStart(std::string_view reason) const {
    return Logged(Concat({"The stored streams of user ", profile.user, " start afresh: ", reason}));
  }
};

using DamagedStoreTest = StoredStreamsTest;
INSTANTIATE_TEST_SUITE_P(Settings, DamagedStoreTest, ::testing::Values(Setting{true, 1}), SettingName);

// Whatever is at the name, a FIFO or a link to a device among them, is neither read nor written through.
TEST_P(DamagedStoreTest, AFreshStartThatCannotOpenBothFilesLeavesThemAsTheyWere) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  trader.Release();
  const std::string records = PathOf("QXPrivate.con");
  const std::string position = BytesOf(PathOf("QXTradingDay.con"));
  std::filesystem::rename(records, records + ".aside");
  std::ofstream(flow.Path() + "theirs") << "theirs";
  for (const NameSquatter& squatter : NameSquatters(flow.Path() + "theirs")) {
    SCOPED_TRACE(squatter.kind);
    squatter.make(records);
    {
      Trader refused(flow.Path());
      refused->SubscribePrivateTopic(GetParam().resumeType);
      refused.Connect(front.Address());
      EXPECT_NE(refused.TryLogIn(Trader::LoginOf(profile)).errorCode, 0);
    }
    EXPECT_EQ(BytesOf(PathOf("QXTradingDay.con")), position);
    EXPECT_EQ(BytesOf(flow.Path() + "theirs"), "theirs");
    std::filesystem::remove(records);
  }
  EXPECT_TRUE(LoggedFreshStart("QXPrivate.con is not a regular file"));

  std::filesystem::rename(records + ".aside", records);
  Fill(2);
  Trader second(flow.Path());
  Begin(second);
  FillOnceMoreAndCancel(second);
  EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(3, 5)));
}

TEST_P(DamagedStoreTest, ALineThatDoesNotUnscrambleGivesTheWholeDayAgain) {
  Fill(1);
  trader.WaitFor("OnRtnTrade");
  trader.Release();
  std::string records = BytesOf(PathOf("QXPrivate.con"));
  ASSERT_EQ(records.front(), '$') << "the first line holds the order";
  records.front() = '%';
  std::ofstream(PathOf("QXPrivate.con"), std::ios::binary | std::ios::trunc) << records;
  Fill(2);
  // The next client is of another run of the program, as after the crash that damaged the line.
  ForgetHandedOn();

  Trader second(flow.Path());
  Begin(second);
  FillOnceMoreAndCancel(second);
  EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(1, 4)));
  EXPECT_TRUE(LoggedFreshStart("line 1 of QXPrivate.con is damaged"));
}

// A store that a kill or a full disk interrupted: at the next start of the program the login asks again for what was
// not stored, and no more.
class InterruptedStoreTest : public StoredStreamsTest {
 protected:
  // The order's record and a record for each fill so far.
  void AwaitStoredLines(int count) const {
    ASSERT_TRUE(Eventually([&] { return std::ranges::count(BytesOf(PathOf("QXPrivate.con")), '\n') == count; }));
  }

  // As a kill leaves it: the next client is of another run of the program.
  void ExpectSecondSessionFills(int first) {
    Fill(2);
    ForgetHandedOn();
    Trader second(flow.Path());
    Begin(second);
    FillOnceMoreAndCancel(second);
    EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(first, day->Order(kLocalNo).traded)));
  }
};
INSTANTIATE_TEST_SUITE_P(Settings, InterruptedStoreTest, ::testing::Values(Setting{true, 1}), SettingName);

// As a kill between the two writes of fill 2 leaves it: the position counts the fill, the lines do not.
TEST_P(InterruptedStoreTest, APositionOneAheadOfTheLinesGivesThatRecordAloneAgain) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  trader.Release();
  const std::string records = BytesOf(PathOf("QXPrivate.con"));
  std::filesystem::resize_file(PathOf("QXPrivate.con"), records.rfind('\n', records.size() - 2) + 1);

  ExpectSecondSessionFills(2);
  EXPECT_TRUE(Logged("The stored position 3 is one ahead of the line count 2 of QXPrivate.con"));
}

// As a power loss leaves a write of fill 2 that was broken off between its pages.
TEST_P(InterruptedStoreTest, ATornLastLineCostsThatRecordAlone) {
  Fill(2);
  AwaitStoredLines(3);
  trader.Release();
  const std::string records = BytesOf(PathOf("QXPrivate.con"));
  const std::size_t lastLine = records.rfind('\n', records.size() - 2) + 1;
  std::filesystem::resize_file(PathOf("QXPrivate.con"), lastLine + (records.size() - lastLine) / 2);

  ExpectSecondSessionFills(2);
  EXPECT_TRUE(Logged("The torn line 3 of QXPrivate.con is left out"));
}

TEST_P(InterruptedStoreTest, AFullDiskGivesOnlyTheRecordsThatItKeptFromTheStoreAgain) {
  Fill(2);
  AwaitStoredLines(3);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  {
    const FileSizeLimit fullDisk(std::filesystem::file_size(PathOf("QXPrivate.con")));
    Fill(3);
    trader.WaitFor("OnRtnTrade", 5);
  }
  std::signal(SIGXFSZ, previousHandler);
  Fill(1);
  trader.WaitFor("OnRtnTrade", 6);
  trader.Release();

  ExpectSecondSessionFills(3);
}

// The first day's owner has stored eight fills. Then a client in the same flow path logs in as `other`, at a front of
// its own on the same trading day and with the same order numbers, and gets the five fills of that day alone.
class AnotherOwnersDayTest : public StoredStreamsTest {
 protected:
  void ExpectOnlyTheDayOf(const BrokerProfile& other) {
    Fill(8);
    trader.WaitFor("OnRtnTrade", 8);
    trader.Release();

    StandInFront otherFront;
    TradingDay otherDay(otherFront, other);
    constexpr double kOtherPrice = kFuture.price - 200;
    const int localNo = otherDay.AddUnannouncedOrder({.volume = kLots, .price = kOtherPrice});
    for (int lot = 0; lot < 4; ++lot) otherDay.Fill(localNo, 1);

    Trader client(flow.Path());
    client->SubscribePrivateTopic(GetParam().resumeType);
    client.Connect(otherFront.Address());
    client.LogIn(other);
    // Under V6 a live fill can overtake the load.
    ASSERT_TRUE(Eventually([&] { return client.Count("OnRtnTrade") >= 4; }));
    otherDay.Fill(localNo, 1);
    ASSERT_TRUE(Eventually([&] { return client.Count("OnRtnTrade") >= 5; }));
    std::vector<std::string> fills;
    for (const Callback& callback : client.All("OnRtnTrade")) {
      const auto fill = callback.As<TradeRecord>();
      fills.push_back(
          Concat({fill.investor, " ", std::to_string(fill.price), " ", std::to_string(std::stoi(fill.tradeNo))}));
    }
    std::vector<std::string> otherFills;
    for (const BrokerTrade& trade : otherDay.Trades()) {
      otherFills.push_back(Concat({other.user, " ", std::to_string(kOtherPrice), " ", std::to_string(trade.tradeNo)}));
    }
    EXPECT_THAT(fills, ElementsAreArray(otherFills));
  }

  std::string_view Store() const { return GetParam().pa5457 ? "QXTradingDay.con" : "qdrix_privatelist.dat"; }
};
INSTANTIATE_TEST_SUITE_P(Settings, AnotherOwnersDayTest,
                         ::testing::Values(Setting{false, 1}, Setting{true, 0}, Setting{true, 1}), SettingName);

TEST_P(AnotherOwnersDayTest, TheSameUserAtAnotherBrokerGetsThatBrokersDayWholeAndNoneOfTheFirst) {
  BrokerProfile other = profile;
  other.broker = "7777";
  ExpectOnlyTheDayOf(other);
  EXPECT_TRUE(LoggedFreshStart(Concat({Store(), " is of broker ", profile.broker})));
}

// As when the other user's directory of stored streams is a link to the first user's.
TEST_P(AnotherOwnersDayTest, AnotherUserGetsThatUsersDayWholeAndNoneOfTheFirst) {
  BrokerProfile other = profile;
  other.user = "800002";
  std::filesystem::create_directory_symlink(flow.Path() + profile.user, flow.Path() + other.user);
  ExpectOnlyTheDayOf(other);
  EXPECT_TRUE(Logged(
      Concat({"The stored streams of user ", other.user, " start afresh: ", Store(), " is of user ", profile.user})));
}

// Under V6 the login's loads feed in the day so far, beside what the front pushes live.
using LoadedDayTest = TradingDayFixture;
INSTANTIATE_TEST_SUITE_P(Settings, LoadedDayTest, ::testing::Values(Setting{false, 1}), SettingName);

// The front cancels the order, but the link is lost before its answer, so the client has not had the cancel. The next
// login's order load feeds in the order as inserted and as cancelled.
TEST_P(LoadedDayTest, ACancelWhoseAnswerIsLostSetsNoOrderBackAtTheNextLogin) {
  const Gate cancelHeld;
  front.On(6022).Once().Hold(cancelHeld);
  const auto cancel = CancelOf(trader.WaitFor("OnRtnOrder").As<OrderRecord>());
  ASSERT_EQ(trader->ReqOrderAction(&cancel, 3), 0);
  front.WaitFor(6022);
  const int statesHad = trader.Count("OnRtnOrder");
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  cancelHeld.Release();
  ASSERT_TRUE(Eventually([&] { return day->Order(kLocalNo).status == 'd'; }));

  LogIn();
  AwaitLoads(trader);
  ASSERT_TRUE(Eventually([&] { return LastOrderOf(trader).orderStatus == '5'; }));
  std::vector<std::string> statesSince;
  for (const Callback& state : trader.All("OnRtnOrder")) statesSince.emplace_back(state.As<OrderRecord>().statusText);
  statesSince.erase(statesSince.begin(), statesSince.begin() + statesHad);
  EXPECT_THAT(statesSince, ElementsAreArray({"已经撤销"}));
}

// Fills 1 and 2 came in the first session, 3 and 4 between the two; fill 5 is made while the second session's trade
// load waits for its answer.
TEST_P(LoadedDayTest, ALiveFillDuringTheLoadsComesAfterTheLoadedFills) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  trader.Release();
  Fill(2);

  Trader second(flow.Path());
  BeginWithAFillBetweenTheLoads(second);
  ASSERT_TRUE(Eventually([&] { return second.Count("OnRtnTrade") >= 3; }));
  FillOnceMoreAndCancel(second);
  EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(3, 6)));
}

// Under V6 the loads of a login and the front's pushes both tell the day: the end of the order as an order record
// and as the front's change, and a fill both as a row and as a push.
class LoadsAndPushesTest : public TradingDayFixture {
 protected:
  // Returns when the client has had every record that the front pushed before.
  void AwaitPushes(Trader& client) {
    const int nth = client.Count("OnRtnQuote") + 1;
    front.Push(Row::Topic(15014).AsPush());
    client.WaitFor("OnRtnQuote", nth);
  }

  // The states of the order that the client has had since its `from`-th, which end it as cancelled.
  static int EndsOf(const Trader& client, int from = 0) {
    const std::vector<Callback> states = client.All("OnRtnOrder");
    return static_cast<int>(std::count_if(states.begin() + from, states.end(), [](const Callback& state) {
      return state.As<OrderRecord>().orderStatus == '5';
    }));
  }

  int EndsOfTheDayAgain() const { return GetParam().resumeType == kResumeFromStart ? 1 : 0; }
};
INSTANTIATE_TEST_SUITE_P(Settings, LoadsAndPushesTest,
                         ::testing::Values(Setting{false, 0}, Setting{false, 1}, Setting{false, 2}), SettingName);

// The front's change ends the order, of which two lots have traded, and the next client's order load gives its row.
TEST_P(LoadsAndPushesTest, APartTradedOrderThatIsCancelledEndsOnceAtTheNextLogin) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  CancelTheRest(trader);
  EXPECT_STREQ(LastOrderOf(trader).statusText, "部成部撤");
  trader.Release();

  Trader second(flow.Path());
  Begin(second);
  AwaitPushes(second);
  EXPECT_EQ(EndsOf(second), EndsOfTheDayAgain());
}

// The front cancels the rest while the order load of the next login waits for its answer, so the load's row and the
// front's change, which waits behind the loads, both tell the end.
TEST_P(LoadsAndPushesTest, APartTradedOrderCancelledDuringTheOrderLoadEndsOnce) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  const Gate orderLoadHeld;
  front.On(6145).Once().Hold(orderLoadHeld);
  const int orderLoads = front.Count(6145);
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  const int statesHad = trader.Count("OnRtnOrder");
  LogIn();
  front.WaitFor(6145, orderLoads + 1);
  day->Cancel(kLocalNo);
  orderLoadHeld.Release();

  AwaitLoads(trader);
  AwaitPushes(trader);
  EXPECT_EQ(EndsOf(trader, statesHad), 1);
  EXPECT_STREQ(LastOrderOf(trader).statusText, "部成部撤");
}

using FillLoadTest = LoadsAndPushesTest;
INSTANTIATE_TEST_SUITE_P(Settings, FillLoadTest, ::testing::Values(Setting{false, 0}, Setting{false, 1}), SettingName);

// Fills 1 and 2 came in the first session and 3 between the two; fill 4 is made after the second session's order load
// and before its fill load, which thus has a fill that the order's row does not count.
TEST_P(FillLoadTest, AFillBetweenTheOrderLoadAndTheFillLoadComesAfterTheOrderStateThatCountsIt) {
  Fill(2);
  trader.WaitFor("OnRtnTrade", 2);
  trader.Release();
  Fill(1);

  Trader second(flow.Path());
  BeginWithAFillBetweenTheLoads(second);
  AwaitPushes(second);

  EXPECT_THAT(FillsOf(second), ElementsAreArray(Through(GetParam().resumeType == kResumeFromStart ? 1 : 3, 4)));
  // Each fill is one lot, so fill n is counted by a state with n lots traded.
  int counted = 0;
  for (const Callback& callback : second.All()) {
    if (callback.name == "OnRtnOrder") counted = std::max(counted, callback.As<OrderRecord>().volumeTraded);
    if (callback.name != "OnRtnTrade") continue;
    const int fill = std::stoi(callback.As<TradeRecord>().tradeNo) - TradingDay::kFirstTradeNo + 1;
    EXPECT_LE(fill, counted) << "fill " << fill << " came before a state of its order that counts it";
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
