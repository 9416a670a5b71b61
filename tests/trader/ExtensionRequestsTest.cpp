#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "TraderFixture.h"
#include "support/Extensions.h"

namespace QuendrixAPI::test {
namespace {

class ExtensionRequestsTest : public TraderFixture, protected Extensions {
 protected:
  ExtensionRequestsTest() : Extensions(trader) {}
};

// The records name the broker "B" and the login names "9000", so a text shows which of the two it took.
// clang-format off
constexpr InitInsertConditionalOrderRecord kConditional{
    "B", "800001", "qa2703", "DCE", "unsent", '1', '3', '3', 7, 3500.5, 'f', '0', 12.5, 14, 15, 'g', "t17", "t18", "USD"};
constexpr InsertProfitAndLossOrderRecord kProfitAndLoss{
    "B", "800001", "t3", 1.5, 2.5, 'p', 3.5, "SHFE", "t9", 'x', 'y', 4.5, 6, "HKD"};
constexpr RemoveProfitAndLossOrderRecord kProfitAndLossKey{"B", "800001", 21, "t4", "SHFE", "qa2703"};
constexpr QXExecOrderInsertRecord kExercise{
    "B", "800001", "qm2703-C-3000", "12", "unsent", 4, 77, "unsent", 'u', '3', '1', 'c', '0', '1'};
constexpr BulkCancelOrderRecord kCancel{"B", "800001", "unsent", '0', 1, {{"5", 6, 7, "SHFE", ""}}};
// clang-format on

template <class Record, class Member, class Value>
Record With(Record record, Member Record::*member, Value value) {
  record.*member = value;
  return record;
}

using Operation = std::function<int(int requestId)>;

template <class Api, class Record>
Operation Req(Api* api, int (Api::*operation)(const Record*, int), std::type_identity_t<Record> record) {
  return [=](int requestId) { return (api->*operation)(&record, requestId); };
}

TEST_F(ExtensionRequestsTest, LoadExtApiChoosesByExactNameAndReplacesTheCallback) {
  RecordingSpi other;
  CQXCosSpi* const otherCos = &other;
  EXPECT_EQ(trader->LoadExtApi(nullptr, "QXCosApi"), nullptr);
  for (const char* name : {"qxvocapi", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(trader->LoadExtApi(otherCos, name), cos);
  }

  LogIn();
  ASSERT_EQ(cos->ReqModifyConditionalOrder(&kConditional, 1), 0);
  other.WaitFor("OnRspModifyConditionalOrder");
  EXPECT_EQ(trader.Count("OnRspModifyConditionalOrder"), 0);
  trader.Release();
}

TEST_F(ExtensionRequestsTest, EachOperationSendsItsText) {
  const std::string origin = "QXFT_API|77|" + std::to_string(LogInAndSettle().frontNo) + "#5001#12|";
  using Cos = CQXCosApi;
  using Option = CQXOptionApi;
  using Voc = CQXVocApi;
  const auto exercise = [&](char kind) {
    return Req(option, &Option::ReqQXExecOrderInsert, With(kExercise, &QXExecOrderInsertRecord::execKind, kind));
  };
  const struct {
    Operation send;
    int function;
    LinkGroup link;
    std::string broker;
    std::string fields;  // from field 8 on
  } cases[] = {
      // clang-format off
      {Req(cos, &Cos::ReqInitInsertConditionalOrder, kConditional), 6077, kTradeLinks, "B",
       "qa2703|S|12|10000011|1|2|1|7|3500.500000|f|999999|12.500000||||||0|15|g|t17|t18|2|"},
      {Req(cos, &Cos::ReqModifyConditionalOrder, With(kConditional, &ModifyConditionalOrderRecord::priceForm, '1')),
       6079, kTradeLinks, "B", "qa2703|S|12|10000011|1|2|1|7|3500.500000|f|12.500000|0||||||14|15|g|t17|t18|"},
      {Req(cos, &Cos::ReqQueryConditionalOrder, {"B", "800001", 17}), 6078, kQueryLinks, "B", "17||"},
      {Req(cos, &Cos::ReqRemoveConditionalOrder, {"B", "800001", 17}), 6080, kTradeLinks, "B", "17|"},
      {Req(cos, &Cos::ReqStateAlterConditionalOrder, {"B", "800001", 17, 'p'}), 6081, kTradeLinks, "B", "17|p|"},
      {Req(cos, &Cos::ReqSelectConditionalOrder, {"B", "800001", 17, 's'}), 6083, kTradeLinks, "B", "17||s|"},
      {Req(cos, &Cos::ReqInsertProfitAndLossOrder, kProfitAndLoss), 6073, kTradeLinks, "B",
       "t3|1.500000|2.500000|p|3.500000||S|t9|x|y|6|4.500000|||||||||||3|"},
      {Req(cos, &Cos::ReqModifyProfitAndLossOrder, {"B", "800001", 21, 1.5, 2.5, 'p', 3.5, 'x', 'y', 4.5, 6}),
       6075, kTradeLinks, "B", "21|1.500000|2.500000|p|3.500000|x|y|6|4.500000|"},
      {Req(cos, &Cos::ReqModifyProfitAndLossOrder, {"B", "800001", 21, 1.5, 2.5, '\0', 3.5, 'x', 'y', 4.5, 6}),
       6075, kTradeLinks, "B", "21|1.500000|2.500000||3.500000|x|y|6|4.500000|"},
      {Req(cos, &Cos::ReqRemoveProfitAndLossOrder, kProfitAndLossKey), 6076, kTradeLinks, "B", "21|t4|S|qa2703|"},
      {Req(cos, &Cos::ReqQueryProfitAndLossOrder, kProfitAndLossKey), 6074, kQueryLinks, "B", "21|t4|S|qa2703|"},

      {Req(option, &Option::ReqQryQXExecOrder, {"B", "800001", "qm2703", "SHFE", "u", "u", "u", '3', 'f', "t10"}),
       6257, kQueryLinks, "B", "S|11|qm2703|10000012|1|f|t10|"},
      {exercise('1'), 6251, kTradeLinks, "B", "D|qm2703-C-3000|1|1|4|10000012|12|" + origin + "||1||1|1|c|"},
      {exercise('2'), 6251, kTradeLinks, "B", "D|qm2703-C-3000|2|1|4|10000012|12|" + origin + "||1||1|1|c|"},
      {exercise('3'), 6251, kTradeLinks, "B", "D|qm2703-C-3000|3|3|4|10000012|12|" + origin + "||1|qm2703-C-3000|"},
      {exercise('4'), 6251, kTradeLinks, "B", "D|qm2703-C-3000|4|3|4|10000012|12|" + origin + "||1|qm2703-C-3000|"},
      {Req(option, &Option::ReqQryExecOrderVolume, {"B", "800001", "qm2703-C-3000", '3', 'f', '0'}),
       6253, kQueryLinks, "B", "D|12|qm2703-C-3000|10000012|1|f|qm_o|0|"},
      {Req(option, &Option::ReqQrySpotOptionParams, {"B", "800001", "DCE", "x", 'f'}), 6256, kQueryLinks, "B", "D|x|f|"},
      {Req(option, &Option::ReqQrySpotOptionParams, {"B", "800001", "?", "x", '\0'}), 6256, kQueryLinks, "B", "|x|a|"},
      {Req(option, &Option::ReqQryOptionInsInfo, {"B", "800001", "SHFE", " "}), 6258, kQueryLinks, "B", "S|"},
      {Req(option, &Option::ReqQryOptionInsInfo, {"B", "800001", "SHFE", "qm2703"}), 6259, kQueryLinks, "B", "D|qm2703|"},
      {Req(option, &Option::ReqQryStockOptionInsCommRate, {"B", "800001", "qm2703"}), 6260, kQueryLinks, "B",
       "20270104|D|12|qm2703|1|"},
      {Req(option, &Option::ReqQryStockOptionInsMarginRate, {"B", "800001", "qm2703"}), 6261, kQueryLinks, "B", "qm2703|"},
      {Req(option, &Option::ReqQryStockOptionAssignment, {"B", "800001", "qm2703", '1'}), 6262, kQueryLinks, "B",
       "D|qm2703|1|"},

      {Req(voc, &Voc::ReqQueryInvestorOpenPosition, {"B", "800001", "unsent"}), 6035, kQueryLinks, "B", ""},
      {Req(voc, &Voc::ReqBulkCancelOrder, kCancel), 6131, kTradeLinks, "B", "5001||5,6,7;|"},
      {Req(voc, &Voc::ReqBulkCancelOrder, With(kCancel, &BulkCancelOrderRecord::cancelKind, '1')), 6132, kTradeLinks, "B",
       "5001||5,6,7;|"},
      {Req(voc, &Voc::ReqQryCloseStrategy, {"B", "other"}), 6034, kQueryLinks, "9000", ""},
      {Req(voc, &Voc::ReqQryCombStrategy, {"B", "other", '2', "DCE", "SP", 'u'}), 6104, kQueryLinks, "9000", "7|D|SP||"},
      {Req(voc, &Voc::ReqQryOptionCombStrategy, {"B", "other", "DCE", "STD", '1', "30"}), 6167, kQueryLinks, "9000",
       "D|STD|1|2|"},
      {Req(voc, &Voc::ReqQryTransferInfo, {"t1", "USD"}), 6093, kQueryLinks, "9000", "t1|2|||"},
      {Req(voc, &Voc::ReqQryQXTradingNotice, {"B", "800001", 'u', 'u', "t5", "t6"}), 6090, kQueryLinks, "9000", "1||t5|t6|"},
      {Req(voc, &Voc::ReqQryUserProductUrl, {"B", "800001", "code"}), 3001, kQueryLinks, "9000", "code|||"},
      // clang-format on
  };

  int requestId = 0;
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.function);
    ASSERT_EQ(expected.send(++requestId), 0);
    trader.WaitForAnswers(requestId);

    const Request sent = front.Requests(expected.function).back();
    EXPECT_EQ(BuiltText(sent), Concat({"R||", std::to_string(requestId), "|", std::to_string(expected.function), "|",
                                       expected.broker, "|", kLogin, expected.fields}));
    EXPECT_THAT(front.OpenLinks(expected.link), testing::Contains(sent.link));
  }
}

TEST_F(ExtensionRequestsTest, TheRecordIsCheckedBeforeTheSessionAndTheSessionBeforeTheRest) {
  const auto unknownKind = With(kExercise, &QXExecOrderInsertRecord::execKind, '5');
  const auto noKeys = With(kCancel, &BulkCancelOrderRecord::nCount, 0);

  EXPECT_EQ(cos->ReqInitInsertConditionalOrder(nullptr, 1), -6);
  EXPECT_EQ(option->ReqQXExecOrderInsert(nullptr, 2), -6);
  EXPECT_EQ(voc->ReqBulkCancelOrder(nullptr, 3), -6);
  EXPECT_EQ(voc->ReqBulkCancelOrder(&noKeys, 4), -6);
  EXPECT_EQ(cos->ReqInitInsertConditionalOrder(&kConditional, 5), -7);
  EXPECT_EQ(option->ReqQXExecOrderInsert(&unknownKind, 6), -7);
  EXPECT_EQ(voc->ReqBulkCancelOrder(&kCancel, 7), -7);

  EXPECT_EQ(trader.WaitForAnswers(3).at(0).errorText, "The input parameters of function ReqBulkCancelOrder is NULL!");
  EXPECT_EQ(trader.WaitForAnswers(4).at(0).errorText,
            "The input parameters of function ReqBulkCancelOrder have a count that is not from 1 to 20!");
}

class OrderPermissionTest : public ExtensionRequestsTest, public testing::WithParamInterface<const char*> {};

// Without a fifth character there is no permission either.
INSTANTIATE_TEST_SUITE_P(Withheld, OrderPermissionTest, testing::Values("11110", "1111"));

TEST_P(OrderPermissionTest, OnlyConditionalOrdersNeedIt) {
  profile.permissions = GetParam();
  UseProfile();
  LogIn();
  using Cos = CQXCosApi;
  const auto badPrice = With(kConditional, &InitInsertConditionalOrderRecord::limitPrice, -1);

  for (const Operation& send : {
           Req(cos, &Cos::ReqInitInsertConditionalOrder, badPrice),
           Req(cos, &Cos::ReqQueryConditionalOrder, {}),
           Req(cos, &Cos::ReqModifyConditionalOrder, kConditional),
           Req(cos, &Cos::ReqRemoveConditionalOrder, {}),
           Req(cos, &Cos::ReqStateAlterConditionalOrder, {}),
           Req(cos, &Cos::ReqSelectConditionalOrder, {}),
           Req(cos, &Cos::ReqInsertProfitAndLossOrder,
               With(kProfitAndLoss, &InsertProfitAndLossOrderRecord::price1, -1)),
           Req(cos, &Cos::ReqModifyProfitAndLossOrder, {}),
           Req(cos, &Cos::ReqRemoveProfitAndLossOrder, {}),
           Req(cos, &Cos::ReqQueryProfitAndLossOrder, {}),
       }) {
    EXPECT_EQ(send(1), -4);
  }
  EXPECT_EQ(cos->ReqModifyConditionalOrder(&badPrice, 2), -8) << "a modification has its price checked first";
  EXPECT_EQ(option->ReqQXExecOrderInsert(&kExercise, 3), 0);
  EXPECT_EQ(voc->ReqBulkCancelOrder(&kCancel, 4), 0);
}

TEST_F(ExtensionRequestsTest, ValuesThatCannotBeSentAreRefused) {
  LogIn();
  using Conditional = InitInsertConditionalOrderRecord;
  const auto insert = [&](const Conditional& order) { return cos->ReqInitInsertConditionalOrder(&order, 1); };
  EXPECT_EQ(insert(With(kConditional, &Conditional::limitPrice, -0.00001)), 0);
  EXPECT_EQ(insert(With(kConditional, &Conditional::limitPrice, -0.00002)), -8);
  EXPECT_EQ(insert(With(kConditional, &Conditional::limitPrice, std::numeric_limits<double>::max())), -8);
  EXPECT_EQ(insert(With(kConditional, &Conditional::price2, NAN)), -8);
  EXPECT_EQ(insert(With(kConditional, &Conditional::priceForm, '2')), -8);
  EXPECT_EQ(insert(With(kConditional, &Conditional::flag16, '|')), -6);
  const auto negative = With(kProfitAndLoss, &InsertProfitAndLossOrderRecord::price1, -1);
  EXPECT_EQ(cos->ReqInsertProfitAndLossOrder(&negative, 2), -8);

  const auto cancel = [&](int count, std::string_view first, std::string_view second, int requestId = 3) {
    auto record = With(kCancel, &BulkCancelOrderRecord::nCount, count);
    SafeStrCopy(record.keys[0].orderRef, first);
    SafeStrCopy(record.keys[1].orderRef, second);
    return voc->ReqBulkCancelOrder(&record, requestId);
  };
  EXPECT_EQ(cancel(20, "1", "2"), 0);
  EXPECT_EQ(cancel(1, "1", "unused;"), 0);
  using namespace std::literals;
  const std::string_view count = "have a count that is not from 1 to 20";
  int requestId = 10;
  const std::string_view separator = "have a ',', ';' or '#' in a reference";
  for (const auto& [number, first, second, fault] : {std::tuple{21, "1", "2", count},
                                                     {-1, "1", "2", count},
                                                     {2, "", "2", "have an empty first reference"sv},
                                                     {2, "1", "2,", separator},
                                                     {2, "1", "2;", separator},
                                                     {2, "1", "2#", separator},
                                                     {2, "1", "2|", "have a '|' in a field"sv}}) {
    SCOPED_TRACE(second);
    EXPECT_EQ(cancel(number, first, second, ++requestId), -6);
    EXPECT_EQ(trader.WaitForAnswers(requestId).at(0).errorText,
              Concat({"The input parameters of function ReqBulkCancelOrder ", fault, "!"}));
  }
}

TEST_F(ExtensionRequestsTest, AnExerciseHasItsReferenceCheckedBeforeItsKind) {
  LogIn();
  auto order = With(kExercise, &QXExecOrderInsertRecord::execKind, '5');
  EXPECT_EQ(option->ReqQXExecOrderInsert(&order, 1), -9);

  SafeStrCopy(order.orderRef, "0");
  EXPECT_EQ(option->ReqQXExecOrderInsert(&order, 2), 0);
  const std::vector<Callback> answers = trader.All("OnRspQXExecOrderInsert");  // without a wait
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].errorCode, 1);
  EXPECT_EQ(answers[0].errorText, "Quendrix平台下单失败[宣告引用输入过小]");
  EXPECT_EQ(answers[0].As<QXExecOrderInsertRecord>().number7, 77);
  EXPECT_TRUE(answers[0].isLast);
  EXPECT_EQ(front.Count(6251), 0);
}

TEST_F(ExtensionRequestsTest, AConditionalOrderIsConfirmedOnceWhenTheServerAsks) {
  LogIn();
  front.On(6077).Answer(Row("Y|1").Set(39, 1));
  front.On(6077).WhenField(25, "1").Answer(Row("Y|2").Set(39, 1));

  ASSERT_EQ(cos->ReqInitInsertConditionalOrder(&kConditional, 1), 0);
  const std::vector<Callback> answers = trader.WaitForAnswers(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].As<ConditionalOrderRecord>().conditionalOrderNo, 2);
  ASSERT_EQ(front.Count(6077), 2);
  std::string confirmed = front.WaitFor(6077).text;
  EXPECT_EQ(front.WaitFor(6077, 2).text, confirmed.replace(confirmed.find("|0|15|"), 3, "|1|"));

  front.On(6077).WhenField(25, "1").Refuse(31, "no money");
  ASSERT_EQ(cos->ReqInitInsertConditionalOrder(&kConditional, 2), 0);
  const Callback refusal = trader.WaitFor("OnRspInitInsertConditionalOrder", 2);
  EXPECT_EQ(refusal.errorCode, 31);
  EXPECT_FALSE(refusal.HasRecord());
  EXPECT_EQ(refusal.thread, kTradeThread);

  front.On(6077).Cut();
  ASSERT_EQ(cos->ReqInitInsertConditionalOrder(&kConditional, 3), 0);
  EXPECT_LT(trader.WaitFor("OnRspInitInsertConditionalOrder", 3).errorCode, 0);
}

}  // namespace
}  // namespace QuendrixAPI::test
