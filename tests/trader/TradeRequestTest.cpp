#include <cstring>
#include <limits>

#include "TraderFixture.h"

namespace QuendrixAPI::test {
namespace {

using Api = CThostFtdcTraderApi;

class TradeRequestTest : public TraderFixture {
 protected:
  void SetUp() override {
    trader.Connect(front.Address());
    UserLoginRecord login = Trader::LoginOf(profile);
    SafeStrCopy(login.userProductInfo, "robot");
    frontNo = trader.TryLogIn(login).As<RspUserLoginRecord>().frontNo;
    front.WaitFor(6036);
  }

  // Its broker is not the login's, so that the text shows which of the two is sent.
  template <class Record>
  Record Of(const char* instrument = "") const {
    auto record = OfInvestor<Record>();
    SafeStrCopy(record.broker, "77");
    SafeStrCopy(record.instrument, instrument);
    return record;
  }

  // A record of this session with the reference 5, as a push would have left it in a cache.
  template <class Record>
  Record Cached(char (Record::*reference)[13]) const {
    Record record{};
    record.frontNo = frontNo;
    record.sessionNo = kFirstSessionNo;
    SafeStrCopy(record.*reference, "5");
    SafeStrCopy(record.exchange, "DCE");
    SafeStrCopy(record.instrument, "cached");
    SafeStrCopy(record.businessUnit, "seat");
    return record;
  }

  // `expected` begins at the function number. "<login>" stands for fields 5 to 7, "<session>" for front and session.
  template <class Record>
  void ExpectText(int (Api::*operation)(const Record*, int), const Record& record, std::string expected) {
    for (const auto& [mark, text] : {std::pair{"<login>|", kLogin}, {"<session>", std::to_string(frontNo) + "#5001"}}) {
      if (const auto at = expected.find(mark); at != std::string::npos) expected.replace(at, std::strlen(mark), text);
    }
    const int function = std::stoi(expected);
    const int nth = front.Count(function) + 1;
    ASSERT_EQ((trader.Api().*operation)(&record, 7), 0) << expected;
    EXPECT_EQ(BuiltText(front.WaitFor(function, nth)), "R||7|" + expected);
  }

  int frontNo = 0;
};

TEST_F(TradeRequestTest, OrderTexts) {
  OrderInsertRecord order = Order(" 12", 3, 3500.5);
  SafeStrCopy(order.broker, "77");
  order.direction = '1';
  order.offsetFlags[0] = '3';
  order.stopPrice = 9;
  order.requestId = 55;
  order.minVolume = 2;
  order.orderOption1 = 61;
  order.orderOption2 = 62;
  const std::string tail = "|9.000000|robot|55|<session># 12|A|1||2||2|";
  ExpectText(&Api::ReqOrderInsert, order, "6021|77|<login>|S|qa2703|1|2|0|3|3500.500000|10000011|11|0|0" + tail);

  OrderInsertRecord whole = order;
  whole.volumeCondition = '3';
  whole.hedgeFlags[0] = '3';
  ExpectText(&Api::ReqOrderInsert, whole, "6021|77|<login>|S|qa2703|1|2|1|3|3500.500000|10000011|11|0|1" + tail);

  OrderInsertRecord market = order;
  market.priceType = market.timeCondition = '1';
  ExpectText(&Api::ReqOrderInsert, market, "6021|77|<login>|S|qa2703|1|2|0|3|3500.500000|10000011|11|0|2" + tail);
  market.limitPrice = -0.00001;
  SafeStrCopy(market.instrument, "unlisted");
  ExpectText(&Api::ReqOrderInsert, market, "6021|77|<login>||unlisted|1|2|0|3|-0.000010|@||1|2" + tail);

  const std::string spread = "6101|77|<login>|10000012|D|12|61|2|1|3|-50.000000|SP|0|0|62|1|2|0|qm2703|";
  order.limitPrice = -50;
  SafeStrCopy(order.instrument, kCombination);
  ExpectText(&Api::ReqOrderInsert, order, spread + "qm2705|||robot|55|<session># 12|J|||||2|");
  SafeStrCopy(order.instrument, "SP qm2703&qm2703-C-3000");
  ExpectText(&Api::ReqOrderInsert, order, spread + "qm2703-C-3000|||robot|55|<session># 12|J|||||2|");
}

// A code outside its list is never refused, not even a '|', which would end its field; nor is a volume: the back end
// judges both.
TEST_F(TradeRequestTest, SendsACodeOutsideItsListAsNoneAndAVolumeUnchecked) {
  const struct {
    const char* name;
    char& (*code)(OrderInsertRecord&);
    int field;
    const char* sent;
  } cases[] = {
      {"direction", [](OrderInsertRecord& order) -> char& { return order.direction; }, 10, "@"},
      {"offset", [](OrderInsertRecord& order) -> char& { return order.offsetFlags[0]; }, 11, "@"},
      {"hedge", [](OrderInsertRecord& order) -> char& { return order.hedgeFlags[0]; }, 12, "@"},
      {"price type", [](OrderInsertRecord& order) -> char& { return order.priceType; }, 17, "@"},
      {"time condition", [](OrderInsertRecord& order) -> char& { return order.timeCondition; }, 18, "@"},
      {"volume condition", [](OrderInsertRecord& order) -> char& { return order.volumeCondition; }, 18, "0"},
  };
  int reference = 0;
  for (const auto& [name, code, field, sent] : cases) {
    OrderInsertRecord order = Order(std::to_string(++reference), 1, 1);
    code(order) = '|';
    const int nth = front.Count(6021) + 1;
    ASSERT_EQ(Insert(order, reference), 0) << name;
    EXPECT_EQ(front.WaitFor(6021, nth).Field(field), sent) << name;
  }

  const int nth = front.Count(6021) + 1;
  ++reference;
  ASSERT_EQ(Insert(Order(std::to_string(reference), -1, 1), reference), 0);
  EXPECT_EQ(front.WaitFor(6021, nth).Field(13), "-1");
}

TEST_F(TradeRequestTest, CancelTextsTakeWhatTheClientLacksFromTheCache) {
  auto cached = Cached(&OrderRecord::orderRef);
  SafeStrCopy(cached.localOrderNo, "L1");
  SafeStrCopy(cached.exchangeOrderNo, "900");
  Session().GetOrderCache().Add(cached);

  auto action = Of<OrderActionRecord>();
  SafeStrCopy(action.exchange, "DCE");
  SafeStrCopy(action.exchangeOrderNo, "900");
  action.limitPrice = 1.5;
  action.volumeChange = 4;
  ExpectText(&Api::ReqOrderAction, action, "6022|77|<login>|D|cached|||||1.500000|L1|4||12|seat|");

  SafeStrCopy(action.exchangeOrderNo, "0");
  SafeStrCopy(action.instrument, "given");
  ExpectText(&Api::ReqOrderAction, action, "6022|77|<login>|D|given|||||1.500000||4||12||");

  action.frontNo = frontNo;
  action.sessionNo = kFirstSessionNo;
  SafeStrCopy(action.orderRef, "5");
  cached.installId = 1;
  Session().GetOrderCache().Add(cached);
  ExpectText(&Api::ReqOrderAction, action, "6102|77|<login>|12|seat|L1|2|");
}

TEST_F(TradeRequestTest, ExerciseTexts) {
  auto insert = Of<ExecOrderInsertRecord>(kOption.id);
  SafeStrCopy(insert.execOrderRef, "8");
  insert.volume = 3;
  insert.requestId = 55;
  insert.hedgeFlag = '3';
  insert.actionType = '2';
  insert.positionDirection = '2';
  insert.reserveFlag = '0';
  const std::string text = "6251|77|<login>|D|qm2703-C-3000|2|1|3|10000012|12|robot|55|<session>#8|||1||0|1|";
  ExpectText(&Api::ReqExecOrderInsert, insert, text + "|");
  insert.closeFlag = 'x';
  ExpectText(&Api::ReqExecOrderInsert, insert, text + "x|");

  auto cached = Cached(&ExecOrderRecord::execOrderRef);
  SafeStrCopy(cached.localOrderNo, "L2");
  Session().GetExecOrderCache().Add(cached);
  auto action = Of<ExecOrderActionRecord>();
  SafeStrCopy(action.exchange, "DCE");
  SafeStrCopy(action.execOrderRef, "5");
  action.frontNo = frontNo;
  action.sessionNo = kFirstSessionNo;
  ExpectText(&Api::ReqExecOrderAction, action, "6252|77|<login>|D|L2|12|seat|5001|");
}

TEST_F(TradeRequestTest, QuoteTexts) {
  auto ask = Of<ForQuoteInsertRecord>(kOption.id);
  SafeStrCopy(ask.forQuoteRef, "8");
  ExpectText(&Api::ReqForQuoteInsert, ask, "6254|9000|<login>|D|qm2703-C-3000|10000012|12|robot|7|<session>#8||5001||");

  auto quote = Of<QuoteInsertRecord>(kOption.id);
  SafeStrCopy(quote.quoteRef, "9");
  SafeStrCopy(quote.orderRefA, "10");
  SafeStrCopy(quote.orderRefB, "11");
  quote.priceA = 81;
  quote.priceB = 79;
  quote.volumeA = 5;
  quote.volumeB = 6;
  quote.offsetFlagA = '3';
  quote.offsetFlagB = '0';
  quote.hedgeFlagB = '3';
  ExpectText(
      &Api::ReqQuoteInsert, quote,
      "6164|9000|<login>|D|12|10000012|qm2703-C-3000|1|0|79.000000|6|2|81.000000|5||||robot|7|<session>#9#10#11|");

  auto cached = Cached(&QuoteRecord::quoteRef);
  SafeStrCopy(cached.quoteSysNo, "900");
  Session().GetQuoteCache().Add(cached);
  auto action = Of<QuoteActionRecord>();
  action.actionRef = 12;
  SafeStrCopy(action.exchange, "DCE");
  SafeStrCopy(action.exchangeQuoteNo, "900");
  ExpectText(&Api::ReqQuoteAction, action, "6165|9000|<login>|D|12|900|seat|");
}

TEST_F(TradeRequestTest, AccountTexts) {
  const std::string account = "|other#QXFT_API|800001|fund-secret|";
  auto transfer = BankRequest<BankFutureTransferRecord>();
  transfer.amount = 1234.5;
  ExpectText(&Api::ReqFromBankToFutureByFuture, transfer,
             "6041|77" + account + "bank-secret|1234.500000|01|1|6200000000000001|");
  SafeStrCopy(transfer.bank, "2");
  ExpectText(&Api::ReqFromFutureToBankByFuture, transfer, "6041|77" + account + "bank-secret|1234.500000|02|2||");
  ExpectText(&Api::ReqQueryBankAccountMoneyByFuture, BankRequest<QueryBankAccountMoneyByFutureRecord>(),
             "6041|9000" + account + "bank-secret||05|1|6200000000000001|");
  ExpectText(&Api::ReqTradingAccountPasswordUpdate, kNewAccountPassword, "6024|9000" + account + "next-secret|");
  ExpectText(&Api::ReqUserPasswordUpdate, kNewPassword, "6023|9000|<login>|new-secret|");
  ExpectText(&Api::ReqSettlementInfoConfirm, {"77", "800001", "", ""}, "6071|77|<login>|");
  ExpectText(&Api::ReqUserLogout, {"77", "800001"}, "6061|77|<login>||5001|");
}

TEST_F(TradeRequestTest, ATextThatFillsItsArrayIsReadNoFurther) {
  OrderInsertRecord order = Order("1", 1, 1);
  std::memset(order.instrument, 'x', sizeof order.instrument);
  Insert(order, 1);
  EXPECT_EQ(front.WaitFor(6021).Field(9), std::string(81, 'x'));
}

TEST_F(TradeRequestTest, BadInputIsRefusedAtTheCallAndThroughOnRspError) {
  int requestId = 0;
  const auto expectRefusal = [&](int result, int code, const char* text) {
    ASSERT_EQ(result, code) << requestId;
    const Callback error = trader.WaitForAnswers(requestId).back();
    EXPECT_EQ(std::tie(error.name, error.errorCode, error.errorText, error.thread),
              std::make_tuple("OnRspError", code, text, kTradeAnswerThread));
  };

  expectRefusal(trader->ReqOrderInsert(nullptr, ++requestId), -6,
                "The input parameters of function ReqOrderInsert is NULL!");
  const char* const inReference = "The input parameters of function ReqOrderInsert have a '|' or '#' in a reference!";
  const char* const inField = "The input parameters of function ReqOrderInsert have a '|' in a field!";
  for (const auto& [order, text] : {std::pair{Order("1|", 1, 1), inReference},
                                    {Order("1#2", 1, 1), inReference},
                                    {Order("1", 1, 1, "a|b"), inField},
                                    {Order("1", 1, 1, "SP a&|"), inField}}) {
    expectRefusal(Insert(order, ++requestId), -6, text);
  }

  using Limits = std::numeric_limits<double>;
  for (const auto& order :
       {Order("1", 1, -0.00002), Order("1", 1, Limits::max()), Order("1", 1, Limits::quiet_NaN()),
        Order("1", 1, Limits::max(), kCombination), Order("1", 1, -Limits::infinity(), kCombination)}) {
    expectRefusal(Insert(order, ++requestId), -8, "Function ReqOrderInsert has illegal price!");
  }
  auto transfer = BankRequest<BankFutureTransferRecord>();
  transfer.amount = Limits::infinity();
  expectRefusal(trader->ReqFromFutureToBankByFuture(&transfer, ++requestId), -8,
                "Function ReqFromFutureToBankByFuture has illegal price!");

  auto exercise = Of<ExecOrderInsertRecord>();
  exercise.actionType = '3';
  EXPECT_EQ(trader->ReqExecOrderInsert(&exercise, 100), -9);
  exercise.actionType = '1';
  exercise.closeFlag = '|';
  expectRefusal(trader->ReqExecOrderInsert(&exercise, ++requestId), -6,
                "The input parameters of function ReqExecOrderInsert have a '|' in a field!");

  LogOut(101);
  trader.WaitForAnswers(101);
  expectRefusal(Insert(Order("1", 1, 1), ++requestId), -7, "The investor does not have logined yet!");
  EXPECT_EQ(trader.Count("OnRspError"), requestId) << "an unknown exercise kind has no callback";
  EXPECT_EQ(front.Count(6021) + front.Count(6101) + front.Count(6041) + front.Count(6251), 0);
}

// Each copy of the session's login wipes its passwords when it goes: none is left in memory that is given back.
TEST(RequestTextTest, ACopyOfTheLoginWipesItsPasswordsAsItGoes) {
  alignas(CLoginInfo) unsigned char storage[sizeof(CLoginInfo)];
  auto* const login = new (storage) CLoginInfo{};
  SafeStrCopy(login->password, "open-sesame");
  SafeStrCopy(login->accountPassword, "open-vault");
  login->~CLoginInfo();
  const std::string left(reinterpret_cast<const char*>(storage), sizeof storage);
  EXPECT_EQ(left.find("open-"), std::string::npos);
}

TEST(RequestTextTest, RefusesATextThatWouldNotFitAMessage) {
  RequestText text(CLoginInfo{}, kUserLogout, 1);
  text.Add(std::string(2046 - text.Text().size(), 'x'));
  EXPECT_EQ(text.Refusal(), std::nullopt);
  EXPECT_EQ(text.Empty().Refusal(), kBadInput);
  EXPECT_EQ(text.Fault(), kTooLongToSend);
}

TEST_F(TradeRequestTest, AReferenceInUseIsAnsweredBeforeTheCallReturns) {
  Session().GetExecOrderCache().Add(Cached(&ExecOrderRecord::execOrderRef));
  auto ask = Of<ForQuoteInsertRecord>();
  SafeStrCopy(ask.forQuoteRef, "5");
  auto quote = Of<QuoteInsertRecord>();
  SafeStrCopy(quote.quoteRef, "6");
  SafeStrCopy(quote.orderRefA, "7");
  SafeStrCopy(quote.orderRefB, "5");
  auto action = Of<QuoteActionRecord>();
  action.actionRef = 5;

  EXPECT_EQ(Insert(Order("5", 1, 1), 1), 0);
  EXPECT_EQ(trader->ReqForQuoteInsert(&ask, 2), 0);
  EXPECT_EQ(trader->ReqQuoteInsert(&quote, 3), 0);
  EXPECT_EQ(trader->ReqQuoteAction(&action, 4), 0);

  for (const char* name : {"OnRspOrderInsert", "OnRspForQuoteInsert", "OnRspQuoteInsert", "OnRspQuoteAction"}) {
    ASSERT_EQ(trader.Count(name), 1) << name;
    const Callback answer = trader.WaitFor(name);
    EXPECT_TRUE(answer.HasRecord());
    EXPECT_EQ(std::tie(answer.errorCode, answer.errorText),
              std::make_tuple(1, "Quendrix平台下单失败[报单引用输入过小]"));
  }
  Insert(Order("6", 1, 1), 5);
  EXPECT_EQ(front.WaitFor(6021).Field(2), "5");
}

TEST_F(TradeRequestTest, TheQueueTakes1024RequestsForEachObjectAliveAndOneMore) {
  front.On(6071).Silence();
  Confirm(1);
  front.WaitFor(6071);
  const auto fill = [&] {
    int taken = 0;
    while (taken < 5000 && Confirm(2) == 0) ++taken;
    return taken;
  };

  EXPECT_EQ(fill(), 1025);
  {
    const Trader second(flow.Path());
    EXPECT_EQ(fill(), 1024);
  }
  const Trader third(flow.Path());
  EXPECT_EQ(fill(), 0) << "the released object took its room with it";

  const Callback error = trader.WaitFor("OnRspError");
  EXPECT_EQ(error.errorCode, -2);
  EXPECT_EQ(
      error.errorText,
      "The request instruction of function ReqSettlementInfoConfirm over the max quantity of unhandled requests!");
}

// The loads after a login are the library's own: a trade queue that another object's requests fill keeps none of them
// out, and the login that the front accepted succeeds.
TEST_F(TradeRequestTest, ALoginsLoadsAreQueuedBehindAFullQueue) {
  constexpr int kLastLoad = 6036;
  Trader other(flow.Path());
  const Gate loginAnswer;
  SendAnotherLogin(other, [&](Rule& login) { login.Hold(loginAnswer); });

  int taken = 0;
  while (taken < 5000 && Confirm(2) == 0) ++taken;
  EXPECT_EQ(taken, 2 * 1024 + 1);
  loginAnswer.Release();

  EXPECT_EQ(other.WaitFor("OnRspUserLogin").errorCode, 0);
  front.WaitFor(kLastLoad, 2);
}

// A login that waited for the last session's pushes was taken when the client made it: the requests of another object
// that filled the trade queue meanwhile do not refuse it when the push thread puts it back.
TEST_F(TradeRequestTest, ALoginPutBackBehindTheLastSessionsPushesIsQueuedBehindAFullQueue) {
  constexpr int kNextLogin = 500;
  const BrokerProfile otherProfile{.user = "800002"};
  Trader other(flow.Path());
  other.Connect(front.Address());
  other.LogIn(otherProfile);
  const Gate confirmAnswer;
  other.During("OnRtnQuote", [&](const Callback&) {
    other.During("OnRtnQuote", nullptr);
    UserLogoutRecord logout{};
    SafeStrCopy(logout.broker, otherProfile.broker);
    SafeStrCopy(logout.user, otherProfile.user);
    ASSERT_EQ(other->ReqUserLogout(&logout, 1), 0);
    other.WaitForAnswers(1);
    const UserLoginRecord login = Trader::LoginOf(otherProfile);
    ASSERT_EQ(other->ReqUserLogin(&login, kNextLogin), 0);
    // Once the front holds this, the trade thread has put the login behind the push in hand.
    front.On(6071).Once().Hold(confirmAnswer);
    Confirm(1);
    front.WaitFor(6071);
    int taken = 0;
    while (taken < 5000 && Confirm(2) == 0) ++taken;
    EXPECT_EQ(taken, 2 * 1024 + 1);
    // Delivered once the push thread has put the login back.
    front.Push(Row::Topic(15014).AsPush());
  });
  front.Push(Row::Topic(15014).AsPush());

  trader.WaitFor("OnRtnQuote", 2);
  confirmAnswer.Release();
  const Callback login = other.WaitForAnswers(kNextLogin).back();
  EXPECT_EQ(std::tie(login.name, login.errorCode), std::make_tuple("OnRspUserLogin", 0));
}

TEST_F(TradeRequestTest, ABankBalanceQueryThatDoesNotFitTheQueryQueueIsRefused) {
  front.On(6038).Silence();
  OpenQueryLink(1);
  const QryExchangeRecord query{};
  for (int queued = 0; queued < 1025; ++queued) ASSERT_EQ(trader->ReqQryExchange(&query, 2), 0);

  const auto balance = BankRequest<QueryBankAccountMoneyByFutureRecord>();
  EXPECT_EQ(trader->ReqQueryBankAccountMoneyByFuture(&balance, 3), 0);
  EXPECT_EQ(trader.WaitForAnswers(3).back().errorCode, -2);
}

}  // namespace
}  // namespace QuendrixAPI::test
