#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <map>
#include <thread>

#include <sys/resource.h>

#include "TraderFixture.h"
#include "common/Timing.h"
#include "platform/Process.h"
#include "support/DeafListener.h"
#include "support/FileSizeLimit.h"
#include "support/NameSquatters.h"
#include "support/ProcessCounts.h"

namespace QuendrixAPI::test {
namespace {

namespace fs = std::filesystem;
using EngineTest = TraderFixture;

// The login names the program and the instance id.
std::string ClientTag(int instanceId) {
  return std::to_string(HashString(platform::ExecutablePath())) + std::to_string(instanceId);
}

TEST_F(EngineTest, Holds256ObjectsAndGivesTheLowestFreeSlotWithANewId) {
  std::deque<Trader> others;
  for (int slot = 1; slot < 256; ++slot) others.emplace_back(flow.Path());
  EXPECT_EQ(CThostFtdcTraderApi::CreateFtdcTraderApi(""), nullptr);

  others[6].Release();
  others[2].Release();
  Trader newcomer(flow.Path());
  newcomer.Connect(front.Address());
  newcomer.LogIn();

  EXPECT_TRUE(Logged("[3]QXI_StartConnect_B2C success"));
  EXPECT_TRUE(Logged("[508]QXI_StartConnect_B2C success"));
  EXPECT_EQ(front.WaitFor(6011).Field(23), ClientTag(257));
}

TEST_F(EngineTest, StartsFromScratchAfterTheLastReleaseAndLeavesNothingBehind) {
  LogIn();
  trader.Release();
  ASSERT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
  const auto threads = CountThreads();
  const auto descriptors = CountDescriptors();

  for (int round = 2; round <= 4; ++round) {
    const TempDirectory directory;
    Trader next(directory.Path());
    next.Connect(front.Address());
    next.LogIn();
    EXPECT_EQ(front.WaitFor(6011, round).Field(23), ClientTag(1));
    EXPECT_TRUE(LogContains(directory.Path(), "[0]QXI_StartConnect_B2C success"));
  }

  EXPECT_TRUE(Eventually([&] { return CountThreads() <= threads; }));
  EXPECT_TRUE(Eventually([&] { return CountDescriptors() <= descriptors; }));
}

// The paths of today's first log file in each of the 100 slots, so that a test meets one whatever slot it gets.
std::vector<std::string> TodaysFirstLogFiles(const std::string& directory) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  char date[9];
  std::strftime(date, sizeof date, "%Y%m%d", &today);
  std::vector<std::string> paths;
  for (int slot = 0; slot < 100; ++slot) {
    char name[64];
    std::snprintf(name, sizeof name, "QXTradeAPI_%02d_%s_0.qlg", slot, date);
    paths.push_back(directory + name);
  }
  return paths;
}

// Nothing for a directory.
std::string BytesOf(const std::string& path) {
  if (fs::is_directory(path)) return {};
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The lines of a session that connected, from the opening of the log to its closing.
void ExpectWholeSessionLog(const std::vector<std::string>& lines) {
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "QLG is opened...");
  EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("QXI_StartConnect_B2C success")));
  EXPECT_EQ(lines.back(), "QLG is closed!");
}

TEST_F(EngineTest, DamagedLogFilesInEverySlotAreLeftAloneAndTheLogGoesBesideThem) {
  trader.Release();
  const TempDirectory directory;
  std::map<std::string, std::string> damaged;
  for (const std::string& path : TodaysFirstLogFiles(directory.Path())) {
    damaged[path] = "not a log of ours, " + path.substr(directory.Path().size());
  }
  for (const auto& [path, bytes] : damaged) std::ofstream(path, std::ios::binary) << bytes;

  {
    Trader next(directory.Path());
    next.Connect(front.Address());
    next.LogIn();
  }

  for (const auto& [path, bytes] : damaged) EXPECT_EQ(BytesOf(path), bytes) << path;
  ExpectWholeSessionLog(ReadLogLines(directory.Path()));
}

// Day files that a reader could not follow to their end, or that cannot be opened at all, are passed over too.
TEST_F(EngineTest, ADayLogThatCannotBeOpenedOrWhoseRecordsAreLostIsPassedOver) {
  trader.Release();
  const auto runSession = [this](const std::string& flowPath) {
    Trader client(flowPath);
    client.Connect(front.Address());
    client.LogIn();
  };
  using Damage = std::function<void(const std::string& path, const std::string& sound)>;
  const auto writeFile = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  const std::pair<const char*, Damage> damages[] = {
      {"a directory of its name", [](const std::string& path, const std::string&) { fs::create_directory(path); }},
      {"its last 200 bytes lost",
       [&](const std::string& path, const std::string& sound) {
         writeFile(path, sound.substr(0, sound.size() - 200));
       }},
      {"other bytes after its header", [&](const std::string& path, const std::string& sound) {
         std::string bytes = sound.substr(0, 560);
         while (bytes.size() < sound.size()) bytes += "not a record of ours ";
         writeFile(path, bytes);
       }}};

  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    const TempDirectory directory;
    runSession(directory.Path());
    const std::vector<std::string> first = ListLogFiles(directory.Path());
    ASSERT_EQ(first.size(), 1u);
    const std::string sound = BytesOf(directory.Path() + first.front());
    ASSERT_GT(sound.size(), 1000u);
    fs::remove(directory.Path() + first.front());
    std::map<std::string, std::string> damaged;
    for (const std::string& path : TodaysFirstLogFiles(directory.Path())) {
      damage(path, sound);
      damaged[path] = BytesOf(path);
    }

    runSession(directory.Path());
    for (const auto& [path, bytes] : damaged) {
      EXPECT_EQ(fs::is_directory(path), name == damages[0].first) << path;
      EXPECT_EQ(BytesOf(path), bytes) << path;
    }
    std::vector<std::string> besideThem = ListLogFiles(directory.Path());
    std::erase_if(besideThem, [](const std::string& file) { return !file.ends_with("_1.qlg"); });
    ASSERT_EQ(besideThem.size(), 1u);
    ExpectWholeSessionLog(logfile::ReadLogFile(directory.Path() + besideThem.front()).Lines());
  }
}

// Nothing is read from or written through what is at a log file's name, and the log goes beside it at once.
TEST_F(EngineTest, WhatIsNotARegularFileAtTheDayLogsNameIsLeftAsItIs) {
  trader.Release();
  for (const NameSquatter& squatter : NameSquatters(flow.Path() + "theirs")) {
    SCOPED_TRACE(squatter.kind);
    const TempDirectory directory;
    std::ofstream(flow.Path() + "theirs") << "theirs";
    std::map<std::string, fs::file_type> squatted;
    for (const std::string& path : TodaysFirstLogFiles(directory.Path())) {
      squatter.make(path);
      squatted[path] = fs::symlink_status(path).type();
    }
    {
      Trader client(directory.Path());
      client.Connect(front.Address());
      client.LogIn();
    }
    for (const auto& [path, type] : squatted) EXPECT_EQ(fs::symlink_status(path).type(), type) << path;
    EXPECT_EQ(BytesOf(flow.Path() + "theirs"), "theirs");
    EXPECT_FALSE(fs::exists(flow.Path() + "theirs.missing"));
    std::vector<std::string> besideThem = ListLogFiles(directory.Path());
    std::erase_if(besideThem, [](const std::string& file) { return !file.ends_with("_1.qlg"); });
    ASSERT_EQ(besideThem.size(), 1u);
    ExpectWholeSessionLog(logfile::ReadLogFile(directory.Path() + besideThem.front()).Lines());
  }
}

// For an object made while the system could not give its log what it needs: no log yet, and a whole one after a login.
void ExpectTheLogToBeginLater(const StandInFront& front, const std::string& directory, std::optional<Trader>& client) {
  EXPECT_THAT(ListLogFiles(directory), testing::IsEmpty());
  client->Connect(front.Address());
  client->LogIn();
  EXPECT_TRUE(Eventually([&] { return (*client)->GetTradingDay() && LogContains(directory, "GetTradingDay"); }));
  client.reset();

  const std::vector<std::string> lines = ReadLogLines(directory);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "QLG is opened...");
  EXPECT_EQ(lines.back(), "QLG is closed!");
}

// A full disk at the start, freed once the object exists.
TEST_F(EngineTest, ALogThatCouldNotBeginBeginsOnceTheDiskTakesIt) {
  trader.Release();
  const TempDirectory directory;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  std::optional<Trader> client;
  {
    const FileSizeLimit fullDisk(0);
    client.emplace(directory.Path());
  }
  std::signal(SIGXFSZ, previousHandler);
  ExpectTheLogToBeginLater(front, directory.Path(), client);
}

// A server at its limit of descriptors when the object is made, with descriptors free again by the login.
TEST_F(EngineTest, ALogThatCouldNotClaimItsSlotBeginsOnceDescriptorsAreFree) {
  trader.Release();
  const TempDirectory directory;
  std::optional<Trader> client;
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  const rlimit none{0, descriptors.rlim_max};
  setrlimit(RLIMIT_NOFILE, &none);
  client.emplace(directory.Path());
  setrlimit(RLIMIT_NOFILE, &descriptors);
  ExpectTheLogToBeginLater(front, directory.Path(), client);
}

TEST_F(EngineTest, CreationAndReleaseMayRace) {
  trader.Release();
  std::vector<std::jthread> clients;
  for (int client = 0; client < 4; ++client) {
    clients.emplace_back([&, client] {
      const BrokerProfile account{.user = "user" + std::to_string(client)};
      for (int round = 0; round < 9; ++round) {
        Trader racer(flow.Path());
        if (round % 3 >= 1) racer.Connect(front.Address());
        if (round % 3 == 2) racer.LogIn(account);
      }
    });
  }
  clients.clear();

  EXPECT_EQ(front.Count(6011), 12);
  EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
}

TEST_F(EngineTest, ReleaseEndsEveryWaitForTheFront) {
  // A Release that sat the wait out would outlast the test.
  trader.Release();
  g_timing.defaultTimeout = std::chrono::hours(1);

  for (const int silent : {int{kHandshake}, 6011, 5019, 6018, 6145, 6021}) {
    SCOPED_TRACE(silent);
    StandInFront mute;
    ScriptLogin(mute);
    mute.On(silent).Silence();
    Trader client(flow.Path());
    client.Connect(mute.Address());
    const UserLoginRecord login = Trader::LoginOf(profile);
    client->ReqUserLogin(&login, 1);
    if (silent == 6021) {
      client.WaitFor("OnRspUserLogin");
      const OrderInsertRecord order = Order("1", 1, 3500);
      client->ReqOrderInsert(&order, 2);
    }
    mute.WaitFor(silent);

    client.Release();

    EXPECT_TRUE(Eventually([&] { return mute.OpenLinks().empty(); }));
    EXPECT_EQ(client.Count("OnFrontDisconnected"), 0);
  }
}

TEST_F(EngineTest, ReleaseEndsTheProbing) {
  g_timing.probePause = std::chrono::hours(1);
  const DeafListener deaf;
  trader->RegisterFront(Concat({"tcp://127.0.0.1:", std::to_string(deaf.Port())}).data());
  trader->Init();
  ASSERT_TRUE(Logged("[511]QXI_StartConnect_B2C success"));

  trader.Release();

  EXPECT_TRUE(trader.All().empty());
}

TEST_F(EngineTest, ReleaseWaitsForItsOwnCallbacksOnly) {
  for (const char* callback : {"OnFrontConnected", "OnRspUserLogin"}) {
    SCOPED_TRACE(callback);
    std::latch entered(1);
    std::latch leave(1);
    std::atomic<bool> left = false;
    Trader slow(flow.Path());
    CThostFtdcTraderApi& api = slow.Api();
    slow.During(callback, [&](const Callback&) {
      entered.count_down();
      leave.wait();
      EXPECT_EQ(api.ReqUserLogout(nullptr, 1), -6);
      left = true;
    });
    slow.Connect(front.Address());
    slow.LogIn();
    entered.wait();

    std::jthread releasing([&] {
      slow.Release();
      EXPECT_TRUE(left);
    });
    EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
    Trader(flow.Path()).Connect(front.Address());
    leave.count_down();
  }
}

TEST_F(EngineTest, ReleaseWithoutInitOrFromACallbackLeavesASessionAlone) {
  trader.During("OnRspUserLogin", [&](const Callback&) { trader->Release(); });
  LogIn();
  EXPECT_TRUE(Logged("Release was called from a callback"));
  Trader(flow.Path()).Release();

  ASSERT_EQ(Confirm(1), 0);
  EXPECT_EQ(trader.WaitFor("OnRspSettlementInfoConfirm").errorCode, 0);
}

TEST_F(EngineTest, NullArgumentsAndAMissingCallbackObjectAreTolerated) {
  CThostFtdcTraderApi* const api = CThostFtdcTraderApi::CreateFtdcTraderApi(nullptr);
  ASSERT_NE(api, nullptr);
  api->RegisterFront(nullptr);
  api->RegisterNameServer(nullptr);
  api->Init();
  EXPECT_TRUE(Logged("API还未就绪"));
  EXPECT_STREQ(api->GetTradingDay(), "");
  api->Release();

  trader.Connect(front.Address());
  trader->RegisterSpi(nullptr);
  const UserLoginRecord login = Trader::LoginOf(profile);
  EXPECT_EQ(Confirm(1), -7);
  ASSERT_EQ(trader->ReqUserLogin(&login, 2), 0);
  front.WaitFor(6036);
  front.Cut();
  EXPECT_TRUE(Eventually([&] { return Confirm(3) == -7; }));
  trader.Release();
  EXPECT_EQ(trader.All().size(), 1U);
}

TEST(EngineDeathTest, HostMayExitWhileTheThreadsAreStarting) {
  const TempDirectory flow;
  const auto host = [&] {
    std::exit(CThostFtdcTraderApi::CreateFtdcTraderApi(flow.Path().c_str()) != nullptr ? 0 : 1);
  };
  for (int run = 0; run < 10; ++run) EXPECT_EXIT(host(), testing::ExitedWithCode(0), "^$");
}

TEST(EngineDeathTest, HostMayExitWithoutRelease) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The probing thread has ended by then, and only Release would join it.
  const char* const options = std::getenv("TSAN_OPTIONS");
  setenv("TSAN_OPTIONS", Concat({options != nullptr ? options : "", " report_thread_leaks=0"}).c_str(), 1);

  const auto host = [] {
    StandInFront front;
    ScriptLogin(front);
    std::optional<TempDirectory> flow(std::in_place);
    Trader trader(flow->Path());
    trader.Connect(front.Address());
    trader.LogIn();
    flow.reset();

    // Each answer brings the next request, so the workers are busy while the process ends.
    const SettlementInfoConfirmRecord confirm = {"9000", "800001", "", ""};
    const auto ask = [&](const Callback&) { trader->ReqSettlementInfoConfirm(&confirm, 1); };
    trader.During("OnRspSettlementInfoConfirm", ask);
    ask({});
    trader.WaitFor("OnRspSettlementInfoConfirm", 10);
    std::exit(0);
  };
  EXPECT_EXIT(host(), testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace QuendrixAPI::test
