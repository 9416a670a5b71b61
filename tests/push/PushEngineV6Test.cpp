#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>

#include "log/Log.h"
#include "push/PushFixture.h"
#include "support/FileSizeLimit.h"
#include "support/LogFiles.h"
#include "support/NameSquatters.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kDayFile = "qdrix_privatelist.dat";
const std::string kForeignEntry = "not a key" + std::string(31, '\0');  // no record makes it

class PushEngineV6 : public PushFixture {
 protected:
  PushEngineV6() : PushFixture(false) {}

  void LoginOnANewDay(int resumeType) {
    std::filesystem::remove(PathOf(kDayFile));
    Login(resumeType);
  }

  // Gives the day file once the client has had an order.
  std::string StoreAnOrder() {
    Login(1);
    Push(kServer, Order('a', 0, 258));
    Take();
    return Read(kDayFile);
  }

  // As the loads feed an order of which two lots have traded.
  void Load(int sequence = 2) {
    Push(kSnapshot, Order('n', 0, 0));
    Push(kSnapshot, Order('p', 2, sequence));
    Push(kSnapshot, SnapshotTrade(1, 2));
    Push(kSnapshot, Order('n', 0, 0));
  }
};

struct Step {
  const char* head;
  Row record;
};

struct Story {
  const char* name;
  std::vector<Step> steps;
  Texts expected;
};

Row Leg(Row trade, const char* instrument) { return trade.Set(13, instrument).Set(38, 1); }

TEST_F(PushEngineV6, MovesAnOrderOnlyForward) {
  const Story stories[] = {
      {"insert, two fills, and each record again",
       {{kLibrary, Order('n', 0, 0)},
        {kServer, Order('a', 0, 1)},
        {kServer, Order('a', 0, 1)},
        {kServer, Trade(1, 2, 2, 2)},
        {kServer, Trade(1, 2, 2, 2)},
        {kServer, Trade(2, 3, 5, 3)}},
       {"n 0/5", "a 0/5", "p 2/3", "trade 1", "c 5/0", "trade 2"}},
      {"a trade that is not newer than its order",
       {{kServer, Order('p', 2, 2)}, {kServer, Trade(1, 2, 2, 2)}},
       {"p 2/3", "trade 1"}},
      {"a bulk cancel's record",
       {{kServer, Order('a', 0, 1)}, {"R||", Change('f', 0, 0)}, {kServer, Change('d', 0, 2)}},
       {"a 0/5", "change f 0/5", "change d 0/5"}},
      {"the insert's answer after the exchange's refusal",
       {{kServer, Change('q', 0, 1)}, {kLibrary, Order('n', 0, 0)}},
       {"change q 0/5"}},
      {"the cancel's answer after the last fill",
       {{kServer, Order('a', 0, 1)}, {kServer, Trade(1, 5, 5, 2)}, {kLibrary, Change('f', 0, 0)}},
       {"a 0/5", "c 5/0", "trade 1"}},
      {"the cancel's answer after a fill that it does not count",
       {{kServer, Order('a', 0, 1)}, {kServer, Trade(1, 2, 2, 2)}, {kLibrary, Change('f', 0, 0)}},
       {"a 0/5", "p 2/3", "trade 1", "change f 2/3"}},
      {"a refused cancel, which neither ends an order nor is held back by its end",
       {{kServer, Order('a', 0, 1)},
        {kServer, Change('e', 0, 2).Set(40, 26)},
        {kServer, Trade(1, 5, 5, 3)},
        {kServer, Change('a', 0, 3).Set(40, 26)}},
       {"a 0/5", "refused", "c 5/0", "trade 1", "refused"}},
      {"a fill that the cancel overtook",
       {{kServer, Order('a', 0, 1)}, {kServer, Change('b', 2, 3)}, {kServer, Trade(1, 2, 2, 2)}},
       {"a 0/5", "change b 2/3", "trade 1"}},
      {"a combination, whose legs share their numbers",
       {{kLibrary, CombOrder('n', 0, 0)},
        {kServer, Leg(Trade(1, 2, 2, 1), "cu1")},
        {kServer, Leg(Trade(1, 2, 2, 1), "cu2")},
        {kServer, CombOrder('b', 2, 2, 16009)},
        {kLibrary, CombOrder('f', 2, 3, 16009)}},
       {"n 0/5", "p 2/3", "trade 1", "trade 1", "change b 2/3"}},
      {"a fill between the order load and the trade load",
       {{kSnapshot, Order('p', 1, 2)},
        {kSnapshot, SnapshotTrade(1, 1)},
        {kSnapshot, SnapshotTrade(2, 4)},
        {kServer, Trade(2, 4, 5, 3)}},
       {"p 1/4", "trade 1", "c 5/0", "trade 2"}},
      {"an end that comes as an order record and as a change",
       {{kSnapshot, Order('b', 2, 4)},
        {kServer, Change('b', 2, 4)},
        {kLibrary, Order('d', 0, 2).Set(8, 8)},
        {kServer, Change('d', 0, 2).Set(8, 8)}},
       {"b 2/3", "d 0/5"}},
      {"a loaded combination, whose legs are not added up",
       {{kSnapshot, CombOrder('p', 2, 2)},
        {kSnapshot, Leg(SnapshotTrade(1, 2), "cu1")},
        {kSnapshot, Leg(SnapshotTrade(1, 2), "cu2")},
        {kSnapshot, Leg(SnapshotTrade(2, 2), "cu1")}},
       {"p 2/3", "trade 1", "trade 1", "p 4/1", "trade 2"}},
      {"a trade that comes with and without its business unit",
       {{kSnapshot, SnapshotTrade(1, 2).Set(36, "")}, {kServer, Order('a', 0, 1)}, {kServer, Trade(1, 2, 2, 2)}},
       {"trade 1", "a 0/5", "p 2/3"}},
      {"trades without a trade number",
       {{kServer, Order('c', 5, 3)},
        {kServer, Trade(1, 2, 2, 2).Set(35, "")},
        {kServer, Trade(2, 3, 5, 3).Set(35, "")},
        {kServer, Trade(2, 3, 5, 3).Set(35, "")}},
       {"c 5/0", "trade  ", "trade  "}},
      {"exercise orders, and topics that are not filtered",
       {{kLibrary, Row::Topic(16012).Set(24, 1)},
        {kServer, Row::Topic(16012).Set(24, 1)},
        {kServer, Row::Topic(16013).Set(24, 1)},
        {kServer, Row::Topic(16012).Set(24, 2)},
        {kServer, Row::Topic(16014)},
        {kServer, Row::Topic(16014)}},
       {"16012", "16013", "16012", "16014", "16014"}},
  };
  for (const Story& story : stories) {
    LoginOnANewDay(0);
    for (const Step& step : story.steps) Push(step.head, step.record);
    EXPECT_EQ(Take(), story.expected) << story.name;
  }
  EXPECT_THAT(m_session.resyncs, IsEmpty());
}

// The order's cancel came while the link was lost, so the next login's load feeds in the order as inserted and as
// cancelled, both as changes, of which the client has had none. Only the day from its start brings it as inserted.
TEST_F(PushEngineV6, SetsNoOrderBackToItsStateAsInsertedAtALogin) {
  for (const bool isCombination : {false, true}) {
    const auto change = [&](char status, int sequence) {
      return isCombination ? CombOrder(status, 0, sequence, 16009) : Change(status, 0, sequence);
    };
    LoginOnANewDay(1);
    Push(kServer, isCombination ? CombOrder('a', 0, 1) : Order('a', 0, 1));
    Take();
    for (const int resumeType : {1, 0}) {
      Login(resumeType);
      Push(kSnapshot, change('n', 0));
      Push(kSnapshot, change('d', 2));
      Push(kSnapshot, change('n', 0));
      const Texts expected = resumeType == 1 ? Texts{"change d 0/5"} : Texts{"change n 0/5", "change d 0/5"};
      EXPECT_EQ(Take(), expected) << isCombination << " " << resumeType;
    }
  }
}

TEST_F(PushEngineV6, LeavesALoadedOrderInTheStateOfItsRow) {
  for (const int resumeType : {0, 1}) {
    for (const int rowSequence : {0, 2}) {
      LoginOnANewDay(resumeType);
      Load(rowSequence);
      EXPECT_THAT(Take(), ElementsAre("n 0/5", "p 2/3", "trade 1")) << resumeType << " " << rowSequence;
    }
  }
}

TEST_F(PushEngineV6, RepeatsTheDayAfterARestartOnlyWhenResumingFromItsStart) {
  Login(2);
  Push(kServer, Order('a', 0, 1));
  Push(kServer, Trade(1, 2, 2, 2));
  Take();

  Login(0);
  Push(kServer, Trade(1, 2, 2, 2));
  Load();
  EXPECT_THAT(Take(), ElementsAre("n 0/5", "p 2/3", "trade 1"));

  Login(1);
  Load();
  EXPECT_THAT(Take(), IsEmpty());
  Push(kServer, Trade(2, 1, 3, 3));
  Push("B|Z|X", Order('p', 3, 3).Set(8, 8));
  EXPECT_THAT(Take(), ElementsAre("p 3/2", "trade 2", "p 3/2"));

  Login(1);
  Push("B|Z|X", Order('p', 3, 3).Set(8, 8));
  EXPECT_THAT(Take(), ElementsAre("p 3/2"));

  m_session.stream.clockTradingDay = "20240104";
  Login(1);
  Load();
  EXPECT_THAT(Take(), ElementsAre("n 0/5", "p 2/3", "trade 1"));
}

TEST_F(PushEngineV6, BringsAgainWhatTheLastLoginLeftInThePushQueue) {
  Login(1);
  Push(kServer, Order('a', 0, 1));
  Take();
  Push(kServer, Row::Topic(16006));
  Load();
  Push(kServer, Trade(1, 2, 2, 2));
  m_engine.AfterCallback(16006);

  Login(1);
  Load();
  EXPECT_THAT(Take(), ElementsAre("p 2/3", "trade 1"));
}

// A snapshot trade has no business unit when the order load has failed.
TEST_F(PushEngineV6, KnowsAnEarlierLoginsTradeWithOrWithoutItsBusinessUnit) {
  for (const auto& [before, after] : {std::pair{"U1", ""}, std::pair{"", "U1"}}) {
    LoginOnANewDay(1);
    m_session.canResync = false;
    Push(kSnapshot, SnapshotTrade(1, 2).Set(36, before));
    Take();

    Login(1);
    for (const int tradeNo : {1, 2}) Push(kSnapshot, SnapshotTrade(tradeNo, 2).Set(36, after));
    EXPECT_THAT(Take(), ElementsAre("trade 2"));
  }
}

TEST_F(PushEngineV6, RepeatsAnOrderFromTheStartThoughAResynchronisationOvertookItsLoad) {
  Login(0);
  Load();
  Take();

  Login(0);
  Push(kLibrary, Order('p', 2, 2));
  Load();
  EXPECT_THAT(Take(), ElementsAre("p 2/3", "trade 1"));
}

TEST_F(PushEngineV6, AsksOnceForTheUnknownOrderOfATrade) {
  Login(2);
  Push(kServer, Trade(1, 2, 2, 2));
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_THAT(m_session.resyncs, ElementsAre("S 7 U1"));
  Push(kLibrary, Order('n', 0, 0));
  m_engine.OnPush(m_session.putBack.at(0));
  EXPECT_THAT(Take(), ElementsAre("n 0/5", "p 2/3", "trade 1"));

  // The resynchronisation finds nothing, and the order turns up after its fill.
  LoginOnANewDay(2);
  Push(kServer, Trade(1, 5, 5, 2));
  m_engine.OnPush(m_session.putBack.at(1));
  Push(kLibrary, Order('n', 0, 0));
  EXPECT_THAT(Take(), ElementsAre("trade 1", "n 0/5", "c 5/0"));

  LoginOnANewDay(2);
  m_session.canResync = false;
  Push(kServer, Trade(1, 5, 5, 2));
  EXPECT_THAT(Take(), ElementsAre("trade 1"));
  EXPECT_EQ(m_session.putBack.size(), 2U);
}

// An order is queued, trades twice and is then filled or cancelled. The client logs in at some point of that story,
// the two loads see it at later points, and the pushes since the login reach the engine at any time.
TEST_F(PushEngineV6, DeliversEveryFillOnceAndEndsOnTheLastStateHoweverTheLoadsAndPushesInterleave) {
  std::mt19937 random(1);
  const auto upTo = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  for (int round = 0; round < 1000; ++round) {
    const char end = "cbd"[upTo(0, 2)];
    const Row pushes[] = {Order('a', 0, 1), Trade(1, 1, 1, 2), Trade(2, 2, 3, 3),
                          end == 'c' ? Trade(3, 2, 5, 4) : Change(end, 3, 4)};
    const Row rows[] = {Order('n', 0, 0), Order('a', 0, 1), Order('p', 1, 2), Order('p', 3, 3),
                        Order(end, end == 'c' ? 5 : 3, 4, end == 'd' ? 16004 : 16002)};
    const int atLogin = upTo(0, 4);
    const int atOrderLoad = upTo(atLogin, 4);
    const int atTradeLoad = std::min(upTo(atOrderLoad, 4), end == 'c' ? 4 : 3);

    const std::string first = Text(kSnapshot, Row(rows[0]).Set(3, rows[atOrderLoad].Get(3)));
    std::deque<std::string> loads{first, Text(kSnapshot, rows[atOrderLoad])};
    for (int trade = 1; trade < atTradeLoad; ++trade) {
      loads.push_back(Text(kSnapshot, SnapshotTrade(trade, std::min(trade, 2))));
    }
    loads.push_back(first);
    std::deque<std::string> live;
    for (int push = atLogin; push < 4; ++push) live.push_back(Text(kServer, pushes[push]));

    LoginOnANewDay(upTo(0, 1));
    while (!loads.empty() || !live.empty()) {
      std::deque<std::string>& source = loads.empty() || (!live.empty() && upTo(0, 1) == 0) ? live : loads;
      m_engine.OnPush(source.front());
      source.pop_front();
      if (m_session.putBack.empty()) continue;
      live.push_front(std::exchange(m_session.putBack, {}).at(0));
      live.push_front(Text(kLibrary, rows[0]));
    }

    Texts orders = Take();
    SCOPED_TRACE(testing::PrintToString(orders) + " in round " + std::to_string(round));
    for (int trade = 1; trade <= (end == 'c' ? 3 : 2); ++trade) {
      ASSERT_EQ(std::erase(orders, "trade " + std::to_string(trade)), 1U);
    }
    const std::string last = end + (end == 'c' ? " 5/0"s : " 3/2"s);
    const auto isLast = [&](const std::string& order) { return order.ends_with(last); };
    ASSERT_TRUE(isLast(orders.back()));
    ASSERT_TRUE(std::is_partitioned(orders.rbegin(), orders.rend(), isLast));
  }
}

TEST_F(PushEngineV6, KeepsItsDayFileInFormatAndCutsOffATornEntry) {
  Login(1);
  Push(kServer, Order('a', 0, 258));
  Take();
  const std::string firstEntry = "16002000000000000007SU1" + std::string(13, '\0') + "\2\1\0\0"s;
  const std::string header = "20240103\0broker b1\0user u1"s + std::string(23, '\0');
  EXPECT_EQ(Read(kDayFile), header + firstEntry);
  EXPECT_EQ(std::filesystem::status(PathOf(kDayFile)).permissions(), std::filesystem::perms(0600));

  Write(kDayFile, Read(kDayFile) + "160020000");
  Login(1);
  Push(kServer, Order('a', 0, 258));
  Push(kServer, Change('d', 0, 1).Set(41, "ABCDEFGHIJKLMNOPQRST"));
  EXPECT_THAT(Take(), ElementsAre("change d 0/5"));
  EXPECT_EQ(Read(kDayFile), header + firstEntry + "16004000000000000007SABCDEFGHIJKLMN\0\1\0\0\0"s);
}

// A tail of zeros is what a host crash can leave. Its entries, whose key is empty, and others that no record makes, are
// passed over, and those at the end are cut off, so the next login reads only the real entries.
TEST_F(PushEngineV6, PassesOverEntriesThatNoRecordMakesAndCutsOffATailOfThem) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  const std::string sound = StoreAnOrder();
  Write(kDayFile, sound + kForeignEntry + std::string(40, '\0') + sound.substr(49));
  std::filesystem::resize_file(PathOf(kDayFile), std::filesystem::file_size(PathOf(kDayFile)) + (4u << 20));

  Login(1);
  Push(kServer, Order('a', 0, 258));
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(Read(kDayFile), sound + kForeignEntry + std::string(40, '\0') + sound.substr(49));
  EXPECT_TRUE(LogContains(m_flow.Path(), "qdrix_privatelist.dat holds 104859 entries that no record makes"));
  CloseLog();
}

// The file of another user, as in a user directory that is a link to another's, or of a time that named no user.
TEST_F(PushEngineV6, StartsAfreshOnTheFileOfAnotherUser) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  Login(1);
  Push(kServer, Order('a', 0, 258));
  Take();
  const std::string header = Read(kDayFile).substr(0, 49);
  const std::pair<std::string, const char*> others[] = {
      {"20240103\0broker b1\0user u2"s, "qdrix_privatelist.dat is of user u2"},
      {"20240103\0broker b1"s, "qdrix_privatelist.dat names no user"},
  };
  for (const auto& [mark, reason] : others) {
    SCOPED_TRACE(reason);
    std::string file = Read(kDayFile);
    file.replace(0, 49, mark + std::string(49 - mark.size(), '\0'));
    Write(kDayFile, file);
    Login(1);
    Push(kServer, Order('a', 0, 258));
    EXPECT_THAT(Take(), ElementsAre("a 0/5"));
    EXPECT_TRUE(LogContains(m_flow.Path(), Concat({"The stored streams of user u1 start afresh: ", reason})));
    EXPECT_EQ(Read(kDayFile).substr(0, 49), header);
  }
  CloseLog();
}

// Nothing is read from or written through what is at the name; the filter still works for the login, and for the later
// logins of the trader object.
TEST_F(PushEngineV6, LeavesWhatIsNotARegularFileAtTheNameOfItsDayFileAsItIs) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  std::ofstream(m_flow.Path() + "theirs") << "theirs";
  Login(1);
  Texts expected = {"n 0/5", "p 2/3", "trade 1"};
  for (const NameSquatter& squatter : NameSquatters(m_flow.Path() + "theirs")) {
    SCOPED_TRACE(squatter.kind);
    std::filesystem::remove(PathOf(kDayFile));
    squatter.make(PathOf(kDayFile));
    const std::filesystem::file_type type = std::filesystem::symlink_status(PathOf(kDayFile)).type();
    Login(1, false);
    Load();
    Load();
    EXPECT_EQ(Take(), std::exchange(expected, {}));
    EXPECT_TRUE(LogContains(m_flow.Path(), "start afresh: qdrix_privatelist.dat is not a regular file"));
    EXPECT_TRUE(LogContains(m_flow.Path(), "The stream files in " + PathOf("") +
                                               " cannot be used: qdrix_privatelist.dat is not a regular file"));
    EXPECT_EQ(std::filesystem::symlink_status(PathOf(kDayFile)).type(), type);
    EXPECT_EQ(Read("../theirs"), "theirs");
    EXPECT_FALSE(std::filesystem::exists(m_flow.Path() + "theirs.missing"));
  }
  CloseLog();
}

// A full disk fails every write until it has room again.
TEST_F(PushEngineV6, TellsOfEachRunOfFailedWritesOnce) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  // Entries that no record makes, before the real one, keep the log that this process writes below the limit.
  const std::string sound = StoreAnOrder();
  std::string padded = sound.substr(0, 49);
  for (int entry = 0; entry < 25000; ++entry) padded += kForeignEntry;
  Write(kDayFile, padded + sound.substr(49));
  Login(1);

  int sequence = 258;
  const auto pushOrders = [&](int count) {
    for (int order = 0; order < count; ++order) Push(kServer, Order('a', 0, ++sequence));
    EXPECT_EQ(Take().size(), static_cast<std::size_t>(count));
  };
  for (int run = 0; run < 2; ++run) {
    {
      const FileSizeLimit fullDisk(std::filesystem::file_size(PathOf(kDayFile)));
      pushOrders(20);
    }
    pushOrders(1);
  }
  const std::vector<std::string> log = ReadLogLines(m_flow.Path());
  EXPECT_EQ(std::ranges::count_if(log,
                                  [](const std::string& line) {
                                    return line.find("Cannot write to the private list") != std::string::npos;
                                  }),
            2);
  CloseLog();
}

// Nothing is written into a day file that another user planted, nor taken from it as what the client has had.
TEST_F(PushEngineV6, LeavesADayFileOfAnotherUserAsItIs) {
  if (ForeignFiles().empty()) GTEST_SKIP() << kNoForeignFiles;
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  Login(1);
  Texts expected = {"n 0/5", "p 2/3", "trade 1"};
  for (const NameSquatter& foreign : ForeignFiles()) {
    SCOPED_TRACE(foreign.kind);
    std::filesystem::remove(PathOf(kDayFile));
    foreign.make(PathOf(kDayFile));
    Login(1, false);
    Load();
    EXPECT_EQ(Take(), std::exchange(expected, {}));
    EXPECT_TRUE(LogContains(m_flow.Path(), "The stream files in " + PathOf("") +
                                               " cannot be used: qdrix_privatelist.dat is another user's file"));
    EXPECT_EQ(Read(kDayFile), "");
  }
  CloseLog();
}

TEST_F(PushEngineV6, FiltersWithoutADayFile) {
  std::ofstream(m_flow.Path() + "u1") << "a file where the directory belongs";
  Login(1, false);
  Load();
  Load();
  EXPECT_THAT(Take(), ElementsAre("n 0/5", "p 2/3", "trade 1"));
  EXPECT_FALSE(m_engine.Store(Text(kServer, Order('a', 0, 1)), true));
}

}  // namespace
}  // namespace QuendrixAPI::test
