#pragma once

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/CSList.h"
#include "push/PushEngine.h"
#include "support/Row.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {

using Texts = std::vector<std::string>;

// The session's side of a push engine: it only keeps what it is told.
struct FakeSession final : PushSession {
  StreamIdentity GetStreamIdentity() const override { return stream; }
  bool DeliverPush(std::string_view record, bool /*isReplayed*/) override {
    return delivered.emplace_back(record), true;
  }
  bool RequestOrderResync(std::string_view exchange, std::string_view localOrderNo, std::string_view unit) override {
    resyncs.push_back(Concat({exchange, " ", localOrderNo, " ", unit}));
    return canResync;
  }
  void PutBackPush(std::string_view record) override { putBack.emplace_back(record); }
  void SetPrivateSeq(int sequence) override { privateSequence = sequence; }
  void SetPublicSeq(int sequence) override { publicSequence = sequence; }

  StreamIdentity stream;
  bool canResync = true;
  Texts delivered;
  Texts resyncs;
  Texts putBack;
  int privateSequence = 0;
  int publicSequence = 0;
};

// Heads, by who built the record.
inline constexpr const char* kServer = "B|1|1,1";
inline constexpr const char* kLibrary = "B||";
inline constexpr const char* kSnapshot = "B|Z|";

inline std::string Text(const std::string& head, const Row& row) {
  const std::string answer = row.AsAnswer();
  return head + answer.substr(answer.find("|||") + 2);
}

// Every record is about order 7 of five lots, at exchange "S" and business unit "U1".
inline Row Order(char status, int traded, int sequence, int topic = 16002) {
  return Row::Topic(topic)
      .Set(8, {7, "S"})
      .Set(13, status)
      .Set(21, {5, 100, traded, 0, 5 - traded, "X7"})
      .Set(38, {sequence, "", 0, "U1"});
}

inline Row Change(char status, int traded, int sequence) { return Order(status, traded, sequence, 16004); }

inline Row CombOrder(char status, int traded, int sequence, int topic = 16008) {
  return Row::Topic(topic)
      .Set(8, {7, status, sequence, "X7", "", "S", "", "U1"})
      .Set(24, {5 - traded, traded, 0, 5})
      .Set(40, 0);
}

inline Row SnapshotTrade(int tradeNo, int volume) {
  return Row::Topic(16005)
      .Set(8, {"S", "", 7, "", "", "cu1"})
      .Set(21, {volume, "", 101})
      .Set(27, {"X7", tradeNo})
      .Set(34, {0, tradeNo, "U1", "", 0});
}

// `traded` counts this trade.
inline Row Trade(int tradeNo, int volume, int traded, int sequence) {
  return SnapshotTrade(tradeNo, volume)
      .Set(11, {traded == 5 ? 'c' : 'p', "text"})
      .Set(22, 5 - traded)
      .Set(34, sequence)
      .Set(51, traded);
}

// "p 2/3" for an order with two lots traded and three remaining, "change ..." for its change, "trade 1" for a trade.
inline std::string Summary(const std::string& record) {
  const CSList fields(record);
  const auto state = [&](int status, int traded, int remaining) {
    return Concat({fields.Text(status), " ", fields.Text(traded), "/", fields.Text(remaining)});
  };
  switch (fields.Int(3)) {
    case 16002:
      return state(13, 23, 25);
    case 16004:
      return fields.Int(40) == 0 ? "change " + state(13, 23, 25) : "refused";
    case 16008:
      return state(9, 25, 24);
    case 16009:
      return "change " + state(9, 25, 24);
    case 16005:
      return Concat({"trade ", fields.Text(35)});
    default:
      return fields.GetAt(3);
  }
}

class PushFixture : public testing::Test {
 protected:
  explicit PushFixture(bool sequenced) {
    m_session.stream = {sequenced, m_flow.Path(), "b1", "u1", "20240102", "20240103"};
  }

  // `keepsStream` false: the flow path cannot keep the stream, and the engine goes on for the login alone.
  void Login(int resumeType = 0, bool keepsStream = true) {
    m_session.delivered.clear();
    EXPECT_EQ(m_engine.Init(m_session).has_value(), !keepsStream);
    m_engine.SetPrivateResume(resumeType);
  }

  void Push(const std::string& head, const Row& row) { m_engine.OnPush(Text(head, row)); }

  // As the push thread: takes what was delivered since the last call, and gives the summaries.
  Texts Take() {
    Texts summaries;
    for (const std::string& record : std::exchange(m_session.delivered, {})) {
      m_engine.AfterCallback(CSList(record).Int(3));
      summaries.push_back(Summary(record));
    }
    return summaries;
  }

  std::string PathOf(const std::string& name) const { return m_flow.Path() + "u1/" + name; }

  std::string Read(const std::string& name) const {
    std::ostringstream contents;
    contents << std::ifstream(PathOf(name), std::ios::binary).rdbuf();
    return contents.str();
  }

  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }

  TempDirectory m_flow;
  FakeSession m_session;
  PushEngine m_engine;
};

}  // namespace QuendrixAPI::test
