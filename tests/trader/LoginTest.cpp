/*
 * Drives trader logins against a front whose answers the test scripts, and checks both ends: the
 * requests that reach the front and the callbacks that reach the client. A case scripts or refuses
 * answers with front.On, logs in through the fixture, then compares the recorded requests, the
 * login record or the log. The later cases cover the rate limit that the login itself announces,
 * what a repeated login keeps from the one before, and what a whole session writes to the log. A
 * script has to be in place before the login that is to meet it. The first test needs no front and
 * feeds LoginFailed reasons that are too long.
 */
#include "RateLimitFixture.h"
#include "TraderFixture.h"
#include "common/Settings.h"
#include "platform/Process.h"
#include "trader/Errors.h"

namespace QuendrixAPI::test {
namespace {

using testing::ElementsAreArray;

// A reason too long for the error text is cut before the character that does not fit whole, of two bytes or four.
TEST(LoginFailed, CutsALongReasonAtACharacterBoundary) {
  // The two widths of character that the reasons are built from. A cut inside either one would
  // leave a broken character at the end of the text.
  const std::string_view kPair = "\xD6\xD0";
  const std::string_view kQuad = "\x81\x30\x81\x30";
  // One byte of the array is kept for the terminating zero.
  constexpr std::size_t kRoom = sizeof(ErrorRecord::errorText) - 1;
  // An empty reason gives the bare text, so a reason is expected to follow that text, a colon and
  // a space.
  const std::string head = LoginFailed({}).errorText + std::string(": ");
  // The lead shifts where the characters start. The two pair cases differ by one byte of room, so
  // one of them must end with a byte left over, and two neighbouring sizes cannot both be
  // multiples of four for the quads. With 10 bytes after the head, for example, "x" and quads give
  // (10 - 1) / 4 = 2 whole characters and one byte unused.
  const struct {
    std::string lead;
    std::string_view character;
    std::size_t whole;  // how many of the characters fit
  } cases[] = {{"", kPair, (kRoom - head.size()) / 2},
               {"x", kPair, (kRoom - head.size() - 1) / 2},
               {"xy", kQuad, (kRoom - head.size() - 2) / 4},
               {"x", kQuad, (kRoom - head.size() - 1) / 4}};
  for (const auto& c : cases) {
    std::string reason = c.lead;
    // This makes at least 400 bytes, since the cut is exercised only by a reason that overruns the
    // text.
    for (int i = 0; i < 200; ++i) reason += c.character;
    const ErrorRecord error = LoginFailed(reason);
    EXPECT_EQ(error.errorCode, 2);
    EXPECT_EQ(std::string(error.errorText), head + reason.substr(0, c.lead.size() + c.whole * c.character.size()))
        << c.lead << " " << c.character.size();
  }
}

class LoginTest : public TraderFixture {
 protected:
  // What has been sent but for the next-row requests.
  std::vector<std::string> Texts() const {
    // Takes what the front has recorded so far without waiting, so a caller must first wait for
    // the last request it expects. Next-row requests are left out because their number follows the
    // rows of the scripted tables.
    std::vector<std::string> texts;
    for (const Request& request : front.Requests()) {
      if (request.function != kNextRow) texts.push_back(BuiltText(request));
    }
    return texts;
  }

  const std::string version = GetLibraryVersion();
  // Computed from the running test's own path, as a fixed text would hold for one place of the
  // executable only.
  const std::string clientTag = std::to_string(HashString(platform::ExecutablePath())) + "1";
};

TEST_F(LoginTest, SendsTheLoginTheLoadersAndTheInitialLoadsInOrder) {
  // With this position the login also sends 6013, which it does not by default, as
  // AnswerCarriesTheSessionAndTheExchangeClocks checks.
  trader->SubscribePrivateTopic(0);
  trader.Connect(front.Address());
  UserLoginRecord login = Trader::LoginOf(profile);
  SafeStrCopy(login.clientAddress, "10.1.2.3");
  trader.TryLogIn(login);
  // 6013 is the last request expected, so waiting for it keeps the comparison from reading a list
  // that is still growing.
  front.WaitFor(6013);

  const std::string expected[] = {
      "R||9000|6011|9000|" + kLogin + "10.1.2.3|1|1|||" + version + "||||||||||" + clientTag + "|",
      "R|||5019||other#QXFT_API|800001||FLOWCONTROL|",
      "R|||9901||" + kLogin,
      "R|||6038||" + kLogin,
      "R|||6153||" + kLogin,
      "R|||6018||" + kLogin + "|||a|",
      "R|||6105||" + kLogin,
      "R|||6040||" + kLogin,
      "R|||6042||" + kLogin,
      "R|||6030||" + kLogin,
      "R|||6037||" + kLogin,
      "R|||6026||" + kLogin + "2||STATUS|",
      "R|||6145||" + kLogin + "|||",
      "R|||6257||" + kLogin + "|||||||",
      "R|||6036||" + kLogin,
      "R|||6013|9000|" + kLogin + "||||||||||a|",
  };
  // The match covers order and length, so a load that is added, dropped or moved in the login
  // fails here.
  EXPECT_THAT(Texts(), ElementsAreArray(expected));
  EXPECT_EQ(BuiltText(front.WaitFor(kNextRow)), "R|||0||" + kLogin);
  // Four exchanges, five instruments, a combination, four trading codes, one bank and four clocks.
  EXPECT_EQ(front.Count(kNextRow), 19);
}

TEST_F(LoginTest, AOneTimePasswordSelectsTheLongForm) {
  trader.Connect(front.Address());
  UserLoginRecord login = Trader::LoginOf(profile);
  SafeStrCopy(login.oneTimePassword, "135790");
  SafeStrCopy(login.protocolInfo, "proto");
  SafeStrCopy(login.interfaceProductInfo, "3");
  trader.TryLogIn(login);

  // TryLogIn has returned with the answer, so the login is already recorded as the first text. No
  // client address was set, which leaves its field empty, unlike in the short form above.
  EXPECT_EQ(Texts()[0],
            "R||9000|6011|9000|" + kLogin + "|1|1|3||" + version + "|2|3|||135790|proto||QXCA||" + clientTag + "|");
}

TEST_F(LoginTest, AnswerCarriesTheSessionAndTheExchangeClocks) {
  const auto clock = [](const char* secondCode, int offset) { return Row().Set(3, secondCode).Set(5, offset); };
  // The offsets are seconds on top of the login time 09:00:00: 62 for code 12 gives 09:01:02, and
  // 3600 for code 14 gives 10:00:00. Code 99 belongs to none of the four exchange times, so its 5
  // seconds must not show up in the record.
  front.On(6037).Rows({clock("11", 1), clock("12", 62), clock("99", 5), clock("13", 3), clock("14", 3600)});
  const RspUserLoginRecord login = LogInAndSettle();

  EXPECT_STREQ(login.tradingDay, "20270104");
  EXPECT_STREQ(login.broker, "9000");
  EXPECT_STREQ(login.user, "800001");
  EXPECT_STREQ(login.systemName, kSystemName);
  EXPECT_EQ(login.frontNo, HashString(kFrontName));
  EXPECT_EQ(login.sessionNo, kFirstSessionNo);
  EXPECT_STREQ(login.maxOrderRef, "1");
  EXPECT_THAT(
      (std::vector<std::string>{login.loginTime, login.shfeTime, login.dceTime, login.czceTime, login.cffexTime}),
      testing::ElementsAre("09:00:00", "09:00:01", "09:01:02", "09:00:03", "10:00:00"));
  EXPECT_STREQ(trader->GetTradingDay(), "20270104");
  const Callback answer = trader.WaitFor("OnRspUserLogin");
  // A successful answer comes on the trade answer thread, while FailsWithEachLoadThatItNeeds
  // expects a failed login on the trade thread.
  EXPECT_EQ(std::tie(answer.errorText, answer.requestId, answer.isLast, answer.thread),
            std::make_tuple("正确", Trader::kLoginRequestId, true, kTradeAnswerThread));

  // The confirmation goes out behind the login, so once it is answered a 6013 sent by the login
  // would have been counted.
  Confirm(1);
  trader.WaitForAnswers(1);
  EXPECT_EQ(front.Count(6013), 0) << "by default the private stream begins at the login";
}

TEST_F(LoginTest, SurvivesWhatIsOptionalAndAnAnswerTooLongForAMessage) {
  const std::string filler(1000, 'x');
  // Four fields of 1000 characters take the message past the 2047 at which the log cuts it, yet
  // the session number in field 41 and the day in field 43 must still be read.
  front.On(6011).Answer(Row("Y").Set(4, {filler, filler, filler, filler}).Set(41, {77, "", profile.tradingDay, ""}));
  // These two may be refused without failing the login, unlike the loads listed in
  // FailsWithEachLoadThatItNeeds.
  front.On(6153).Refuse(1, "no");
  front.On(6042).Refuse(1, "no");
  // An answer without rows is accepted here, although a refusal of the same request fails the
  // login.
  front.On(6037).Rows({});

  const RspUserLoginRecord login = LogIn();

  EXPECT_EQ(login.sessionNo, 77);
  EXPECT_STREQ(login.tradingDay, "20270104");
  EXPECT_STREQ(login.loginTime, kServerTime);
  EXPECT_TRUE(Logged("QueryBankAcc Error!"));
  EXPECT_TRUE(Logged("was cut to 2047"));
}

TEST_F(LoginTest, FailsWithEachLoadThatItNeeds) {
  trader.Connect(front.Address());
  for (const int function : {9901, 6038, 6018, 6105, 6040, 6030, 6037}) {
    SCOPED_TRACE(function);
    // Once limits the refusal to this round, so the next login gets past this load and on to the
    // one refused then.
    front.On(function).Once().Refuse(1, "no");
    const Callback answer = trader.TryLogIn(Trader::LoginOf(profile));

    EXPECT_EQ(std::tie(answer.errorCode, answer.errorText, answer.isLast, answer.thread),
              std::make_tuple(2, "客户登录失败", true, kTradeThread));
    EXPECT_FALSE(answer.HasRecord());
    // The refused request is the last one sent, as the login stops there.
    EXPECT_EQ(front.Requests().back().function, function);
    // The link may close a little after the callback, and the next round should start with none
    // open.
    EXPECT_TRUE(Eventually([&] { return front.OpenLinks().empty(); }));
  }
}

TEST_F(LoginTest, ANumberedStreamIsCheckedInPlaceOfTheLoads) {
  profile.pa5457 = true;
  profile.sysMode = true;
  UseProfile();
  trader.Connect(front.Address());
  // The request carries the public resume type plus one: 0 gives 1, 1 gives "2,0" and 2 gives 3.
  // The answer must name the login's trading day and hold 1 in both flags. The first three rows
  // each break one of these conditions and get error 2; the last meets them all.
  const std::tuple<int, const char*, const char*, int> cases[] = {
      {0, "0|1|2,0|", "Y||20270105|1|1|", 2},
      {1, "0|2,0|2,0|", "Y||20270104|0|1|", 2},
      {2, "0|3|2,0|", "Y||20270104|1|0|", 2},
      {2, "0|3|2,0|", "Y||20270104|1|1|", 0},
  };
  for (const auto& [publicResume, positions, answer, errorCode] : cases) {
    trader->SubscribePublicTopic(publicResume);
    front.On(5457).Answer(answer);
    EXPECT_EQ(trader.TryLogIn(Trader::LoginOf(profile)).errorCode, errorCode) << answer;
    EXPECT_EQ(Texts().back(), "R|||5457||" + kLogin + positions);
  }
  for (const int unasked : {6153, 6105, 6145}) EXPECT_EQ(front.Count(unasked), 0) << unasked;
}

TEST_F(LoginTest, IsRefusedAtTheCallInTheWrongStateOrForAUserThatNamesNoDirectory) {
  UserLoginRecord login = Trader::LoginOf(profile);
  // Without a connection the call returns -1 and leaves a log line but no OnRspError, so the
  // errors listed below begin with the one for the null record.
  EXPECT_EQ(trader->ReqUserLogin(&login, 1), -1);
  EXPECT_TRUE(Logged("API未连接网关"));

  trader.Connect(front.Address());
  EXPECT_EQ(trader->ReqUserLogin(nullptr, 2), -6);
  for (const char* user : {"", ".", "..", "a/b", "a\\b", "a|b"}) {
    SafeStrCopy(login.user, user);
    EXPECT_EQ(trader->ReqUserLogin(&login, 2), -6) << user;
  }
  // A record that is there is not called NULL.
  const auto texts = [&] {
    std::vector<std::string> found;
    for (const Callback& error : trader.All("OnRspError")) found.push_back(error.errorText);
    return found;
  };
  // The null record and the six users make seven errors, which arrive as callbacks and so have to
  // be waited for.
  ASSERT_TRUE(Eventually([&] { return texts().size() == 7; }));
  const std::string noDirectory =
      "The input parameters of function ReqUserLogin have a user that cannot name a directory!";
  EXPECT_THAT(texts(), testing::ElementsAre("The input parameters of function ReqUserLogin is NULL!", noDirectory,
                                            noDirectory, noDirectory, noDirectory, noDirectory,
                                            "The input parameters of function ReqUserLogin have a '|' in a field!"));

  LogIn();
  login = Trader::LoginOf(profile);
  EXPECT_EQ(trader->ReqUserLogin(&login, 3), -1);
  EXPECT_TRUE(Logged("现状态为已登录，无需再次登录"));
  EXPECT_EQ(trader.Count("OnRspError"), 7);
  // None of the refused calls reached the front; the one login it saw is that of LogIn.
  EXPECT_EQ(front.Count(6011), 1);
}

TEST_F(LoginTest, WaitsForItsTurnUnderARateLimit) {
  constexpr std::size_t kPerSecond = 6;
  // The first number limits a second; the second one, for windows of five seconds, is 0 and sets
  // no limit.
  profile.flowControl = std::to_string(kPerSecond) + ",0";
  UseProfile();
  LogInAndSettle();

  // The login and its flow-control query count against the limit that it announces, and so do the loaders and the
  // loads behind them: each goes out once the request that held its place before it is a second old.
  std::vector<std::chrono::steady_clock::time_point> arrivals;
  for (const Request& request : front.Requests()) {
    if (request.function != kNextRow) arrivals.push_back(request.arrival);
  }
  // With twelve requests or fewer the loop below would compare too little to show that the limit
  // holds from window to window.
  ASSERT_GT(arrivals.size(), 2 * kPerSecond) << "the loads fill more than two windows";
  // Comparing request n with request n - 6 checks a sliding window: request 6 must come a second
  // after request 0, request 7 a second after request 1, and so on.
  for (std::size_t n = kPerSecond; n < arrivals.size(); ++n) {
    EXPECT_GE(arrivals[n] - arrivals[n - kPerSecond], kOneSecond) << "request " << n;
  }
  EXPECT_EQ(front.Count(6037), 1);
}

TEST_F(LoginTest, AFreshOneForgetsTheTablesAndKeepsOrdersForTheSameUserAndDayOnly) {
  profile.sysMode = true;
  UseProfile();
  const RspUserLoginRecord first = LogInAndSettle();
  OrderRecord order{};
  order.frontNo = first.frontNo;
  order.sessionNo = first.sessionNo;
  SafeStrCopy(order.orderRef, "41");
  // The lambda keeps its own request number between calls, so its two logouts use 1 and 2, clear
  // of the numbers given elsewhere in this test.
  auto logInAgain = [&, requestId = 0]() mutable {
    LogOut(++requestId);
    trader.WaitForAnswers(requestId);
    return std::string(LogInAndSettle().maxOrderRef);
  };
  // Puts reference 41 into the order cache and also sends an order with it. The session number is
  // read again each time, as the record was first filled from the first login.
  const auto useReference = [&] {
    order.sessionNo = Session().GetSessionID();
    Session().GetOrderCache().Add(order);
    Insert(Order("41", 1, 3500), 100);
  };

  useReference();
  ScriptLogin(front);
  // The second login finds these two tables empty, so the order and the transfer sent after it
  // show whether rows of the first login are still in use.
  front.On(6040).Rows({});
  front.On(6042).Rows({});
  EXPECT_EQ(logInAgain(), "41");
  Insert(Order("42", 1, 3500), 101);
  const auto transfer = BankRequest<BankFutureTransferRecord>();
  trader->ReqFromBankToFutureByFuture(&transfer, 102);
  EXPECT_EQ(front.WaitFor(6021).Field(12), "0") << "the hedge flag is converted again";
  EXPECT_EQ(front.WaitFor(6021).Field(15), "@");
  EXPECT_EQ(front.WaitFor(6041).Field(12), "");

  // The user stays the same and only the day changes, which is enough to start the references at 1
  // again.
  profile.tradingDay = "20270105";
  UseProfile();
  EXPECT_EQ(logInAgain(), "1");

  // Reference 41 is in use again, now on the new day, so the 1 expected below comes from the
  // change of user alone.
  useReference();
  LogOut(200);
  trader.WaitForAnswers(200);
  profile.user = "800002";
  EXPECT_STREQ(LogIn().maxOrderRef, "1");
}

TEST_F(LoginTest, NoSecretOfAWholeSessionReachesTheLog) {
  // The planted token and the one-time password below both end in "-secret", which the pattern at
  // the end looks for.
  front.On(6011).Answer(Row("Y").Set(39, "token-secret").Set(43, {profile.tradingDay, ""}));
  for (const int function : {6023, 6024, 6041}) front.On(function).Answer("Y|");
  trader.Connect(front.Address());
  UserLoginRecord login = Trader::LoginOf(profile);
  SafeStrCopy(login.oneTimePassword, "once-secret");
  trader.TryLogIn(login);

  const auto transfer = BankRequest<BankFutureTransferRecord>();
  const auto balance = BankRequest<QueryBankAccountMoneyByFutureRecord>();
  Insert(Order("1", 1, 3500), 1);
  trader->ReqFromBankToFutureByFuture(&transfer, 2);
  trader->ReqFromFutureToBankByFuture(&transfer, 3);
  trader->ReqQueryBankAccountMoneyByFuture(&balance, 4);
  trader->ReqTradingAccountPasswordUpdate(&kNewAccountPassword, 5);
  trader->ReqUserPasswordUpdate(&kNewPassword, 6);
  trader.WaitForAnswers(6);
  // Both transfers and the balance query go out as 6041, hence three.
  front.WaitFor(6041, 3);
  // Cutting the link and waiting for the second connection brings the reconnect into the log as
  // well.
  front.Cut();
  trader.WaitFor("OnFrontConnected", 2);
  trader.Release();

  const std::vector<std::string> lines = ReadLogLines(flow.Path());
  // Shows that requests are logged at all; without it the loop below would also pass on an empty
  // log.
  EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("|6023|")));
  for (const std::string& line : lines) EXPECT_THAT(line, testing::Not(testing::ContainsRegex("sesame|-secret")));
}

}  // namespace
}  // namespace QuendrixAPI::test
