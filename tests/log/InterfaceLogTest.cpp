/*
 * Calls the interface log's functions with filled, null and unterminated records and compares the
 * lines that reach the file. The fixture opens a log for each test and hands out only the lines
 * added since the last look, so one test can check several groups of calls. The tests at the end
 * take the masking of proxy passwords by itself, without a log.
 */
#include "log/InterfaceLog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/Numbers.h"
#include "common/Strings.h"
#include "log/AddressMask.h"
#include "support/LogFiles.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;
using Log = CInterfaceLog;

constexpr ErrorRecord kSuccess{};
// The message holds a format directive, so "no %s" in an expected line shows that a record's text
// is not used as a format.
constexpr ErrorRecord kFailure{-3, "no %s"};

// Counts the fields of a long line without spelling them out. In sums such as 2 + 55, the 2 stands
// for the request number and the last flag, the rest for the record.
auto HasBars(int count) {
  return ::testing::ResultOf([](const std::string& line) { return std::ranges::count(line, '|'); }, count);
}

class InterfaceLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenLog(m_directory.Path().c_str(), "QXTradeAPI", kApiLogLevel));
    // Takes the opening line out of the way, so that a test sees only its own.
    NewLines();
  }
  void TearDown() override { CloseLog(); }

  std::vector<std::string> NewLines() {
    const std::vector<std::string> lines = ReadLogLines(m_directory.Path());
    return {lines.begin() + std::exchange(m_seen, std::ssize(lines)), lines.end()};
  }

 private:
  TempDirectory m_directory;
  std::ptrdiff_t m_seen = 0;
};

TEST_F(InterfaceLog, CallsWithoutARecord) {
  Log::CreateFtdcTraderApi_log(nullptr, 0);
  Log::CreateFtdcTraderApi_log("flow%n/", 1);
  Log::RegisterSpi_log(nullptr);
  // The fixture serves as some pointer that is not null. The line tells only that there was one,
  // not its value.
  Log::RegisterSpi_log(this);
  Log::RegisterFront_log(nullptr);
  Log::SubscribePrivateTopic_log(2);
  Log::Init_log();
  // One level above what the log was opened with, so the list below has no line for it.
  Log::Join_log(kApiLogLevel + 1);
  Log::LoadExtApi_log(nullptr, "QXVocApi");
  Log::OnFrontDisconnected_log(0x20ab);
  Log::OnRspError_log(&kFailure, 4, true);
  Log::Release_log(3, 255);
  EXPECT_THAT(NewLines(),
              ElementsAre("CInterfaceLog::CreateFtdcTraderApi_log:$NULL|false|",
                          "CInterfaceLog::CreateFtdcTraderApi_log:$flow%n/|true|",
                          "CInterfaceLog::RegisterSpi_log is NULL!", "CInterfaceLog::RegisterSpi_log",
                          "CInterfaceLog::RegisterFront_log:$NULL|", "CInterfaceLog::SubscribePrivateTopic_log:$2|",
                          "Init", "LoadExtApi is NULL!", "CInterfaceLog::OnFrontDisconnected_log:$0x20ab|",
                          "CInterfaceLog::OnRspError_log:$4|true|-3|no %s|", "CInterfaceLog::Release_log:$3|255|"));
}

TEST_F(InterfaceLog, OrderInsertAndItsAnswers) {
  // The request line stops before the last value, 12, and shows the '\0' as an empty field. The
  // answer takes fewer fields: after '4' it jumps to 7.25 and ends there.
  const OrderInsertRecord order{"b", "i", "cu1409", "12", "u",  '2', '0', "1",    "3", 3500, 3, '4',
                                "t", '5', 6,        '\0', 7.25, '8', -9,  "unit", 10,  11,   12};
  Log::ReqOrderInsert_log(&order, 7);
  Log::ReqOrderInsert_log(nullptr, 7);
  Log::OnRspOrderInsert_log(&order, &kSuccess, 7, false);
  // On failure the record is left out, and the line has only the request number, the last flag,
  // the error number and its message.
  Log::OnRspOrderInsert_log(&order, &kFailure, 7, true);
  EXPECT_THAT(
      NewLines(),
      ElementsAre("CInterfaceLog::ReqOrderInsert_log:$7|b|i|cu1409|12|u|2|0|1|3|3500.000000|3|4|t|5|6||7.250000|8|-9|"
                  "unit|10|11|",
                  "The input parameters of function ReqOrderInsert is NULL!",
                  "CInterfaceLog::OnRspOrderInsert_log:$7|false|b|i|cu1409|12|u|2|0|1|3|3500.000000|3|4|7.250000|",
                  "ErrorOnRspOrderInsert$7|true|-3|no %s|"));
}

TEST_F(InterfaceLog, LinesThatPickAndReorderFields) {
  // The line leaves out 3, 5 and 12 and puts "cu" and "u" ahead of "no", so it does not follow the
  // order of the members.
  const OrderActionRecord action{"b", "i", 3, "ref", 5, 6, 7, "SHFE", "no", '0', 1.5, 12, "u", "cu"};
  Log::OnRspOrderAction_log(&action, &kSuccess, 1, true);

  BankFutureTransferRecord transfer{};
  SafeStrCopy(transfer.bank, "bnk");
  SafeStrCopy(transfer.account, "acc");
  Log::OnRspFromFutureToBankByFuture_log(&transfer, &kSuccess, 1, true);

  InvestorRecord investor{"i", "b", "t3", "t4", 'x', "t6", 1, "t8", "t9", "t10", "t11", ""};
  // The line ends in an empty twelfth field although this one is full of 'x', so its content is
  // not shown.
  std::memset(investor.tail12, 'x', sizeof investor.tail12);
  Log::OnRspQryInvestor_log(&investor, &kSuccess, 1, true);

  // The values name their positions, with letters for single characters: a to f are 9 to 14, g is
  // 22 and h is 30. A gap in the expected line thus tells which member is left out, here 26 and
  // 30.
  const ExecOrderRecord exec{"1",  "2",  "3",  "4",  "5",  6,    7,    "8", 'a',  'b',  'c',  'd', 'e',
                             'f',  "15", "16", "17", "18", "19", "20", 21,  'g',  23,   "24", 25,  "26",
                             "27", "28", "29", 'h',  "31", 32,   33,   34,  "35", "36", "37", 38};
  QXExecOrderRecord extended{};
  // The extended record begins with the same members, so the copy fills those and the rest stays
  // zero. Its line follows another order, with d after 5 and 8 before 7.
  std::memcpy(&extended, &exec, sizeof(exec));
  Log::OnRtnExecOrder_log(&exec);
  Log::OnRtnQXExecOrder_log(&extended);

  EXPECT_THAT(
      NewLines(),
      ElementsAre(
          "CInterfaceLog::OnRspOrderAction_log:$1|true|b|i|ref|6|7|SHFE|cu|u|no|1.500000|0|",
          "CInterfaceLog::OnRspFromFutureToBankByFuture_log:$1|true|bnk|acc| ",
          "CInterfaceLog::OnRspQryInvestor_log:$1|true|i|b|t3|t4|x|t6|1|t8|t9|t10|t11||",
          "CInterfaceLog::OnRtnExecOrder_log:$1|2|3|4|5|6|7|8|a|b|c|d|e|f|15|16|17|18|19|20|21|g|23|24|25|27|28|29|"
          "31|32|33|34|35|36|37|38|",
          "CInterfaceLog::OnRtnQXExecOrder_log:$1|2|3|4|5|d|8|7|16|17|18|19|20|21|g|23|24|25|27|28|29|"
          "31|32|33|34|35|36|37|"));
}

TEST_F(InterfaceLog, SuccessWithoutARecordShowsAZeroedOne) {
  // The line keeps its full number of bars without a record, so each field stays at its usual
  // place. Texts come out empty or blank and numbers as zero.
  Log::OnRspQryEWarrantOffset_log(nullptr, &kSuccess, 1, true);
  Log::OnRspQryOrder_log(nullptr, &kSuccess, 1, true);
  Log::OnRspQryAccountregister_log(nullptr, &kSuccess, 1, true);
  Log::OnRspQryInvestorPositionDetail_log(nullptr, &kSuccess, 1, true);
  Log::OnRspQryInvestorOpenCombinePosition_log(nullptr, &kSuccess, 1, true);
  EXPECT_THAT(NewLines(), ElementsAre("CInterfaceLog::OnRspQryEWarrantOffset_log:$1|true||||||||0|", HasBars(2 + 55),
                                      AllOf(HasSubstr("$1|true |"), HasBars(2 + 17)),
                                      AllOf(EndsWith("|0.000000| "), HasBars(2 + 26)), HasBars(2 + 20)));
}

TEST_F(InterfaceLog, UnterminatedTextEndsWithItsArray) {
  QueryInvestorOpenPositionRecord query;
  // Leaves no terminator in the whole record. The runs of 11, 13 and 81 are the widths of the
  // arrays, and a reader that looked for a terminator would run on into the next member.
  std::memset(&query, 'x', sizeof(query));
  Log::ReqQueryInvestorOpenPosition_log(&query, 2);
  EXPECT_THAT(NewLines(), ElementsAre("ReqQueryInvestorOpenPosition$2|" + std::string(11, 'x') + "|" +
                                      std::string(13, 'x') + "|" + std::string(81, 'x') + "|"));
}

TEST_F(InterfaceLog, AbsentPriceIsZeroInMarketDataOnly) {
  DepthMarketDataRecord market{};
  // Market data prints this value as 0.000000, while the ordinary 12.5 beside it is kept.
  market.price5 = market.averagePrice = kNoValue;
  market.price6 = 12.5;
  Log::OnRspQryDepthMarketData_log(&market, &kSuccess, 1, true);
  TradeRecord trade{};
  // A trade prints the same value in full, as a number of 309 digits before the point. The
  // expectation checks its beginning and its end.
  trade.price = kNoValue;
  Log::OnRtnTrade_log(&trade);
  EXPECT_THAT(NewLines(),
              ElementsAre(AllOf(HasSubstr("true|||||0.000000|12.500000|"), EndsWith("|0|0.000000|")),
                          AllOf(HasSubstr("|17976931348623157"), HasSubstr("858368.000000|"), HasBars(30))));
}

TEST_F(InterfaceLog, LineTooLongForARecordIsDropped) {
  // A line is logged whole or not at all, so nothing of this one appears.
  Log::CreateFtdcTraderApi_log(std::string(20000, 'x').c_str(), 0);
  EXPECT_THAT(NewLines(), IsEmpty());
}

TEST_F(InterfaceLog, ConditionalOrdersHaveBareTitlesAndTenDigits) {
  const RemoveConditionalOrderRecord removed{"b", "i", 17};
  // The title comes from the caller. It stands in the line as given, although the function has
  // another name.
  Log::OnRspRemoveConditionalOrder_log(&removed, &kSuccess, "OnRspSelectConditionalOrder", 5, true);
  Log::OnRspConditionalOrder_log(nullptr, &kFailure, "OnRspPauseConditionalOrder", 5, true);
  PLStatusRecord status{};
  // Ten significant digits without trailing zeros: 3500 stays "3500", 1234.567890123 becomes
  // "1234.56789", and 1e10, which needs eleven digits, turns into "1e+10". In the line the first
  // plan's price comes after the other two.
  status.secondPlanPrice = 3500;
  status.thirdPlanPrice = 1234.567890123;
  status.firstPlanPrice = 1e10;
  Log::OnRtnPLStatus_log(&status);
  EXPECT_THAT(
      NewLines(),
      ElementsAre("OnRspSelectConditionalOrder$5|true|b|i|17|", "ErrorOnRspPauseConditionalOrder$5|true|-3|no %s|",
                  AllOf(StartsWith("OnRtnPLStatus:$|||0|0|0|0||3500|1234.56789||1e+10|"), HasBars(34))));
}

TEST_F(InterfaceLog, BulkCancelListsOnlyTheKeysItHas) {
  BulkCancelOrderRecord cancel{"b", "i", "t", '0', 0, {{"7", 1, 2, "DCE", "x"}, {"8", 3, 4, "SHFE", ""}}};
  // A count of 2 lists two keys, and -1 gives the order's line without keys. With 21 there is just
  // the complaint about the count, so the keys are not read past their limit.
  for (const int count : {2, -1, 21}) {
    cancel.nCount = count;
    Log::ReqBulkCancelOrder_log(&cancel, 9);
  }
  Log::ReqBulkCancelOrder_log(nullptr, 9);
  Log::ReqBulkCancelOrder_ErrorKey_log(&cancel.keys[0], 9);
  EXPECT_THAT(NewLines(), ElementsAre("CInterfaceLog::ReqBulkCancelOrder_log:$9|b|i|t|0|2|",
                                      "ReqBulkCancelOrder_Key$9|7|1|2|DCE|x|", "ReqBulkCancelOrder_Key$9|8|3|4|SHFE||",
                                      "CInterfaceLog::ReqBulkCancelOrder_log:$9|b|i|t|0|-1|",
                                      "pBulkCancelOrder->nCount is large:$9|21|",
                                      "The input parameters of function ReqBulkCancelOrder is NULL!",
                                      "ReqBulkCancelOrder_ErrorKey$9|7|1|2|DCE|x|"));

  // Twenty is the largest count that is listed: one line for the order and one for each key, the
  // last 18 of them zeroed.
  cancel.nCount = 20;
  Log::ReqBulkCancelOrder_log(&cancel, 9);
  EXPECT_THAT(NewLines(), SizeIs(1 + 20));
}

TEST_F(InterfaceLog, NoLineShowsASecret) {
  const UserLoginRecord login{"", "b", "u", "secret", "", "", "", "", "secret", ""};
  Log::ReqUserLogin_log(&login, 1);
  const UserPasswordUpdateRecord user{"b", "u", "secret", "secret"};
  Log::ReqUserPasswordUpdate_log(&user, 1);
  Log::OnRspUserPasswordUpdate_log(&user, &kSuccess, 1, true);
  const TradingAccountPasswordUpdateRecord account{"b", "a", "secret", "secret", ""};
  Log::ReqTradingAccountPasswordUpdate_log(&account, 1);
  Log::OnRspTradingAccountPasswordUpdate_log(&account, &kSuccess, 1, true);
  const CFMMCTradingAccountKeyRecord key{"b", "", "a", 1, "secret"};
  Log::OnRspQryCFMMCTradingAccountKey_log(&key, &kSuccess, 1, true);
  // Works on a copy and returns it, so one lambda serves both record types that have these two
  // members.
  const auto withPasswords = [](auto record) {
    SafeStrCopy(record.bankPassword, "secret");
    SafeStrCopy(record.accountPassword, "secret");
    return record;
  };
  const auto transfer = withPasswords(BankFutureTransferRecord{});
  Log::ReqFromBankToFutureByFuture_log(&transfer, 1);
  const auto balance = withPasswords(QueryBankAccountMoneyByFutureRecord{});
  Log::ReqQueryBankAccountMoneyByFuture_log(&balance, 1);
  Log::RegisterFront_log("socks5://front:1/user:secret@proxy:2");
  Log::RegisterNameServer_log("http://names:1/user:secret@proxy:2/A/list");

  // Ten calls must give ten lines. Without the count, a line that was dropped would pass for one
  // that hides its secret.
  EXPECT_THAT(NewLines(), AllOf(SizeIs(10), Each(AllOf(HasSubstr("******"), Not(HasSubstr("secret"))))));
}

TEST(MaskProxyPassword, HidesThePasswordHoweverItIsWritten) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"socks5://h:1/u:pw@p:2", "socks5://h:1/u:******@p:2"},
      {"http://h:1/u:pw@p:2/A/list", "http://h:1/u:******@p:2/A/list"},
      {"socks5://h:1/u:a:b@c/d://e@p:2", "socks5://h:1/u:******@p:2"},
      {"socks5://h:1/me@firm:1234@p:2", "socks5://h:1/me@firm:******@p:2"},
      {"h:1/u:pw@p:2", "h:1/u:******@p:2"},
      {"socks5://u:pw@p:2", "socks5://u:******@p:2"},
      {"socks5://u:12/pw@p:2", "socks5://u:******@p:2"},
      {"socks5://h/u:pw@p:2", "socks5://h/u:******@p:2"},
      {"socks5://h:1/u:pw:p:2", "socks5://h:1/u:******"},
      {"socks5://h:1/u:1234/p:2", "socks5://h:1/u:******"},
      {"socks5://h:1/u:p@ss", "socks5://h:1/u:******"},
      {"socks5://h:1/u:123456", "socks5://h:1/u:******"},
      {"http:h:1/u:pw:2", "http:h:1/u:******:2"},
  };
  for (const auto& [address, masked] : cases) EXPECT_EQ(MaskProxyPassword(address), masked);
}

TEST(MaskProxyPassword, LeavesATextWithoutOneAlone) {
  // A "p:2" after the slash reads as a proxy's host and port and stays. "u:123456" in the test
  // before is hidden, since 123456 lies beyond the highest port, 65535.
  for (const std::string_view text : {"", "tcp://h:1", "tcp://h:1/A/list", "socks4://h:1/p:2", "http://h:1/p:2/A/list",
                                      "Ns[2/0]://h:1", "Ns[5][connect: refused]", "tcp://", "@"}) {
    EXPECT_EQ(MaskProxyPassword(text), text);
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
