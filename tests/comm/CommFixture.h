#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "comm/QXInter.h"
#include "comm/QXInterB2C.h"
#include "comm/RecordFields.h"
#include "common/Timing.h"
#include "log/Log.h"
#include "support/Eventually.h"
#include "support/LogFiles.h"
#include "support/StandInFront.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;

// The communication library with its log, a stand-in front and one started connection. Unless a test shortens them,
// the waits outlast the test, so whatever returns was ended by something other than a time-out.
class CommFixture : public testing::Test {
 protected:
  using Change = std::pair<int, int>;

  static constexpr int kLink = 300;
  static constexpr int kLogin = 6011;
  static constexpr int kOrder = 6021;
  static constexpr int kFlowQuery = 5019;
  static constexpr char kLoginText[] = "R||1|6011|9999|own|alice|s3cret|";

  CommFixture() {
    g_timing.defaultTimeout = 10min;
    g_timing.connectionTick = 10min;
    OpenLog(m_logDirectory.Path().c_str(), "comm", kApiLogLevel);
    Restart();
  }

  ~CommFixture() override {
    QXI_CleanUp_B2C();
    CloseLog();
    g_timing = {};
  }

  // With the present g_timing.
  static void Restart() {
    QXI_CleanUp_B2C();
    EXPECT_EQ(QXI_InitSystem_B2C(1, RecordChange, ""), kSuccess);
    StartLink();
  }

  static void Restart(CCommInitRecord record) {
    QXI_CleanUp_B2C();
    record.stateCallback = RecordChange;
    EXPECT_EQ(QXI_InitSystem(record), kSuccess);
    StartLink();
  }

  // A short tick brings reconnects on; heartbeats are off, so that a slow machine does not lose the link.
  static void RestartWithQuickReconnect() {
    g_timing.connectionTick = 5ms;
    CCommInitRecord record;
    record.heartbeat.answerTime = 0;
    record.defaultTimeoutMs = static_cast<int>(g_timing.defaultTimeout.count());
    Restart(record);
  }

  // The changes of state since the last call.
  static std::vector<Change> TakeChanges() {
    const std::lock_guard lock(s_mutex);
    return std::exchange(s_changes, {});
  }

  static bool Reported(Change change) {
    return Eventually([&] {
      const std::lock_guard lock(s_mutex);
      return std::find(s_changes.begin(), s_changes.end(), change) != s_changes.end();
    });
  }

  static CFrontAddress AddressOf(int port, std::string host = "127.0.0.1") {
    CFrontAddress address;
    address.host = std::move(host);
    address.port = port;
    return address;
  }

  int Open(std::string_view login = kLoginText, int flags = kFlagNoDelay) {
    std::string answer;
    return QXI_Open_B2C(kLink, AddressOf(m_front.Port()), flags, login, answer);
  }

  static std::string RequestText(int function, std::string_view id) {
    return "R||" + std::string(id) + "|" + std::to_string(function) + "|9999|own|alice|s3cret|";
  }

  static int Send(int function, std::string_view id = "7") {
    std::string answer;
    return QXI_SendToServer_B2C(kLink, RequestText(function, id), answer);
  }

  // Field 4 of the answer, or the error's number.
  static std::string Ask(int function, std::string_view id = "7") {
    std::string answer;
    const int result = QXI_SendToServer_B2C(kLink, RequestText(function, id), answer);
    return result == kSuccess ? std::string(FieldOf(answer, 4)) : std::to_string(result);
  }

  // Fewer when they do not come.
  static std::vector<std::string> TakePushes(std::size_t count, std::chrono::milliseconds patience = kPatience) {
    std::vector<std::string> taken;
    int connection = 0;
    std::string records;
    while (taken.size() < count &&
           QXI_ReceivePushData_B2C(connection, records, nullptr, static_cast<int>(patience.count())) == kSuccess) {
      EXPECT_EQ(connection, kLink);
      EXPECT_TRUE(records.ends_with('\0'));
      for (std::string_view rest = records; !rest.empty();) taken.emplace_back(TakePiece(rest, '\0'));
    }
    return taken;
  }

  // Returns when the receive thread has handled everything that the front sent before.
  void CatchUp() {
    m_front.Push("B|||15006|", kAllLinks);
    EXPECT_THAT(TakePushes(1), ElementsAre("B|||16006|"));
  }

  template <class Work>
  static auto InBackground(Work work) {
    return std::async(std::launch::async, work);
  }

  bool Logged(std::string_view text) const { return LogContains(m_logDirectory.Path(), text); }

  TempDirectory m_logDirectory;
  StandInFront m_front;

 private:
  static void StartLink() {
    EXPECT_EQ(QXI_StartConnect_B2C(kLink), kSuccess);
    TakeChanges();
  }

  static void RecordChange(int /*connection*/, int oldState, int newState) {
    const std::lock_guard lock(s_mutex);
    s_changes.emplace_back(oldState, newState);
  }

  static inline std::mutex s_mutex;
  static inline std::vector<Change> s_changes;  // guarded by s_mutex
};

}  // namespace QuendrixAPI::test
