/*
 * Tests the process-wide log by reading back the files it leaves. The fixture gives each test its
 * own directory and a slot name derived from it, and closes the log afterwards. Tests about
 * several processes fork real children and watch the log for their progress, while the last one
 * races threads against opening and closing.
 */
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>
#include <thread>

#include "common/Scrambler.h"
#include "log/CAPILog.h"
#include "log/Log.h"
#include "log/Masking.h"
#include "support/Eventually.h"
#include "support/LogFiles.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr const char* kOpened = "QLG is opened...";
constexpr const char* kClosed = "QLG is closed!";

// A real second process. It is killed when the object dies.
class Child {
 public:
  // The child runs the body and leaves through exit, so its exit handlers run and it does not
  // return into the test. A failed fork leaves m_id at -1, which Wait and Kill pass over.
  template <class Body>
  explicit Child(Body body) {
    // Output still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(nullptr);
    m_id = fork();
    if (m_id != 0) return;
    // A child that pauses forever would otherwise outlive a test that crashed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    body();
    std::exit(0);
  }
  ~Child() { Kill(); }

  void Wait() {
    // The exchange clears the id, so a second Wait or the destructor does nothing and cannot
    // signal a process that got the same id later.
    if (m_id > 0) waitpid(std::exchange(m_id, 0), nullptr, 0);
  }
  void Kill() {
    if (m_id > 0) kill(m_id, SIGKILL);
    // Once the child has been waited for, it is gone and holds no locks, so a test can count on
    // its slot being free.
    Wait();
  }

 private:
  pid_t m_id;
};

class ApiLog : public testing::Test {
 protected:
  // This body runs before the members are destroyed, so the log closes while its directory still
  // exists.
  ~ApiLog() override { CloseLog(); }

  bool Open() const { return OpenLog(m_directory.Path().c_str(), m_name.c_str(), 1); }
  std::vector<std::string> Lines() const { return test::ReadLogLines(m_directory.Path()); }

  // Must stay ahead of m_name, which is made from its path: for "/tmp/ab/", parent_path drops the
  // last slash and filename gives "ab".
  test::TempDirectory m_directory;
  // Slots are shared by the whole machine, and tests run side by side.
  const std::string m_name = std::filesystem::path(m_directory.Path()).parent_path().filename();
};

TEST_F(ApiLog, WritesEachLineAtOnceWhileOpenAndAtItsLevel) {
  WriteLog("before opening");
  ASSERT_TRUE(Open());
  WriteLog("Front:%d", 7);
  WriteLogText("100%s");
  // The path is cut down to the bare file name, so this comes out as "CContext><12text".
  WriteLogAt("text", "src/trader/CContext.cpp", 12);
  // Too long for a record: the whole line is dropped, not shortened, and the list below has no
  // trace of it.
  WriteLog("%s", std::string(20000, 'x').c_str());
  // The log was opened at level 1, so this line is left out. The same call gets through once the
  // level is 2.
  CAPILog::Instance().Write(2, "too detailed");
  SetLogLevel(2);
  CAPILog::Instance().Write(2, "detail");
  std::string out;
  // Both calls fail, and each failure adds a line of its own.
  EncryptPassword("", out);
  DecryptPassword("plain", out);
  EXPECT_THAT(Lines(), ElementsAre(kOpened, "Front:7", "100%s", "CContext><12text", "detail", "EncryptPassword False!",
                                   "DecryptPassword False!"));
  CloseLog();
  WriteLog("after closing");
  EXPECT_EQ(Lines().back(), kClosed);
}

TEST_F(ApiLog, MasksTheSecretsOfRequests) {
  // Counting from zero, field 3 holds the number that decides what is hidden: field 7 for 6021,
  // fields 7 and 8 for 6023, fields 7, 18 and 22 for 6011. Lines with such a number also get a
  // space in each empty field, even when they are too short to hold a secret. In the last case the
  // number is unknown, yet the text after "szLoginCmd[" is masked at fields 7, 8, 18 and 22, and
  // its empty fields stay empty.
  const std::pair<const char*, const char*> cases[] = {
      {"[QXI][0]R||5|6021|b|s|u|pw|SHFE|", "[QXI][0]R| |5|6021|b|s|u|********|SHFE| "},
      {"[QXI]R|m|5|0|b|s|u|pw", "[QXI]R|m|5|0|b|s|u|********"},
      {"[QXI]R|m|5|6023|b|s|u|old|new", "[QXI]R|m|5|6023|b|s|u|********|********"},
      {"[QXI]R|m|5|6024|b|s|u|old|new", "[QXI]R|m|5|6024|b|s|u|********|********"},
      {"[QXI]R|m|5|6041|b|s|u|pw|bank|9", "[QXI]R|m|5|6041|b|s|u|********|********|9"},
      {"[QXI]R|m|5|61|b|s|x|u|pw|9", "[QXI]R|m|5|61|b|s|x|********|********|9"},
      {"[QXI]R|m|5|6011|b|s|u|pw|8|9|0|1|2|3|4|5|6|7|once|9|0|1|token|3",
       "[QXI]R|m|5|6011|b|s|u|********|8|9|0|1|2|3|4|5|6|7|********|9|0|1|********|3"},
      {"[QXI]R|m|5|6011|b|s|u|pw|8|9|0|1|2|3|4|5|6|7||9|0|1||3",
       "[QXI]R|m|5|6011|b|s|u|********|8|9|0|1|2|3|4|5|6|7| |9|0|1| |3"},
      {"[QXI]R|||6011", "[QXI]R| | |6011"},
      {"[QXI]R|||x|b|s|u|7", "[QXI]R|||x|b|s|u|7"},
      {"[QXI][0]A|]R||6011|4|5|6|7", "[QXI][0]A|]R||6011|4|5|6|7"},
      {"[QXI][0]szLoginCmd[R|||6021|b|s|u|pw] is not a Login Command.",
       "[QXI][0]szLoginCmd[R|||6021|b|s|u|********] is not a Login Command."},
      {"[QXI][0]szLoginCmd[?|||x||||pw|pw||||||||||once||||token",
       "[QXI][0]szLoginCmd[?|||x||||********|********||||||||||********||||********"},
  };
  ASSERT_TRUE(Open());
  for (const auto& [line, logged] : cases) {
    WriteLogText(line);
    EXPECT_EQ(Lines().back(), logged);
  }
}

TEST(Masking, ChangesOnlyTheGivenFieldsThatHoldSomething) {
  // Fields count from zero. Fields 4 and 5 are empty or blank and stay so, and 39 lies beyond the
  // end and is ignored.
  EXPECT_EQ(MaskFields("A||x|key|| |y|last", {3, 4, 5, 7, 39}), "A||x|********|| |y|********");
}

TEST_F(ApiLog, DeletesOldLogsOfAnyModuleWhenItOpens) {
  const std::string old = m_directory.Path() + "Other_07_20140918_0.qlg";
  std::ofstream(old) << 'x';
  std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(73));
  ASSERT_TRUE(Open());
  EXPECT_THAT(test::ListLogFiles(m_directory.Path()), ElementsAre(StartsWith(m_name)));
}

TEST_F(ApiLog, AnOpenThatFindsNoFileHoldsItsSlotForTheLinesThatTryAgain) {
  // The probe locks through a temporary that is gone at the end of the expression, so asking does
  // not keep the slot.
  const auto slotIsFree = [this] { return CMUTEX_ex((m_name + "_00_").c_str()).TryLock() == CMUTEX_ex::kAcquired; };
  // A plain file where a directory is needed makes "file/below" impossible to create.
  std::ofstream(m_directory.Path() + "file") << 'x';
  EXPECT_FALSE(OpenLog((m_directory.Path() + "file/below").c_str(), m_name.c_str(), 1));
  EXPECT_FALSE(slotIsFree());
  CloseLog();
  EXPECT_TRUE(slotIsFree());
  EXPECT_FALSE(OpenLog(nullptr, m_name.c_str(), 1));
  EXPECT_TRUE(slotIsFree());
}

TEST_F(ApiLog, ProcessesTakeSlotsInTurnAndAKillFreesOne) {
  const auto holdSlot = [this](const char* line) {
    Open();
    WriteLogText(line);
    // The child has to stay alive, since its exit would free the slot.
    for (;;) pause();
  };
  Child first([&] { holdSlot("first"); });
  // The second child starts only after the first has logged, which settles who gets slot 00.
  ASSERT_TRUE(test::Eventually([&] { return test::LogContains(m_directory.Path(), "first"); }));
  Child second([&] { holdSlot("second"); });
  ASSERT_TRUE(test::Eventually([&] { return test::LogContains(m_directory.Path(), "second"); }));
  first.Kill();
  ASSERT_TRUE(Open());
  WriteLog("third");

  EXPECT_THAT(test::ListLogFiles(m_directory.Path()),
              ElementsAre(StartsWith(m_name + "_00_"), StartsWith(m_name + "_01_")));
  // The third run continues the file of slot 00, so its lines follow "first". The killed process
  // wrote no closing line.
  EXPECT_THAT(Lines(), ElementsAre(kOpened, "first", kOpened, "third", kOpened, "second"));
}

TEST_F(ApiLog, AProcessThatFindsTheHundredSlotsHeldLogsUnderTheFirstFreeOneBeyondThem) {
  // A list builds each mutex in place and does not move it later.
  std::list<CMUTEX_ex> held;
  char slotName[256];
  // Takes 0 to 100, one more than the hundred, so the first free slot is 101.
  for (int slot = 0; slot <= 100; ++slot) {
    CAPILog::MakeSlotName(m_name.c_str(), slotName, sizeof slotName, slot);
    ASSERT_EQ(held.emplace_back(slotName).TryLock(), CMUTEX_ex::kAcquired) << slot;
  }
  ASSERT_TRUE(Open());
  WriteLog("beyond");

  EXPECT_THAT(test::ListLogFiles(m_directory.Path()), ElementsAre(StartsWith(m_name + "_101_")));
  EXPECT_THAT(Lines(), ElementsAre(kOpened, "beyond"));
}

TEST_F(ApiLog, IsClosedByTheExitOfItsOpenerButNotOfAForkedChild) {
  Child([this] { Open(); }).Wait();
  EXPECT_THAT(Lines(), ElementsAre(kOpened, kClosed));
  ASSERT_TRUE(Open());
  // This child inherits the open log and exits at once. Its exit must not write a closing line
  // into the parent's file.
  Child([] {}).Wait();
  EXPECT_THAT(Lines(), ElementsAre(kOpened, kClosed, kOpened));
}

TEST_F(ApiLog, StaysWholeWhenWritersRaceOpeningAndClosing) {
  constexpr int kRounds = 20;
  std::atomic<int> attempts{0};
  std::vector<std::jthread> writers;
  for (int id = 0; id < 3; ++id) {
    writers.emplace_back([&attempts, id](const std::stop_token& stop) {
      for (; !stop.stop_requested(); ++attempts) {
        WriteLog("writer %d", id);
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(Open());
    // Attempts are counted after the write, and at most three writes can be under way when the log
    // opens. Ten more therefore guarantee that some line was begun while it was open.
    const int goal = attempts + 10;
    ASSERT_TRUE(test::Eventually([&] { return attempts >= goal; }));
    CloseLog();
  }
  // Destroying the threads stops and joins them, so nobody writes while the file is read.
  writers.clear();

  // One character stands for each line. A torn line becomes '?', and a line outside an open log
  // puts 'w' in the wrong place; both break the pattern.
  std::string shape;
  for (const std::string& line : Lines()) {
    shape += line == kOpened ? '<' : line == kClosed ? '>' : line.starts_with("writer ") ? 'w' : '?';
  }
  EXPECT_THAT(shape, testing::MatchesRegex("(<w+>){" + std::to_string(kRounds) + "}"));
}

}  // namespace
}  // namespace QuendrixAPI
