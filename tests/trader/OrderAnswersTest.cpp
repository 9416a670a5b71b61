/*
 * Follows orders, combinations, exercises and quotes from the request to the callbacks that its
 * answer brings. A test scripts the front's answer for a function number, logs in, sends requests
 * through the trader or its option extension, and waits for reports by order reference, callback
 * name or request number. Where a test checks that nothing more is reported, it first calls Settle
 * or waits for the answer to a later request, because callbacks arrive on other threads. States
 * are written as the fixture's StateOf gives them: "1 2/3" is status 1 with 2 traded and 3
 * remaining.
 */
#include <functional>

#include "support/Extensions.h"
#include "trader/OrderFixture.h"

namespace QuendrixAPI::test {
namespace {

using testing::ElementsAre;

using OrderAnswersTest = OrderFixture;

// The parameter becomes profile.pa5457, so the same life of an order runs once with it off and
// once with it on.
class OrderLifeTest : public OrderFixture, public testing::WithParamInterface<bool> {};

TEST_P(OrderLifeTest, AnOrderIsQueuedPartlyFilledAndCancelled) {
  profile.pa5457 = GetParam();
  // Created after the flag is set and before the login, since it takes both the front and the
  // profile.
  TradingDay day(front, profile);
  LogIn();

  const OrderInsertRecord order = Order("7", 5, kRestingPrice);
  ASSERT_EQ(trader->ReqOrderInsert(&order, 1), 0);
  WaitForState("7", "3 0/5");
  day.Fill(TradingDay::kFirstLocalNo, 2);
  // The cancel is built from the report of the partial fill, so the order is known to have traded
  // 2 of 5 before it is cancelled. The 3 that remain stay in the last state, "5 2/3".
  const OrderActionRecord cancel = CancelOf(WaitForState("7", "1 2/3"));
  ASSERT_EQ(trader->ReqOrderAction(&cancel, 2), 0);
  WaitForState("7", "5 2/3");

  EXPECT_THAT(Fills(), ElementsAre(2));
  const std::vector<OrderRecord> reports = Reports("7");
  const auto byTraded = [](const OrderRecord& a, const OrderRecord& b) { return a.volumeTraded < b.volumeTraded; };
  // A report must not take the traded volume back. Equal neighbours pass, so a state may be
  // reported twice; with pa5457 set, the check below asks for exactly three reports.
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end(), byTraded));
  if (profile.pa5457) {
    EXPECT_THAT(States("7"), ElementsAre("3 0/5", "1 2/3", "5 2/3"));
  }
}

INSTANTIATE_TEST_SUITE_P(UnderBothEngines, OrderLifeTest, testing::Bool());

TEST_F(OrderAnswersTest, AnAcceptedOrderAndItsCancelByExchangeNumberAreReportedWithoutAnyPush) {
  // The key joins front number, session number and order reference, so this is order 7 of session
  // 2 at front 1.
  const BrokerOrder accepted{.volume = 5, .product = "prod", .key = "1#2#7", .localNo = 31, .exchangeNo = 4001};
  front.On(6021).Answer(InsertAnswer(accepted));
  front.On(6022).Answer(CancelAnswer(accepted));
  LogIn();

  const OrderInsertRecord order = Order("7", 5, kRestingPrice);
  trader->ReqOrderInsert(&order, 1);
  // No push is scripted for the order, so this report can come only from the answer to the insert.
  EXPECT_STREQ(trader.WaitFor("OnRtnOrder").As<OrderRecord>().statusText, "等待发出");

  // The cancel names the exchange and the exchange's number but no order reference, yet the report
  // that follows must carry reference 7.
  auto cancel = OfInvestor<OrderActionRecord>();
  SafeStrCopy(cancel.exchange, kShfe.id);
  SafeStrCopy(cancel.exchangeOrderNo, "4001");
  trader->ReqOrderAction(&cancel, 2);
  const auto cancelling = trader.WaitFor("OnRtnOrder", 2).As<OrderRecord>();
  EXPECT_STREQ(cancelling.statusText, "等待撤除");
  EXPECT_STREQ(cancelling.orderRef, "7");
  EXPECT_STREQ(cancelling.userProductInfo, "prod");
}

TEST_F(OrderAnswersTest, ALateAnswerDoesNotReviveAnOrderThatTheExchangeRefused) {
  const BrokerOrder accepted{.key = "1#2#7", .localNo = 31};
  // The copy keeps the key and the local number, so the refusal concerns the same order as the
  // answer, with a higher version.
  BrokerOrder refused = accepted;
  refused.status = 'q';
  refused.version = 1;
  const Gate answer;
  // The push goes out first, while the answer is held at the gate until the test releases it.
  front.On(6021).Push(OrderChangePush(refused, 1).AsPush()).Hold(answer).Answer(InsertAnswer(accepted));
  LogIn();

  const OrderInsertRecord order = Order("7", 1, kRestingPrice);
  trader->ReqOrderInsert(&order, 1);
  // The refusal has to be reported before the gate opens; otherwise the answer might not be the
  // late one, and the test would prove nothing.
  WaitForState("7", "5 0/1");
  answer.Release();
  // A report caused by the late answer would have arrived by the time this returns, so the single
  // state below is final.
  Settle();
  EXPECT_THAT(States("7"), ElementsAre("5 0/1"));
}

TEST_F(OrderAnswersTest, ACombinationIsAcceptedAndCancelled) {
  const Row accepted = Row("Y")
                           .Set(5, {31, 'n', 0})
                           .Set(10, {kDce.code, "", kBusinessUnit, 0})
                           .Set(21, {5, 0, 0, 5, -50, "SP"})
                           .Set(33, {kNearLeg.id, kFarLeg.id})
                           .Set(47, "1#2#7");
  front.On(6101).Answer(accepted);
  // The rule with Once takes the first cancel and the standing rule the second. The second answer
  // is a copy of the accepted row with field 6 turned from 'n' to 'd' and field 7 from 0 to 1,
  // which moves the order from "3 0/5" to "5 0/5".
  front.On(6102).Once().Refuse(26, "too early");
  front.On(6102).Answer(Row(accepted).Set(6, {'d', 1}));
  LogIn();

  // The price of a combination may be negative, here -50.
  const OrderInsertRecord order = Order("7", 5, -50, kCombination);
  trader->ReqOrderInsert(&order, 1);
  const OrderRecord queued = WaitForState("7", "3 0/5");
  EXPECT_STREQ(queued.instrument, kCombination);

  const OrderActionRecord cancel = CancelOf(queued);
  trader->ReqOrderAction(&cancel, 2);
  EXPECT_EQ(trader.WaitFor("OnRspOrderAction").errorCode, 26);
  // The same record is sent again, as a refused cancel leaves the order queued and open to
  // another.
  trader->ReqOrderAction(&cancel, 3);
  WaitForState("7", "5 0/5");
}

TEST_F(OrderAnswersTest, ARefusalWithoutAUsableCodeDoesNotReadAsSuccess) {
  // Code 0 would read as success and "E7" is not a number, so both have to reach the client as -1
  // with the text kept. Request 11 meets the first rule and request 12 the second.
  front.On(6021).Once().Refuse(0, "no money");
  front.On(6021).Answer(Row("N").Set(4, {"E7", "no money"}));
  LogIn();

  const OrderInsertRecord order = Order("7", 1, 3500);
  for (const int requestId : {11, 12}) {
    trader->ReqOrderInsert(&order, requestId);
    const Callback answer = trader.WaitForAnswers(requestId).at(0);
    EXPECT_EQ(answer.errorCode, -1);
    EXPECT_EQ(answer.errorText, "no money");
  }
}

TEST_F(OrderAnswersTest, AnExerciseOrderIsAcceptedAndCancelled) {
  // Both answers share these fields; the 2 in field 10 is the volume that the report shows.
  const Row head = Row("Y").Set(5, {31, kDce.code, kOption.id, '1', '0', 2});
  front.On(6251).Answer(Row(head).Set(20, {1, kBusinessUnit, 0, "prod", 0, "1#2#7"}).Set(30, '1'));
  front.On(6252).Answer(Row(head).Set(14, "09:30:00").Set(16, {2, kBusinessUnit, 0}).Set(22, '2'));
  LogIn();

  auto order = OfInvestor<ExecOrderInsertRecord>();
  order.actionType = '1';
  trader->ReqExecOrderInsert(&order, 1);
  EXPECT_EQ(trader.WaitFor("OnRtnExecOrder").As<ExecOrderRecord>().volume, 2);

  auto cancel = OfInvestor<ExecOrderActionRecord>();
  SafeStrCopy(cancel.execOrderRef, "7");
  // Reference 7, front 1 and session 2 together match the key "1#2#7" of the accepted exercise.
  cancel.frontNo = 1;
  cancel.sessionNo = 2;
  trader->ReqExecOrderAction(&cancel, 2);
  const auto cancelled = trader.WaitFor("OnRtnExecOrder", 2).As<ExecOrderRecord>();
  EXPECT_STREQ(cancelled.execOrderRef, "7");
  EXPECT_STREQ(cancelled.cancelTime, "09:30:00");
  // Of the two answers just the one to the insert holds "prod", so the report of the cancel has to
  // draw on the accepted exercise as well.
  EXPECT_STREQ(cancelled.userProductInfo, "prod");
}

TEST_F(OrderAnswersTest, AnOptionExerciseOfEachKindIsAcceptedWithoutAnyPush) {
  CQXOptionApi* options = Extensions(trader).option;
  LogIn();

  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    // The number of the kind also serves as the order reference. For kind 3 the local number is
    // 33, the key "1#2#3" and execKind the character '3'.
    const std::string reference = std::to_string(kind);
    front.On(6251).Once().Answer(Row("Y")
                                     .Set(5, {30 + kind, kDce.code, kOption.id, '1', '0', 2})
                                     .Set(20, {1, kBusinessUnit, 0, "prod", 77, "1#2#" + reference})
                                     .Set(30, kind));
    auto order = OfInvestor<QXExecOrderInsertRecord>();
    SafeStrCopy(order.instrument, kOption.id);
    SafeStrCopy(order.orderRef, reference);
    order.execKind = reference[0];
    ASSERT_EQ(options->ReqQXExecOrderInsert(&order, kind), 0);

    // Each round adds one report, so the report for a kind is the one with that number.
    const Callback report = trader.WaitFor("OnRtnQXExecOrder", kind);
    const auto accepted = report.As<QXExecOrderRecord>();
    EXPECT_THAT((Texts{accepted.investor, accepted.exchange, accepted.instrument, accepted.execOrderRef}),
                ElementsAre(profile.user, kDce.id, kOption.id, reference));
    // The request number 77 comes from the answer and differs from the number given to the call,
    // which is the kind.
    EXPECT_THAT((std::vector{accepted.volume, accepted.requestId, accepted.frontNo, accepted.sessionNo}),
                ElementsAre(2, 77, 1, 2));
    EXPECT_EQ(accepted.execKind, order.execKind);
    // The report comes on the push thread even though it stems from an answer and no push was
    // scripted.
    EXPECT_EQ(report.thread, kPushThread);
  }
  // Needed before the counts, as a response still on its way would be missed by the check for
  // zero.
  Settle();
  EXPECT_EQ(trader.Count("OnRspQXExecOrderInsert"), 0);
  EXPECT_EQ(trader.Count("OnRtnExecOrder"), 1);  // only the first kind is also an exercise of the trader interface
}

TEST_F(OrderAnswersTest, OnlyARequestForAQuoteIsConfirmed) {
  // The same numbered row answers all three. The investor "104" and instrument "107" expected
  // below show that the record is filled from fields 4 and 7 of the answer, not from the request.
  for (const int function : {6164, 6165, 6254}) front.On(function).Answer(Row::Numbered(7).Set(3, "Y"));
  LogIn();

  auto quote = OfInvestor<QuoteInsertRecord>();
  for (char* reference : {quote.quoteRef, quote.orderRefA, quote.orderRefB}) *reference = '7';
  auto cancel = OfInvestor<QuoteActionRecord>();
  cancel.actionRef = 7;
  auto forQuote = OfInvestor<ForQuoteInsertRecord>();
  SafeStrCopy(forQuote.forQuoteRef, "7");
  trader->ReqQuoteInsert(&quote, 1);
  trader->ReqQuoteAction(&cancel, 2);
  trader->ReqForQuoteInsert(&forQuote, 3);

  // This request was sent last, so its answer marks the point by which the quote and its cancel
  // should have been dealt with.
  const Callback answer = trader.WaitFor("OnRspForQuoteInsert");
  const auto record = answer.As<ForQuoteInsertRecord>();
  EXPECT_EQ(answer.errorText, "正确");
  EXPECT_THAT((Texts{record.broker, record.investor, record.instrument, record.forQuoteRef}),
              ElementsAre(profile.broker, "104", "107", ""));
  // Both reached the front, so the absence of their callbacks does not come from requests that
  // were never sent.
  EXPECT_EQ(front.Count(6164) + front.Count(6165), 2);
  EXPECT_EQ(trader.Count("OnRspQuoteInsert") + trader.Count("OnRspQuoteAction"), 0);
}

TEST_F(OrderAnswersTest, EachRequestThatIsRefusedOrLostComesBackOnTheTradeThread) {
  const OrderInsertRecord order = Order("7", 1, kRestingPrice);
  const OrderInsertRecord combination = Order("7", 1, 1, kCombination);
  const auto cancel = OfInvestor<OrderActionRecord>();
  auto abandon = OfInvestor<ExecOrderInsertRecord>();
  abandon.actionType = '2';
  auto optionOrder = OfInvestor<QXExecOrderInsertRecord>();
  optionOrder.execKind = '3';
  SafeStrCopy(optionOrder.orderRef, "7");
  auto* options = Extensions(trader).option;
  const auto execCancel = OfInvestor<ExecOrderActionRecord>();
  auto forQuote = OfInvestor<ForQuoteInsertRecord>();
  auto quote = OfInvestor<QuoteInsertRecord>();
  for (char* reference : {forQuote.forQuoteRef, quote.quoteRef, quote.orderRefA, quote.orderRefB}) *reference = '7';
  auto quoteCancel = OfInvestor<QuoteActionRecord>();
  quoteCancel.actionRef = 7;

  // Each entry ties a function number to the callback that must report its failure and to the call
  // that sends it. 6251 appears twice, because an exercise of the trader interface and one of the
  // option extension share the number but not the callback.
  const struct {
    int function;
    std::string callback;
    std::function<int(int)> send;
  } requests[] = {
      {6021, "OnRspOrderInsert", [&](int id) { return trader->ReqOrderInsert(&order, id); }},
      {6101, "OnRspOrderInsert", [&](int id) { return trader->ReqOrderInsert(&combination, id); }},
      {6022, "OnRspOrderAction", [&](int id) { return trader->ReqOrderAction(&cancel, id); }},
      {6251, "OnRspExecOrderInsert", [&](int id) { return trader->ReqExecOrderInsert(&abandon, id); }},
      {6251, "OnRspQXExecOrderInsert", [&](int id) { return options->ReqQXExecOrderInsert(&optionOrder, id); }},
      {6252, "OnRspExecOrderAction", [&](int id) { return trader->ReqExecOrderAction(&execCancel, id); }},
      {6254, "OnRspForQuoteInsert", [&](int id) { return trader->ReqForQuoteInsert(&forQuote, id); }},
      {6164, "OnRspQuoteInsert", [&](int id) { return trader->ReqQuoteInsert(&quote, id); }},
      {6165, "OnRspQuoteAction", [&](int id) { return trader->ReqQuoteAction(&quoteCancel, id); }},
  };
  LogIn();

  // Each is sent twice, the second time behind a request that cuts the link.
  const Gate cut;
  // The confirmation stays unanswered until the gate opens, and then the link is cut instead of an
  // answer being given.
  front.On(6071).Hold(cut).Cut();
  for (const auto& request : requests) front.On(request.function).Refuse(31, "refused");
  const int count = std::size(requests);
  const auto confirm = OfInvestor<SettlementInfoConfirmRecord>();
  // The nine entries give 18 requests: numbers 1 to 9 are refused by the front, and 10 to 18 are
  // made behind the confirmation, which goes out just before number 10.
  for (int sent = 0; sent < 2 * count; ++sent) {
    if (sent == count) trader->ReqSettlementInfoConfirm(&confirm, 100);
    ASSERT_EQ(requests[sent % count].send(sent + 1), 0);
  }
  // Released only after all calls have returned 0; if the link went earlier, later calls could
  // meet a trader that is no longer logged in.
  cut.Release();

  for (int sent = 0; sent < 2 * count; ++sent) {
    SCOPED_TRACE(sent);
    const Callback answer = trader.WaitForAnswers(sent + 1).at(0);
    EXPECT_EQ(answer.name, requests[sent % count].callback);
    EXPECT_EQ(answer.thread, kTradeThread);
    // The request comes back with its record, except for the request for a quote, whose failure
    // carries none.
    EXPECT_EQ(answer.HasRecord(), answer.name != "OnRspForQuoteInsert");
    // A refusal passes on the front's code and text, while a lost request gets a negative code.
    EXPECT_TRUE(sent < count ? answer.errorCode == 31 && answer.errorText == "refused" : answer.errorCode < 0);
  }
  // The second order response is that of the combination, which is second in the table, so its
  // record must name the combination.
  EXPECT_STREQ(trader.WaitFor("OnRspOrderInsert", 2).As<OrderInsertRecord>().instrument, kCombination);
  EXPECT_EQ(trader.WaitFor("OnRspExecOrderAction").As<ExecOrderActionRecord>().code10, '0');
  // An order that was refused or lost must not appear as an order report as well.
  EXPECT_EQ(trader.Count("OnRtnOrder"), 0);
}

}  // namespace
}  // namespace QuendrixAPI::test
