#include "comm/ExtDllManager.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "comm/PushQueue.h"
#include "comm/QXInter.h"
#include "platform/Process.h"
#include "support/CommLogLines.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;

class ExtensionsTest : public testing::Test {
 protected:
  // The tests share one configuration file, so they take turns.
  ExtensionsTest() { flock(m_turn, LOCK_EX); }
  ~ExtensionsTest() override {
    std::remove(m_file.c_str());
    close(m_turn);
  }

  void Configure(int count, const std::vector<std::string>& entries) const {
    std::ofstream file(m_file);
    file << "; extensions\r\n[EXTDLL]\r\nDLLCOUNT = " << count << "\r\n";
    for (std::size_t k = 0; k < entries.size(); ++k) file << "DLL" << k + 1 << "=" << entries[k] << "\r\n";
  }

  void Load(int count, const std::vector<std::string>& entries) {
    Configure(count, entries);
    m_manager.LoadAll();
  }

  bool SampleIsLoaded() const {
    void* handle = dlopen((m_directory + "sample.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    return handle != nullptr && dlclose(handle) == 0;
  }

  const int m_turn = open(platform::ExecutablePath().c_str(), O_RDONLY | O_CLOEXEC);
  const std::string m_directory = platform::ExecutableDirectory();
  const std::string m_file = m_directory + "QXInterM.ini";
  CommLogLines m_log;
  PushQueue m_queue;
  ExtDllManager m_manager{m_queue};
};

TEST_F(ExtensionsTest, InitialisesCleansUpOnceAndUnloads) {
  Load(1, {"  sample.so , echo %s, more "});
  EXPECT_TRUE(SampleIsLoaded());
  m_manager.UnloadAll();
  m_manager.UnloadAll();
  EXPECT_FALSE(SampleIsLoaded());
  EXPECT_THAT(m_log.Lines(), ElementsAre("[QXI]" + m_directory + " <echo %s, more>",
                                         "[QXI]Extended DLL [sample.so][sample of 256] Loaded Successed.",
                                         "[QXI]Total 1 ExtDll Loaded", "[QXI]cleaned up"));
}

TEST_F(ExtensionsTest, RefusesPushesWithoutDataOrWithANegativeLength) {
  Load(1, {"sample.so,push"});
  EXPECT_THAT(m_log.Lines(), Contains("[QXI]push gave 0").Times(2));
  EXPECT_THAT(m_log.Lines(), Contains("[QXI]push gave -14").Times(2));
}

TEST_F(ExtensionsTest, PushesCopiesIntoTheLibrarysQueueBetweenStartUpAndCleanUp) {
  Configure(1, {"sample.so,push"});
  ASSERT_EQ(QXI_InitSystem({}), kSuccess);
  std::vector<std::string> pushed;
  int connection = 0;
  for (std::string records; QXI_ReceivePushData(connection, records, nullptr, 0) == kSuccess;) {
    EXPECT_EQ(connection, 0x01020304);
    pushed.push_back(records);
  }
  EXPECT_THAT(pushed, ElementsAre("B|1\0B|2\0"s, std::string(8186, 'B') + '\0'));
  QXI_CleanUp();
  EXPECT_FALSE(SampleIsLoaded());
}

TEST_F(ExtensionsTest, LeavesFaultyExtensionsOut) {
  Load(5, {"sample.so", "missing.so,", "incomplete.so,", "sample.so,refuse", "sample.so,throw in init"});
  EXPECT_FALSE(SampleIsLoaded());
  EXPECT_THAT(m_log.Lines(),
              ElementsAre("[QXI]File missing.so 不存在, 装载失败,  扩展功能将被禁止.",
                          "[QXI]接口库 incomplete.so 格式不对.", "[QXI]Call Init() in sample.so return 3.",
                          "[QXI]Call Init() in sample.so exception.", "[QXI]Total 0 ExtDll Loaded"));
}

TEST_F(ExtensionsTest, SurvivesExceptionsAfterInit) {
  Load(1, {"sample.so,throw later"});
  m_manager.UnloadAll();
  EXPECT_THAT(m_log.Lines(),
              ElementsAre("[QXI]Call GetDllInfo() in sample.so exception.",
                          "[QXI]Extended DLL [sample.so][] Loaded Successed.", "[QXI]Total 1 ExtDll Loaded",
                          "[QXI]Call CleanUp() in sample.so exception.", "[QXI][0]CleanUp return -1"));
}

TEST_F(ExtensionsTest, TellsOfAFaultyLineAndKeepsWhatCameBefore) {
  Load(2, {"sample.so,\r\nstray words", "sample.so,"});
  EXPECT_EQ(m_log.Lines().front(), "[QXI]" + m_file + " has a faulty line; the rest of it is ignored.");
  EXPECT_EQ(m_log.Lines().back(), "[QXI]Total 1 ExtDll Loaded");
}

TEST_F(ExtensionsTest, LoadsBetweenNoneAndTen) {
  const std::vector<std::string> entries(15, m_directory + "sample.so,");
  Load(-1, entries);
  EXPECT_THAT(m_log.Lines(), ElementsAre("[QXI]Total 0 ExtDll Loaded"));
  Load(15, entries);
  EXPECT_EQ(m_log.Lines().back(), "[QXI]Total 10 ExtDll Loaded");
}

}  // namespace
}  // namespace QuendrixAPI::test
