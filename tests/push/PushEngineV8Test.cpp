#include <filesystem>
#include <map>

#include "common/Scrambler.h"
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
using testing::StartsWith;

constexpr const char* kPosition = "QXTradingDay.con";
constexpr const char* kRecords = "QXPrivate.con";

std::string Numbered(int sequence, const Row& row) { return Text("B|1|1," + std::to_string(sequence), row); }

class PushEngineV8 : public PushFixture {
 protected:
  PushEngineV8() : PushFixture(true) {}

  // An order and a trade in the private stream, and a notice in the public one.
  void StoreADay() {
    Login();
    ASSERT_TRUE(m_engine.Store(Numbered(1, Order('a', 0, 1)), true));
    ASSERT_TRUE(m_engine.Store(Numbered(2, Trade(1, 2, 2, 2)), true));
    ASSERT_TRUE(m_engine.Store(Numbered(9, Row::Topic(16006)), false));
  }
};

TEST_F(PushEngineV8, PutsAnOrderUpdateBeforeEachTradeThatChangesItsOrder) {
  Login();
  Push(kServer, Order('a', 0, 1));
  Push("B|1|1,2", Trade(1, 2, 2, 2).Set(27, "X8"));
  EXPECT_THAT(m_session.delivered.at(1), StartsWith("A|1|1,2|16002|"));
  const CSList update(m_session.delivered.at(1));
  EXPECT_THAT((Texts{update.GetAt(14), update.GetAt(24), update.GetAt(26)}), ElementsAre("text", "101", "X8"));

  Push(kServer, Trade(1, 2, 2, 2));
  Push(kServer, Trade(2, 3, 5, 3));
  Push(kServer, Trade(3, 1, 4, 4));
  EXPECT_THAT(Take(), ElementsAre("a 0/5", "p 2/3", "trade 1", "trade 1", "c 5/0", "trade 2", "trade 3"));
}

TEST_F(PushEngineV8, UpdatesACombinationOnceForBothLegs) {
  Login();
  Push(kServer, CombOrder('a', 0, 1));
  Push(kServer, Trade(9, 1, 1, 2));
  for (const int leg : {1, 2}) Push(kServer, Trade(leg, 4, 4, 2).Set(38, 1).Set(43, {2, 3, 12}));
  EXPECT_EQ(CSList(m_session.delivered.at(2)).Int(26), 12);
  EXPECT_THAT(Take(), ElementsAre("a 0/5", "trade 9", "p 2/3", "trade 1", "trade 2"));
}

TEST_F(PushEngineV8, ForgetsACancelledOrderButNotOneWhoseCancelFailed) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  Login();
  Push(kServer, Order('a', 0, 1));
  Push(kServer, Change('e', 0, 2).Set(40, 26));
  Push(kServer, Trade(1, 2, 2, 3));
  Push(kServer, Change('b', 2, 4));
  Push(kServer, Trade(2, 1, 3, 5));
  m_engine.OnPush("B|1|1,6|");
  EXPECT_THAT(Take(), ElementsAre("a 0/5", "refused", "p 2/3", "trade 1", "change b 2/3", "trade 2"));
  EXPECT_TRUE(LogContains(m_flow.Path(), "成交补报单失败:000000000000007SU1"));
  CloseLog();
}

TEST_F(PushEngineV8, WritesEachRecordOnceInTheFilesFormatsForTheOwnerOnly) {
  Login();
  // The broker and the user follow the trading day's NUL.
  const std::string day = "20240102\0b1\0u1"s + std::string(30, '\0');
  EXPECT_EQ(Read(kPosition), std::string(8, '\0') + day);

  for (const char* record : {"B|1|1,1|16002|", "B|1|1,1|16002|", "B|1|1,0|16002|", "A|1|1,6|16002|", "B|||16002|"}) {
    EXPECT_TRUE(m_engine.Store(record, true));
  }
  EXPECT_TRUE(m_engine.Store("B|2|1,258/300|16006|", false));

  EXPECT_EQ(Read(kPosition), "\1\0\0\0\2\1\0\0"s + day);
  EXPECT_EQ(Read(kRecords), "$SECRET$GBDDNHKCIHOHPHICOHKHGGJHAGCD\n");
  EXPECT_EQ(m_session.privateSequence, 1);
  EXPECT_EQ(m_session.publicSequence, 258);
  using std::filesystem::perms;
  for (const char* name : {kPosition, kRecords}) {
    EXPECT_EQ(std::filesystem::status(PathOf(name)).permissions(), perms::owner_read | perms::owner_write);
  }
}

TEST_F(PushEngineV8, ResumesTheDayAndGoesOnWithItsOrders) {
  StoreADay();
  m_engine.Release();
  EXPECT_FALSE(m_engine.Store(Numbered(3, Trade(2, 3, 5, 3)), true));
  m_session.privateSequence = m_session.publicSequence = 0;

  Login();
  EXPECT_EQ(m_session.privateSequence, 2);
  EXPECT_EQ(m_session.publicSequence, 9);
  Push(kServer, Trade(2, 3, 5, 3));
  for (const std::string& record : m_session.delivered) m_engine.Store(record, true);
  EXPECT_THAT(Take(), ElementsAre("a 0/5", "p 2/3", "trade 1", "c 5/0", "trade 2"));

  // Enough lines to lie across the reader's buffers.
  for (int sequence = 3; sequence <= 1000; ++sequence) m_engine.Store(Numbered(sequence, Order('a', 0, 1)), true);
  Login();
  EXPECT_EQ(m_session.privateSequence, 1000);
  EXPECT_EQ(Take().size(), 1001U);
}

// A disk that keeps no modes shows the store as anyone's to write: the next run resumes it all the same, and where the
// disk keeps modes the files become the owner's alone again.
TEST_F(PushEngineV8, ResumesItsOwnFilesThatOthersMayWriteAndKeepsThemForTheOwnerOnly) {
  StoreADay();
  m_engine.Release();
  using std::filesystem::perms;
  for (const char* name : {kPosition, kRecords}) std::filesystem::permissions(PathOf(name), perms(0666));
  m_session.privateSequence = m_session.publicSequence = 0;
  Login();
  EXPECT_EQ(m_session.privateSequence, 2);
  EXPECT_THAT(Take(), ElementsAre("a 0/5", "p 2/3", "trade 1"));
  for (const char* name : {kPosition, kRecords}) {
    EXPECT_EQ(std::filesystem::status(PathOf(name)).permissions(), perms::owner_read | perms::owner_write);
  }
}

// A position ahead of the stored lines would make the server skip the records between.
TEST_F(PushEngineV8, StartsAfreshFromWhateverAKillLeavesBehindAndLogsWhy) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  StoreADay();
  const std::string position = Read(kPosition);
  const std::string records = Read(kRecords);
  const std::tuple<std::string, std::string, std::string_view> cases[] = {
      {position, "", "the position 2 differs from the line count 0 of QXPrivate.con"},
      {position.substr(0, 51), records, "QXTradingDay.con is torn"},
      {"", records, "QXTradingDay.con is torn"},
      {std::string(8, '\0') + position.substr(8), records,
       "the position 0 differs from the line count 2 of QXPrivate.con"},
      {position.substr(0, 8) + "20231229" + position.substr(16), records,
       "QXTradingDay.con is of trading day 20231229"},
      // Written before the user was recorded beside the broker.
      {position.substr(0, 20) + std::string(32, '\0'), records, "QXTradingDay.con names no user"},
  };
  for (const auto& [positionLeft, recordsLeft, reason] : cases) {
    SCOPED_TRACE(reason);
    Write(kPosition, positionLeft);
    Write(kRecords, recordsLeft);
    Login();
    EXPECT_EQ(m_session.privateSequence, 0);
    EXPECT_EQ(m_session.publicSequence, 0);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(LogContains(m_flow.Path(), Concat({"The stored streams of user u1 start afresh: ", reason})));
    StoreADay();
    EXPECT_EQ(Read(kRecords), records);
  }
  CloseLog();
}

// A write that a power loss broke off costs its record alone, which the position counts or not.
TEST_F(PushEngineV8, LeavesOutATornLastLineAndResumesBeforeIt) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  StoreADay();
  const std::string records = Read(kRecords);
  const std::string firstLine = records.substr(0, records.find('\n') + 1);
  const std::tuple<std::string, std::string, int> cases[] = {
      {records.substr(0, records.size() - 1), firstLine, 1},
      {records.substr(0, firstLine.size() + 5), firstLine, 1},
      {records + "$SEC", records, 2},
  };
  for (const auto& [recordsLeft, whole, resumed] : cases) {
    SCOPED_TRACE(recordsLeft.size());
    Write(kRecords, recordsLeft);
    Login();
    EXPECT_EQ(m_session.privateSequence, resumed);
    EXPECT_EQ(Read(kRecords), whole);
    EXPECT_TRUE(
        LogContains(m_flow.Path(), "The torn line " + std::to_string(resumed + 1) + " of QXPrivate.con is left out"));
    StoreADay();
  }
  CloseLog();
}

// A line that holds record 9 in the place of record 2 would lose record 2 and make the records up to 9 look old; one
// with a letter that the scrambler never writes would be replayed with a changed byte.
TEST_F(PushEngineV8, StartsAfreshWhenALineIsDamaged) {
  StoreADay();
  const std::string records = Read(kRecords);
  const std::string firstLine = records.substr(0, records.find('\n') + 1);
  std::string renumbered;
  ASSERT_TRUE(EncryptPassword(Numbered(9, Trade(1, 2, 2, 2)), renumbered));
  std::string foreignLetter = records;
  foreignLetter[firstLine.size() + 60] = 'Z';
  for (const std::string& damaged : {firstLine + renumbered + "\n", foreignLetter}) {
    Write(kRecords, damaged);
    Login();
    EXPECT_EQ(m_session.privateSequence, 0);
    EXPECT_THAT(Take(), IsEmpty());
    StoreADay();
  }
}

// A tail of zeros without line ends, which a host crash can leave, costs no more than one line of memory and time.
TEST_F(PushEngineV8, ResumesItsLongestLineAndStopsReadingAtALongerOne) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  StoreADay();
  std::string longest = Numbered(3, Order('a', 0, 3)) + "|";
  longest.resize(kMaxScrambledPlainLength, 'x');
  ASSERT_TRUE(m_engine.Store(longest, true));
  Login();
  EXPECT_EQ(m_session.privateSequence, 3);

  std::filesystem::resize_file(PathOf(kRecords), std::filesystem::file_size(PathOf(kRecords)) + (1u << 30));
  Login();
  EXPECT_EQ(m_session.privateSequence, 0);
  EXPECT_TRUE(LogContains(m_flow.Path(), "start afresh: line 4 of QXPrivate.con is damaged"));
  CloseLog();
}

// A store of another user, as in a user directory that is a link to another's, would hand the client that user's day.
TEST_F(PushEngineV8, DoesNotResumeTheStoreOfAnotherUser) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  StoreADay();
  std::filesystem::create_directory_symlink(m_flow.Path() + "u1", m_flow.Path() + "u2");
  m_session.stream.user = "u2";
  Login();
  EXPECT_EQ(m_session.privateSequence, 0);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_TRUE(LogContains(m_flow.Path(), "The stored streams of user u2 start afresh: QXTradingDay.con is of user u1"));
  CloseLog();
}

// Another user's file, a device, or a FIFO that would hold up the login: neither file is read or written through.
TEST_F(PushEngineV8, LeavesBothFilesAsTheyWereWhenEitherNameHoldsNoRegularFile) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  std::ofstream(m_flow.Path() + "theirs") << "theirs";
  StoreADay();
  const std::map<std::string, std::string> stored = {{kPosition, Read(kPosition)}, {kRecords, Read(kRecords)}};
  for (const auto& [name, bytes] : stored) {
    for (const NameSquatter& squatter : NameSquatters(m_flow.Path() + "theirs")) {
      SCOPED_TRACE(name + ", " + squatter.kind);
      std::filesystem::remove(PathOf(name));
      squatter.make(PathOf(name));
      const std::filesystem::file_type type = std::filesystem::symlink_status(PathOf(name)).type();
      EXPECT_TRUE(m_engine.Init(m_session).has_value());
      EXPECT_EQ(m_session.privateSequence, 0);
      EXPECT_TRUE(LogContains(m_flow.Path(), "start afresh: " + name + " is not a regular file"));
      EXPECT_TRUE(LogContains(
          m_flow.Path(), "The stream files in " + PathOf("") + " cannot be used: " + name + " is not a regular file"));
      EXPECT_EQ(std::filesystem::symlink_status(PathOf(name)).type(), type);
      for (const auto& [other, otherBytes] : stored) {
        if (other != name) {
          EXPECT_EQ(Read(other), otherBytes);
        }
      }
      EXPECT_EQ(Read("../theirs"), "theirs");
      EXPECT_FALSE(std::filesystem::exists(m_flow.Path() + "theirs.missing"));
      std::filesystem::remove(PathOf(name));
      Write(name, bytes);
    }
  }
  CloseLog();
}

// A file that another user planted at either name is neither written nor resumed.
TEST_F(PushEngineV8, LeavesBothFilesAsTheyWereWhenEitherNameHoldsAFileOfAnotherUser) {
  if (ForeignFiles().empty()) GTEST_SKIP() << kNoForeignFiles;
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  StoreADay();
  const std::map<std::string, std::string> stored = {{kPosition, Read(kPosition)}, {kRecords, Read(kRecords)}};
  for (const auto& [name, bytes] : stored) {
    for (const NameSquatter& foreign : ForeignFiles()) {
      SCOPED_TRACE(name + ", " + foreign.kind);
      std::filesystem::remove(PathOf(name));
      foreign.make(PathOf(name));
      EXPECT_TRUE(m_engine.Init(m_session).has_value());
      EXPECT_TRUE(LogContains(
          m_flow.Path(), "The stream files in " + PathOf("") + " cannot be used: " + name + " is another user's file"));
      EXPECT_EQ(Read(name), "");
      for (const auto& [other, otherBytes] : stored) {
        if (other != name) {
          EXPECT_EQ(Read(other), otherBytes);
        }
      }
      std::filesystem::remove(PathOf(name));
      Write(name, bytes);
    }
  }
  CloseLog();
}

// The first login of a flow path finds no position file, which is no reason for the record file not to be made.
TEST_F(PushEngineV8, NamesTheRecordFileThatKeepsAFirstStoreFromBeingMade) {
  ASSERT_TRUE(OpenLog(m_flow.Path().c_str(), "test", kApiLogLevel));
  std::ofstream(m_flow.Path() + "theirs") << "theirs";
  std::filesystem::create_directory(PathOf(""));
  for (const NameSquatter& squatter : NameSquatters(m_flow.Path() + "theirs")) {
    SCOPED_TRACE(squatter.kind);
    squatter.make(PathOf(kRecords));
    EXPECT_TRUE(m_engine.Init(m_session).has_value());
    EXPECT_TRUE(LogContains(m_flow.Path(), "start afresh: "s + kPosition + " is missing"));
    EXPECT_TRUE(LogContains(m_flow.Path(), "The stream files in " + PathOf("") + " cannot be used: " + kRecords +
                                               " is not a regular file"));
    EXPECT_FALSE(std::filesystem::exists(PathOf(kPosition)));
    std::filesystem::remove(PathOf(kRecords));
  }
  CloseLog();
}

TEST_F(PushEngineV8, NeverResumesAStoreWhoseTradingDayLeavesNoRoomForTheBroker) {
  m_session.stream.loginTradingDay = std::string(39, '9');
  StoreADay();
  Login();
  EXPECT_EQ(m_session.privateSequence, 0);
}

// A line that cannot be written takes the position back, and no later line may leave a gap in its place.
TEST_F(PushEngineV8, ReportsAFailedWriteAndResumesAfterTheLastStoredLineNextTime) {
  StoreADay();
  const std::string records = Read(kRecords);
  {
    const FileSizeLimit fullDisk(records.size() + 10);
    ASSERT_FALSE(m_engine.Store(Numbered(3, Trade(2, 1, 3, 3)), true));
  }
  EXPECT_FALSE(m_engine.Store(Numbered(4, Trade(3, 1, 4, 4)), true));
  EXPECT_EQ(m_session.privateSequence, 4);
  EXPECT_TRUE(m_engine.Store(Numbered(10, Row::Topic(16006)), false));
  EXPECT_EQ(Read(kRecords), records);

  Login();
  EXPECT_EQ(m_session.privateSequence, 2);
  EXPECT_EQ(m_session.publicSequence, 10);
}

// Of two engines of one stream at once, the one that came less far does not take the process's memory back.
TEST_F(PushEngineV8, ALaterLoginResumesAfterTheFurthestOfTheLoginsThatEndedBeforeIt) {
  StoreADay();
  {
    const FileSizeLimit fullDisk(Read(kRecords).size() + 10);
    ASSERT_FALSE(m_engine.Store(Numbered(3, Trade(2, 1, 3, 3)), true));
  }
  const auto logIn = [this](PushEngine& engine, FakeSession& session) {
    session.stream = m_session.stream;
    engine.Init(session);
    engine.SetPrivateResume(kResumeFromLastReceived);
    return session.privateSequence;
  };
  FakeSession otherSession;
  PushEngine other;
  EXPECT_EQ(logIn(other, otherSession), 2);
  m_engine.Release();
  other.Release();

  FakeSession laterSession;
  PushEngine later;
  EXPECT_EQ(logIn(later, laterSession), 3);
}

TEST_F(PushEngineV8, FailsToStartWithoutItsFiles) {
  std::ofstream(m_flow.Path() + "u1") << "a file where the directory belongs";
  EXPECT_TRUE(m_engine.Init(m_session).has_value());
  EXPECT_FALSE(m_engine.Store(Numbered(1, Order('a', 0, 1)), true));
}

TEST_F(PushEngineV8, KeepsItsFilesInsideTheFlowPath) {
  m_session.stream.flowPath += "flow/";
  for (const char* user : {"..", "../u2"}) {
    m_session.stream.user = user;
    Login();
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_flow.Path()), {}), 1);
}

}  // namespace
}  // namespace QuendrixAPI::test
