#include <cstdlib>

#include "CommFixture.h"
#include "common/Settings.h"

namespace QuendrixAPI::test {
namespace {

using Requests = CommFixture;

TEST_F(Requests, AreStampedWithMacAndStation) {
  ASSERT_EQ(Open(), kSuccess);
  const std::pair<std::string, std::string> stations[] = {{"", "other#QXFT_API"},
                                                          {"a#b", "other#QXFT_API"},
                                                          {"a##", "other#QXFT_API"},
                                                          {"a#b#c", "other#QXFT_API#c"},
                                                          {"a#b#123456", "other#QXFT_API#1234"}};
  for (const auto& [given, sent] : stations) {
    std::string answer;
    ASSERT_EQ(QXI_SendToServer_B2C(kLink, "R||7|6021|9999|" + given + "|alice|pw|| x|", answer), kSuccess);
    const Request request = m_front.Requests(kOrder).back();
    EXPECT_EQ(request.Field(1), QXI_GetMacText());
    EXPECT_THAT(request.text, testing::EndsWith("|7|6021|9999|" + sent + "|alice|pw| | x| "));
  }
}

TEST_F(Requests, ThatCannotBeSentLeaveTheLinkUsable) {
  ASSERT_EQ(Open(), kSuccess);
  std::string answer;
  const std::string half(4070, 'x');
  EXPECT_EQ(QXI_SendToServer_B2C(kLink, "R||7|6021|9999||mallory|pw|", answer), -3001);
  EXPECT_EQ(QXI_SendToServer_B2C(kLink, RequestText(kOrder, "7") + half + "|" + half + "12345678", answer), -4);
  EXPECT_EQ(QXI_SendToServer_B2C(kLink, RequestText(kOrder, "7") + std::string(9000, 'x'), answer), -4);
  EXPECT_EQ(Send(kOrder), kSuccess);
  EXPECT_EQ(m_front.Count(kOrder), 1);
}

TEST_F(Requests, OfFunctionMinusOneGoToThePushQueueInsteadOfTheFront) {
  CSList request("B|local|1|16002");
  std::string answer = "stale";
  EXPECT_EQ(QXI_Request(kLink, -1, request, answer, nullptr, kUseDefaultTimeout), kSuccess);
  EXPECT_EQ(answer, "");
  EXPECT_THAT(TakePushes(2, 0ms), ElementsAre("B|local|1|16002"));

  platform::Event stop;
  stop.Set();
  int connection = kLink;
  std::string records;
  EXPECT_EQ(QXI_ReceivePushData_B2C(connection, records, &stop, 1000), kErrReceive);
  EXPECT_TRUE(Logged("[0]QXI_ReceivePushData_B2C error:[QXI]接收数据出错."));
}

TEST_F(Requests, GetTheirOwnAnswerOnly) {
  setenv("QX_ANSWER_WILDCARD", "1234567890123", 1);
  LoadSettings();
  ASSERT_EQ(Open(), kSuccess);
  m_front.On(kOrder)
      .Push(Row("Y|other id").AsAnswer(QXI_GetMacText(), "6"))
      .Push("A|mac|7|Y|other mac")
      .Answer("Y|own");
  EXPECT_EQ(Ask(kOrder), "own");
  EXPECT_TRUE(Logged("[QXI][300]丢弃一个序号不对的应答包[A|mac|7|Y|other mac]"));

  m_front.On(kOrder).Push("A|1234567890123|01|Y|near miss").Push("A|1234567890123|00|Y|wildcard").Silence();
  EXPECT_EQ(Ask(kOrder), "wildcard");
  m_front.On(kOrder).Push("A|any|thing|Y|no id to check").Silence();
  EXPECT_EQ(Ask(kOrder, ""), "no id to check");

  m_front.On(kOrder).Rows({"Y|row"});
  EXPECT_EQ(Ask(kOrder), "1");
  EXPECT_EQ(Ask(kNextRow, "8"), "row");
}

TEST_F(Requests, AnAnswerThatComesTooLateIsNotTakenForAnother) {
  ASSERT_EQ(Open(), kSuccess);
  m_front.On(kOrder).Silence();
  CSList request(RequestText(kOrder, "9"));
  std::string answer;
  EXPECT_EQ(QXI_Request(kLink, kOrder, request, answer, nullptr, 10), -2);

  m_front.On(6022).Push("A||9|Y|late").Answer("Y|own");
  EXPECT_EQ(Ask(6022, ""), "own");
}

TEST_F(Requests, RowsSentUnaskedAreAllKeptAndNeverOutliveTheirQuery) {
  ASSERT_EQ(Open(), kSuccess);
  m_front.On(kOrder).Handle([](const Call& call) {
    call.Answer(Row("Y").Set(4, 299));
    for (int row = 1; row < 300; ++row) call.Answer(Row("Y").Set(4, row));
    call.Push("B|||15006|all rows are in");
  });
  m_front.On(6022).Answer("Y|fresh");
  const auto beginPaging = [&] {
    EXPECT_EQ(Ask(kOrder), "299");
    EXPECT_EQ(TakePushes(1).size(), 1u);
  };

  beginPaging();
  for (int row = 1; row < 300; ++row) ASSERT_EQ(Ask(kNextRow), std::to_string(row));
  EXPECT_EQ(m_front.Count(kNextRow), 0);

  beginPaging();
  EXPECT_EQ(Ask(6022, ""), "fresh");

  beginPaging();
  ASSERT_EQ(Open(kLoginText + "|||2|"s), kSuccess);
  m_front.On(kNextRow).Answer("Y|fresh");
  EXPECT_EQ(Ask(kNextRow), "fresh");
}

// A front that repeats an answer, or the last row of a paged one: what the request does not expect is not kept, and
// the log tells of the first such answer of the connection, then of their count at a falling pace, not at each request.
TEST_F(Requests, AnswersBeyondWhatTheirRequestExpectsAreDropped) {
  ASSERT_EQ(Open(), kSuccess);
  const auto repeat = [](const Row& answer) {
    return [answer](const Call& call) {
      for (int copy = 0; copy < 500; ++copy) call.Answer(answer);
      call.Push("B|||15006|all copies are in");
    };
  };
  m_front.On(kOrder).Handle(repeat("Y|own"));
  m_front.On(6022).Rows({"Y|row"});
  m_front.On(kNextRow).Once().Handle(repeat("Y|row"));
  m_front.On(kNextRow).Answer("Y|fresh");

  EXPECT_EQ(Ask(kOrder), "own");
  EXPECT_EQ(TakePushes(1).size(), 1u);
  EXPECT_EQ(QXI_CountWaitingAnswers(kLink), 0);
  EXPECT_EQ(Ask(6022, "8"), "1");
  EXPECT_EQ(Ask(kNextRow, "8"), "row");
  EXPECT_EQ(TakePushes(1).size(), 1u);
  EXPECT_EQ(QXI_CountWaitingAnswers(kLink), 0);
  EXPECT_EQ(Ask(kNextRow, "8"), "fresh");
  EXPECT_EQ(m_front.Count(kNextRow), 2);

  const auto countLines = [&](std::string_view text) {
    const std::vector<std::string> lines = ReadLogLines(m_logDirectory.Path());
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(Eventually([&] {
    Ask(kOrder);
    TakePushes(1);
    return countLines("more answers beyond what their requests expect in") > 0;
  }));
  EXPECT_EQ(countLines("[300]Dropped an answer beyond what its request expects["), 1);
  EXPECT_EQ(countLines("more answers beyond what their requests expect in"), 1);
}

TEST_F(Requests, StrayAnswersNeitherPileUpNorHoldBackPushes) {
  ASSERT_EQ(Open(), kSuccess);
  ASSERT_EQ(Send(kOrder), kSuccess);
  for (int i = 1; i <= 200; ++i) m_front.Push("A|||Y|stray " + std::to_string(i));
  CatchUp();
  EXPECT_FALSE(Logged("stray 64]"));
  EXPECT_TRUE(Logged("stray 65]"));
}

TEST_F(Requests, ALostLinkEndsTheWaitAfterItIsReportedButKeepsAnAnswer) {
  m_front.On(kOrder).Cut();
  m_front.On(6022).Handle([](const Call& call) {
    call.Answer("Y|last words");
    call.Front().Cut(call.link);
  });
  ASSERT_EQ(Open(), kSuccess);
  EXPECT_EQ(Send(kOrder), -5);
  EXPECT_THAT(TakeChanges(), ElementsAre(Change{2, 5}, Change{5, 6}));
  EXPECT_EQ(Send(kOrder), -20);

  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(Open(), kSuccess);
    EXPECT_EQ(Ask(6022), "last words");
  }
}

// The login and the flow-control query that went out before the limits were known hold places under them.
TEST_F(Requests, OverTheLimitAClientIsRefusedAndTheLibraryWaits) {
  m_front.On(kFlowQuery).Once().Answer("Y||100,4");
  ASSERT_EQ(Open(), kSuccess);
  EXPECT_TRUE(Logged("启用流控，每1秒最多100笔请求，每5秒最多4笔请求."));
  EXPECT_EQ(Send(kOrder), kSuccess);
  EXPECT_EQ(Send(kNextRow), kSuccess);
  EXPECT_EQ(Send(kOrder), kSuccess);
  EXPECT_EQ(Send(kOrder), -3007);
  EXPECT_TRUE(Logged("[300]QXI_SendToServer_B2C error:[QXI_B2C]超出流控.[每5秒指令上限4]"));
  EXPECT_EQ(Send(kNextRow), kSuccess);

  auto waiting = InBackground([] { return Send(6022, ""); });
  EXPECT_TRUE(Eventually([&] { return Logged("|6022|"); }));
  QXI_Close_B2C(kLink);
  EXPECT_EQ(waiting.get(), -20);
  EXPECT_EQ(m_front.Count(6022), 0);

  Restart();
  m_front.On(kFlowQuery).Once().Answer("Y||1");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Open(), kSuccess);
  EXPECT_EQ(Send(kOrder), -3007);
  EXPECT_EQ(Send(kOrder, ""), kSuccess);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(Requests, SecretsInAnswersStayOutOfTheLog) {
  const Row login = Row("Y|shown-login").Set(39, "SECRET");
  const Row key = Row("Y|shown-key").Set(7, {"SECRET", "SECRET", "SECRET"});
  m_front.On(kLogin).Answer(login);
  m_front.On(6056).Push(login.AsAnswer("stray", "1")).Push(key.AsAnswer("stray", "2")).Answer(key);
  ASSERT_EQ(Open(), kSuccess);
  std::string answer;
  for (const int function : {kLogin, 6056}) {
    EXPECT_EQ(QXI_SendToServer_B2C(kLink, RequestText(function, "7"), answer), kSuccess);
    EXPECT_THAT(answer, testing::HasSubstr("SECRET"));
  }
  for (const char* line : {"|7|Y|shown-login|", "|7|Y|shown-key|", "stray|1|Y|", "stray|2|Y|"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_FALSE(Logged("SECRET"));
  EXPECT_FALSE(Logged("s3cret"));
}

}  // namespace
}  // namespace QuendrixAPI::test
