// A client process that is killed in a stream of fills and started again, on stream files that are damaged or refused.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <set>

#include "common/Topics.h"
#include "faults/Dice.h"
#include "support/Eventually.h"
#include "support/TempDirectory.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kKills = 8;
constexpr int kLoginFunction = 6011;
constexpr int kLoginFailed = 2;

std::vector<int> Through(int first, int last) {
  std::vector<int> numbers(last - first + 1);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

// One run of the fill-journal program. Fills are numbered from 1.
class ClientProcess {
 public:
  explicit ClientProcess(std::vector<std::string> command) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    m_socket = ends[0];
    const timeval patience{kPatience.count(), 0};
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    std::vector<char*> arguments(command.size() + 1);
    std::transform(command.begin(), command.end(), arguments.begin(), [](std::string& word) { return word.data(); });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    const int error = posix_spawn(&m_process, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
  }

  ClientProcess(const ClientProcess&) = delete;
  ~ClientProcess() {
    if (m_process != 0) Kill();
    close(m_socket);
  }

  int AwaitLogin() {
    while (!m_loginError) ReadOrThrow("the login");
    return *m_loginError;
  }

  // Returns when this fill or a later one has come.
  void AwaitFill(int number) {
    while (m_fills.empty() || m_fills.back() < number) ReadOrThrow("fill " + std::to_string(number));
  }

  // Each of these ends the process and gives the fills that it wrote down.
  std::vector<int> Kill() {
    kill(m_process, SIGKILL);
    const int status = Reap();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the client had ended with status " << status;
    return m_fills;
  }

  std::vector<int> Quit() {
    shutdown(m_socket, SHUT_WR);
    EXPECT_EQ(Reap(), 0);
    return m_fills;
  }

 private:
  bool ReadLine() {
    std::string line;
    for (char next = 0; next != '\n'; line += next) {
      if (read(m_socket, &next, 1) != 1) return false;
    }
    const int number = std::stoi(line.substr(line.find(' ')));
    if (line.starts_with("login")) {
      m_loginError = number;
    } else {
      m_fills.push_back(number - TradingDay::kFirstTradeNo + 1);
    }
    return true;
  }

  void ReadOrThrow(const std::string& awaited) {
    if (!ReadLine()) throw std::runtime_error("the client never heard of " + awaited);
  }

  int Reap() {
    while (ReadLine()) continue;
    int status = -1;
    if (!Eventually([&] { return waitpid(m_process, &status, WNOHANG) == m_process; })) kill(m_process, SIGKILL);
    m_process = 0;
    return status;
  }

  pid_t m_process = 0;
  int m_socket = -1;
  std::optional<int> m_loginError;
  std::vector<int> m_fills;
};

// A day with one large order, which trades a lot at a time, and what the runs of its client have seen of it.
class Day {
 public:
  Day(bool pa5457, int resumeType) : m_profile{.pa5457 = pa5457}, m_resumeType(resumeType) {}

  ClientProcess Start() const { return StartOn(m_flow.Path()); }

  // A path through a regular file is refused to every user.
  ClientProcess StartOnUnwritablePath() const {
    std::ofstream(m_flow.Path() + "file").put('\n');
    return StartOn(m_flow.Path() + "file/flow/");
  }

  // Gives the number of the newest fill.
  int Fill(int count) {
    for (int lot = 0; lot < count; ++lot) m_broker.Fill(m_localNo, 1);
    return m_broker.Order(m_localNo).traded;
  }

  // The kill comes during the start, the login or the replay, or else among fills that are still arriving.
  void RunAndKill(Dice& dice) {
    const int before = Fill(dice.Below(20));
    const int logins = m_front.Count(kLoginFunction);
    ClientProcess client = Start();
    if (dice.OneIn(3)) {
      if (!dice.OneIn(4)) m_front.WaitFor(kLoginFunction, logins + 1);
      dice.Dawdle(40ms);
    } else {
      ASSERT_EQ(client.AwaitLogin(), 0);
      const int newest = Fill(1 + dice.Below(40));
      client.AwaitFill(1 + before + dice.Below(newest - before));
      Fill(dice.Below(10));
      dice.Dawdle(1ms);
    }
    Note(client.Kill());
  }

  // Gives the fills of a run that is left alone until it has caught up.
  std::vector<int> RunToTheEnd(ClientProcess client) {
    EXPECT_EQ(client.AwaitLogin(), 0);
    client.AwaitFill(Fill(1));
    const std::vector<int> fills = client.Quit();
    Note(fills);
    return fills;
  }

  // Under V6 the end is marked by a fill that is made before the start, which the loads bring.
  std::vector<int> RunThroughTheLoad() {
    const int newest = Fill(1);
    ClientProcess client = Start();
    client.AwaitFill(newest);
    const std::vector<int> fills = client.Quit();
    Note(fills);
    return fills;
  }

  void CutShort(const char* name, Dice& dice) const {
    const std::string path = m_flow.Path() + m_profile.user + "/" + name;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    if (bytes.empty()) return;
    std::size_t length = dice.Below(static_cast<int>(bytes.size()));
    // A cut between two lines leaves a file that looks sound.
    if (dice.OneIn(3)) length = bytes.rfind('\n', length) + 1;
    std::filesystem::resize_file(path, length);
  }

  std::vector<int> Missing() {
    std::vector<int> missing = Through(1, Fill(0));
    std::erase_if(missing, [this](int fill) { return m_seen.contains(fill); });
    return missing;
  }

 private:
  ClientProcess StartOn(const std::string& flowPath) const {
    return ClientProcess({QX_FILL_JOURNAL, m_front.Address(), flowPath, std::to_string(m_resumeType), m_profile.broker,
                          m_profile.user, m_profile.password});
  }

  void Note(const std::vector<int>& fills) {
    if (m_profile.pa5457 && !fills.empty()) {
      EXPECT_EQ(fills, Through(fills.front(), fills.back())) << "within one run fills come once and in order";
    }
    m_seen.insert(fills.begin(), fills.end());
  }

  const BrokerProfile m_profile;
  const int m_resumeType;
  TempDirectory m_flow;
  StandInFront m_front;
  TradingDay m_broker{m_front, m_profile};
  const int m_localNo = m_broker.AddUnannouncedOrder({.volume = 10000, .price = kFuture.price});
  std::set<int> m_seen;
};

void ExpectNoFillMissingAfterKills(const std::vector<const char*>& filesToCut) {
  PlayRounds([&](Dice& dice) {
    Day day(/*pa5457=*/true, kResumeFromLastReceived);
    for (int run = 0; run < kKills; ++run) {
      day.RunAndKill(dice);
      if (!filesToCut.empty() && dice.OneIn(2)) day.CutShort(dice.OneOf(filesToCut), dice);
    }
    const int newest = day.RunToTheEnd(day.Start()).back();
    EXPECT_THAT(day.Missing(), IsEmpty());
    EXPECT_THAT(day.RunToTheEnd(day.Start()), ElementsAre(newest + 1)) << "the files are sound again";
  });
}

TEST(KilledClientTest, V8MissesNoFill) { ExpectNoFillMissingAfterKills({}); }

TEST(KilledClientTest, V8MissesNoFillWithItsFilesCutShort) {
  ExpectNoFillMissingAfterKills({"QXPrivate.con", "QXTradingDay.con"});
}

TEST(KilledClientTest, V6MissesNoFill) {
  PlayRounds([](Dice& dice) {
    Day day(/*pa5457=*/false, kResumeFromLastReceived);
    for (int run = 0; run < kKills / 2; ++run) day.RunAndKill(dice);
    day.RunThroughTheLoad();
    EXPECT_THAT(day.Missing(), IsEmpty());
  });
}

TEST(KilledClientTest, V6GivesTheWholeDayAgainWithItsFileCutShort) {
  PlayRounds([](Dice& dice) {
    Day day(/*pa5457=*/false, kResumeFromStart);
    for (int run = 0; run < kKills / 2; ++run) {
      day.RunAndKill(dice);
      if (dice.OneIn(2)) day.CutShort("qdrix_privatelist.dat", dice);
    }
    const std::vector<int> fills = day.RunThroughTheLoad();
    EXPECT_EQ(fills, Through(1, day.Fill(0)));
  });
}

// Under resume type 1 both engines fail the login rather than give every run the whole day again.
TEST(UnwritableFlowPathTest, TheLoginFailsAndTheFillsWaitForTheNextRun) {
  for (const bool pa5457 : {true, false}) {
    SCOPED_TRACE(pa5457 ? "V8" : "V6");
    Day day(pa5457, kResumeFromLastReceived);
    day.Fill(2);
    day.RunToTheEnd(day.Start());
    day.Fill(2);

    ClientProcess refused = day.StartOnUnwritablePath();
    EXPECT_EQ(refused.AwaitLogin(), kLoginFailed);
    day.Fill(2);
    EXPECT_THAT(refused.Quit(), IsEmpty());

    EXPECT_EQ(day.RunToTheEnd(day.Start()), Through(4, 8));
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
