// Every field of every record that a query delivers. Field N of a numbered row holds 100 + N.
#include <algorithm>

#include "support/QueryFixture.h"

namespace QuendrixAPI::test {
namespace {

template <class Record>
std::string BytesOf(Record record) {
#if __has_builtin(__builtin_clear_padding)
  __builtin_clear_padding(&record);
#endif
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// Compares whole records, so a field that should have stayed zero is checked too.
template <class Record>
void ExpectRecord(const Callback& answer, const Record& expected) {
  const std::string got = BytesOf(answer.As<Record>());
  const std::string wanted = BytesOf(expected);
  const std::size_t offset = std::mismatch(got.begin(), got.end(), wanted.begin()).first - got.begin();
  EXPECT_EQ(got.substr(offset, 8), wanted.substr(offset, 8)) << answer.name << " differs at offset " << offset;
}

Row Numbered() { return Row::Numbered(56); }

class QueryRecordsTest : public QueryFixture {
 protected:
  QueryRecordsTest() { StartSession(); }

  template <class Request>
  std::vector<Callback> Paged(int function, std::vector<Row> rows, Operation<Request> operation,
                              const Request& request = {}) {
    front.On(function).Once().Rows(std::move(rows));
    return Ask(operation, request);
  }

  template <class Request>
  Callback OfRow(int function, const Row& row, Operation<Request> operation, const Request& request = {}) {
    return Only(Paged(function, {row}, operation, request));
  }

  template <class Request>
  Callback OfAnswer(int function, Row answer, Operation<Request> operation, const Request& request = {}) {
    front.On(function).Once().Answer(answer.Set(3, 'Y'));
    return Only(Ask(operation, request));
  }

  static Callback Only(const std::vector<Callback>& answers) {
    EXPECT_EQ(Outline(answers), "row!");
    return answers.back();
  }
};

// clang-format off
TEST_F(QueryRecordsTest, TradingAccount) {
  front.On(6052).Answer("Y|3.5|");
  front.On(6016).Rows({"a|b|8|9", "a|b|2.5|1.5"});
  ExpectRecord(OfRow(6114, Numbered(), &TraderApi::ReqQryTradingAccount), TradingAccountRecord{
      .broker = "9000", .investor = "800001", .amount6 = 107, .amount10 = 119, .amount11 = 120, .amount12 = 109 + 110,
      .amount13 = 122, .amount14 = 111, .amount15 = 113 + 114, .amount17 = 112, .amount18 = 115, .amount19 = 116,
      .amount20 = 121, .amount21 = 108, .amount22 = 3.5, .tradingDay = "20270104", .amount26 = 126, .amount27 = 125,
      .amount28 = 124, .amount29 = 123 - 113 - 114, .currency = "RMB", .amount34 = 149, .amount35 = 144,
      .amount36 = 152, .amount37 = 151, .amount38 = 154, .amount39 = 153, .amount40 = 150, .amount41 = 140});
  ExpectRecord(OfAnswer(6012, Numbered(), &TraderApi::ReqQryTradingAccount), TradingAccountRecord{
      .broker = "9000", .investor = "800001", .amount6 = 105, .amount10 = 1.5, .amount11 = 2.5, .amount12 = 106 + 107,
      .amount14 = 122, .amount15 = 108 + 109, .amount17 = 116, .amount18 = 118, .amount19 = 117, .amount20 = 113,
      .amount21 = 112, .amount22 = 3.5, .tradingDay = "20270104", .amount26 = 127, .amount27 = 126, .amount28 = 125,
      .amount29 = 124 - 108 - 109});
}

TEST_F(QueryRecordsTest, InvestorAndBroker) {
  ExpectRecord(OfRow(6045, Numbered(), &TraderApi::ReqQryInvestor),
               InvestorRecord{"103", "9000", "121", "105", 'x', "106", 1, "108", "112", "132", "125"});
  ExpectRecord(OfAnswer(6056, Numbered(), &TraderApi::ReqQryCFMMCTradingAccountKey),
               CFMMCTradingAccountKeyRecord{"9000", "105", "104", 106, "107108109"});

  const auto codes = Paged(6040, {"103|S|105|2|107|2", "103|S|105|1|107|0", "103|J|105|2|107|1"},
                           &TraderApi::ReqQryTradingCode);
  ExpectRecord(codes.at(0), TradingCodeRecord{"103", "9000", "SHFE", "105", 50, '2'});
  ExpectRecord(codes.at(1), TradingCodeRecord{"103", "9000", "SHFE", "105", 49, '1'});
  ExpectRecord(codes.at(2), TradingCodeRecord{"103", "9000", "CFFEX", "105", 49, '3'});

  const auto params = Paged(6026, {"a|b|T1", "a|b|T0"}, &TraderApi::ReqQryBrokerTradingParams);
  ExpectRecord(params.at(0), BrokerTradingParamsRecord{"9000", "800001", '4', '2', '0'});
  ExpectRecord(params.at(1), BrokerTradingParamsRecord{"9000", "800001", '4', '1', '0'});
}

TEST_F(QueryRecordsTest, StatementsAndNotices) {
  ExpectRecord(OfRow(6072, "  a line ", &TraderApi::ReqQrySettlementInfo),
               SettlementInfoRecord{"20270104", 0, "9000", "800001", 0, "  a line \r\n"});
  ExpectRecord(OfRow(6091, Numbered(), &TraderApi::ReqQryNotice), NoticeRecord{"9000", "103"});
  ExpectRecord(OfRow(6090, Numbered(), &TraderApi::ReqQryTradingNotice),
               TradingNoticeRecord{"9000", '1', "103", 0, "", "108", 109, "106"});
}

// 3 of its 9 lots are today's.
Row PositionRow() {
  return Numbered().Set(3, 'S').Set(5, {kFuture.id, '2', 4}).Set(9, 5).Set(20, {2, 1, 2500.5}).Set(24, '0');
}

TEST_F(QueryRecordsTest, Position) {
  const auto answers = Paged(6014, {PositionRow().Set(4, "买小计"), PositionRow(), PositionRow().Set(4, "卖小计")},
                             &TraderApi::ReqQryInvestorPosition);
  ASSERT_EQ(Outline(answers), "row null!");
  ExpectRecord(answers[0], InvestorPositionRecord{
      .instrument = "qa2703", .broker = "9000", .investor = "800001", .positionDirection = '2', .hedgeFlag = '2',
      .positionCode = '1', .previousVolume = 6, .volume = 9, .positionCost = 2500.5 * 9 * 10, .amount19 = 127,
      .amount26 = 115, .tradingDay = "20270104", .openCost = 123 * 9 * 10, .todayVolume = 3});

  ExpectRecord(OfRow(6097, Numbered().Set(5, 'D').Set(7, {'0', '1'}), &TraderApi::ReqQryEWarrantOffset),
               EWarrantOffsetRecord{"103", "9000", "104", "DCE", "106", '0', '3', 109});
}

using SysModeQueryTest = QueryFixture;

TEST_F(SysModeQueryTest, HedgeFlagsStandAsTheyCameExceptInTradingCodes) {
  profile.sysMode = true;
  UseProfile();
  StartSession();
  front.On(6014).Rows({PositionRow().Set(6, '1')});
  front.On(6040).Rows({Numbered().Set(8, '1')});
  EXPECT_EQ(Ask(&TraderApi::ReqQryInvestorPosition).at(0).As<InvestorPositionRecord>().hedgeFlag, '1');
  EXPECT_EQ(Ask(&TraderApi::ReqQryTradingCode).at(0).As<TradingCodeRecord>().hedgeFlag, '3');
}

TEST_F(QueryRecordsTest, PositionDetail) {
  Row row = Numbered().Set(9, 'D').Set(14, {'0', '2'});
  InvestorPositionDetailRecord expected{
      .instrument = "130", .broker = "9000", .investor = "107", .hedgeFlag = '2', .direction = '0', .openDate = "104",
      .tradeNo = "105", .volume = 116, .openPrice = 118, .tradingDay = "103", .number11 = 105, .tradeType = '4',
      .relatedInstrument = "126", .exchange = "DCE", .amount19 = 119, .amount20 = 120, .amount23 = 128, .amount24 = 127};
  ExpectRecord(OfRow(6151, row, &TraderApi::ReqQryInvestorPositionDetail), expected);

  row.Set(4, "20270104").Set(22, " Ordinary ").Set(30, "");
  SafeStrCopy(expected.instrument, "112113");
  SafeStrCopy(expected.openDate, "20270104");
  SafeStrCopy(expected.tradeNo, "124");
  expected.tradeType = '0';
  ExpectRecord(OfRow(6151, row, &TraderApi::ReqQryInvestorPositionDetail), expected);
}

TEST_F(QueryRecordsTest, PositionDetailFromTheOlderFunction) {
  const auto detailsOf = [&](const Row& row) { return Paged(6014, {row}, &TraderApi::ReqQryInvestorPositionDetail); };
  const auto answers = detailsOf(PositionRow());
  ASSERT_EQ(Outline(answers), "row row!");
  InvestorPositionDetailRecord expected{
      .instrument = "qa2703", .broker = "9000", .investor = "800001", .hedgeFlag = '2', .direction = '0',
      .openDate = "20270104", .volume = 3, .openPrice = 123, .tradingDay = "20270104", .tradeType = '1',
      .exchange = "SHFE", .amount18 = 115};
  ExpectRecord(answers[0], expected);
  SafeStrCopy(expected.openDate, "");
  expected.volume = 6;
  ExpectRecord(answers[1], expected);

  EXPECT_EQ(Outline(detailsOf(PositionRow().Set(20, {0, 0}))), "row!");
  EXPECT_EQ(Outline(detailsOf(PositionRow().Set(20, {9, 0}))), "row!");
  EXPECT_EQ(Outline(detailsOf(PositionRow().Set(20, {9, 9}))), "row!");
  EXPECT_EQ(Outline(detailsOf(PositionRow().Set(4, "买小计"))), "null!");
}

TEST_F(QueryRecordsTest, CombineDetail) {
  const auto ask = &TraderApi::ReqQryInvestorPositionCombineDetail;
  Row row = Numbered().Set(4, 'D').Set(20, {'2', '0'});
  InvestorPositionCombineDetailRecord expected{
      "103", "112", "DCE", 114, "9000", "103", "110", "114", "140", '2', '0', 118, 130, 131, 0, 0, 108, 138, "139"};
  ExpectRecord(OfRow(6152, row, ask), expected);
  SafeStrCopy(expected.openDate, "20270104");
  SafeStrCopy(expected.tradeNo, "113");
  SafeStrCopy(expected.instrument, "115116");
  ExpectRecord(OfRow(6152, row.Set(12, "20270104").Set(40, ""), ask), expected);

  const auto older = Paged(6106, {Numbered().Set(4, "买小计"), Numbered().Set(4, 'D'), Numbered().Set(4, "卖小计")}, ask);
  // A subtotal is not read: a client that reads every record it is given gets zeros.
  ASSERT_EQ(Outline(older), "row row row!");
  ExpectRecord(older[0], InvestorPositionCombineDetailRecord{});
  ExpectRecord(older[1], InvestorPositionCombineDetailRecord{
      .exchange = "DCE", .broker = "9000", .investor = "103", .instrument = "108", .volume = 111 + 109,
      .amount13 = 113 + 114, .relatedInstrument = "108"});
  ExpectRecord(older[2], InvestorPositionCombineDetailRecord{});
}

TEST_F(QueryRecordsTest, InstrumentMarginRate) {
  const auto ask = &TraderApi::ReqQryInstrumentMarginRate;
  const auto all = Paged(6130, {Numbered(), Numbered()}, ask);
  ASSERT_EQ(Outline(all), "row row row row row row!");
  ExpectRecord(all[0], InstrumentMarginRateRecord{"121", '1', "9000", "104", '1', 110, 109, 112, 111});
  ExpectRecord(all[1], InstrumentMarginRateRecord{"121", '1', "9000", "104", '3', 114, 113, 116, 115});
  ExpectRecord(all[2], InstrumentMarginRateRecord{"121", '1', "9000", "104", '2', 118, 117, 120, 119});

  ExpectRecord(OfRow(6130, Numbered().Set(21, ""), ask, {.hedgeFlag = '3'}),
               InstrumentMarginRateRecord{"107108", '1', "9000", "104", '3', 114, 113, 116, 115});
  EXPECT_EQ(Outline(Paged(6130, {Numbered(), Numbered()}, ask, {.hedgeFlag = '9'})), "null!");
  ExpectRecord(OfRow(6127, Numbered().Set(9, '2'), ask, {.instrument = "qa2703"}),
               InstrumentMarginRateRecord{"107108", '1', "9000", "104", '2', 124, 125, 126, 127});
}

TEST_F(QueryRecordsTest, ExchangeMarginRate) {
  const auto ratesFor = [&](char hedgeFlag) {
    return Paged(6128, {Numbered().Set(8, '0'), Numbered().Set(8, '2'), Numbered().Set(8, '0'), Numbered().Set(8, '1')},
                 &TraderApi::ReqQryExchangeMarginRate, {"b", "qa2703", hedgeFlag});
  };
  EXPECT_EQ(Outline(ratesFor('\0')), "row row row row!");
  EXPECT_EQ(Outline(ratesFor('1')), "row row null!");
  EXPECT_EQ(Outline(ratesFor('2')), "row null!");
  ExpectRecord(Only(ratesFor('3')), ExchangeMarginRateRecord{"9000", "qa2703", '3', 115, 116, 117, 118});
}

TEST_F(QueryRecordsTest, CommissionRates) {
  ExpectRecord(OfRow(6129, Numbered(), &TraderApi::ReqQryInstrumentCommissionRate),
               InstrumentCommissionRateRecord{"123", '1', "9000", "104", 110, 109, 110, 109, 112, 111});
  ExpectRecord(OfRow(6129, Numbered().Set(23, ""), &TraderApi::ReqQryOptionInstrCommRate),
               OptionInstrCommRateRecord{"107108", '1', "9000", "104", 110, 109, 110, 109, 112, 111, 122, 121});
}

TEST_F(QueryRecordsTest, ExchangeAndProduct) {
  ExpectRecord(OfRow(6038, Numbered().Set(3, 'Z'), &TraderApi::ReqQryExchange), ExchangeRecord{"CZCE", "104", '0'});
  ExpectRecord(OfRow(6168, Numbered().Set(3, 'Z').Set(14, '7').Set(17, 2).Set(20, 0.2), &TraderApi::ReqQryProduct),
               ProductRecord{"105", "106", "CZCE", '2', 107, 0.2, 109, 108, 110, 108, '1', 0, 0, "USD", 0, "104"});
}

TEST_F(QueryRecordsTest, MarketData) {
  const auto ask = &TraderApi::ReqQryDepthMarketData;
  const Row row = Numbered().Set(3, 'Z').Set(5, kCzceFuture.id);
  const DepthMarketDataRecord expected{
      "145", "QC2705", "CZCE", "QC705", 111, 121, 107, 144, 108, 109, 110, 112, 113, 125, 143, kNoValue, 119, 120, 149,
      148, "146", 147, 115, 117, 116, 118, 128, 127, 136, 135, 130, 129, 138, 137, 132, 131, 140, 139, 134, 133, 142,
      141, 122};
  ExpectRecord(OfRow(6150, row, ask), expected);

  Row shifted;
  for (int field = Row::kFirstField; field <= 49; ++field) shifted.Set(field + 1, row.Get(field));
  ExpectRecord(OfAnswer(6017, shifted, ask, {"QC705"}), expected);
  ExpectRecord(OfRow(6150, "Z|4|QC2705|6", ask), DepthMarketDataRecord{});

  const auto marketOf = [&](const Row& answer) { return OfAnswer(6017, answer, ask, {"x"}).As<DepthMarketDataRecord>(); };
  const DepthMarketDataRecord computed = marketOf(shifted.Set(12, {"", 4, 1000}).Set(48, 1500));
  EXPECT_EQ(computed.price5, kNoValue);
  EXPECT_EQ(computed.price16, 122);
  EXPECT_EQ(computed.updateMillisec, 500);
  EXPECT_EQ(computed.averagePrice, 1000 / 4 / 5);
  EXPECT_EQ(marketOf(Row(shifted).Set(13, 0)).averagePrice, kNoValue);
  EXPECT_EQ(marketOf(Row(shifted).Set(14, "")).averagePrice, kNoValue);
  EXPECT_EQ(marketOf(Row(shifted).Set(6, "unknown")).averagePrice, kNoValue);
}

TEST_F(QueryRecordsTest, Banks) {
  front.On(6042).Rows({Numbered().Set(8, 'k')}, 2);
  ExpectRecord(Only(Ask(&TraderApi::ReqQryContractBank)), ContractBankRecord{"9000", "104", "", "105"});
  ExpectRecord(Only(Ask(&TraderApi::ReqQryAccountregister)), AccountregisterRecord{
      .tradingDay = "20270104", .bank = "104", .bankAccount = "106", .broker = "9000", .account = "103",
      .currency = "RMB", .code17 = 'k'});

  const Row serial = Numbered().Set(3, "20270104000321").Set(16, {0, "02"}).Set(19, 3);
  ExpectRecord(OfRow(6043, serial, &TraderApi::ReqQryTransferSerial), TransferSerialRecord{
      .serialNumber1 = 321, .text2 = "108", .text3 = "108", .text4 = "118", .tradeCode = "202002", .bank = "114",
      .code9 = '1', .bankAccount = "106", .serialText = "000321", .broker = "9000", .account = "104",
      .investor = "800001", .serialNumber2 = 321, .currency = "HKD", .amount = 111, .code24 = '1', .text25 = "107"});

  front.On(6041).Answer("Y|a|b|");
  const Callback answer = OfRow(6043, serial, &TraderApi::ReqQueryBankAccountMoneyByFuture);
  const auto balance = [&]<class Record>(Record) {
    return Record{.tradeCode = "204002", .bank = "114", .broker = "9000", .tradeDate = "20270104", .tradeTime = "109",
                  .bankSerial = "000321", .tradingDay = "20270104", .transferSerialNo = 321, .spareChar3 = '0',
                  .bankAccount = "106", .account = "104", .number21 = 321, .currency = "RMB", .spareText4 = "112",
                  .spareChar5 = '1', .requestId = requestId};
  };
  ExpectRecord(answer, balance(QueryBankAccountMoneyByFutureRecord{}));
  auto notice = balance(BankAccountMoneyNoticeRecord{});
  notice.balance = notice.balance2 = 111;
  ExpectRecord(trader.WaitFor("OnRtnQueryBankAccountMoneyByFuture"), notice);
}

TEST_F(QueryRecordsTest, MaxOrderVolume) {
  using Limit = QueryMaxOrderVolumeRecord;
  const auto ask = &TraderApi::ReqQueryMaxOrderVolume;
  ExpectRecord(OfAnswer(6044, Numbered(), ask, {"b", "", "x", '1', '0', '2'}), Limit{"b", "800001", "x", '1', '0', '2', 104});
  for (const auto& [offset, volume] : {std::pair{'1', 106}, {'3', 107}, {'4', 9}}) {
    ExpectRecord(OfRow(6068, Numbered(), ask, {"b", "", "x", '1', offset, '2', 9}),
                 Limit{"b", "800001", "x", '1', offset, '2', volume});
  }
  ExpectRecord(OfAnswer(6108, Numbered(), ask, {"b", "", "SP x&y", '1', '0'}), Limit{.maxVolume = 107});
  ExpectRecord(OfAnswer(6108, Numbered(), ask, {"b", "", "SP x&y", '1', '1'}), Limit{.investor = "104", .maxVolume = 108});
}

Row QueriedOrder() {
  return Numbered().Set(5, 'Z').Set(8, {'c', '2', '1', '0'}).Set(34, {kCzceFuture.id, ""}).Set(38, {'0', '2'})
      .Set(46, "3#12345#17");
}

TEST_F(QueryRecordsTest, Order) {
  ExpectRecord(OfRow(6145, QueriedOrder(), &TraderApi::ReqQryOrder), OrderRecord{
      .broker = "9000", .investor = "103", .instrument = "QC2705", .orderRef = "17", .priceType = '2', .direction = '0',
      .offsetFlags = "3", .hedgeFlags = "3", .limitPrice = 112, .volume = 113, .timeCondition = '1',
      .volumeCondition = '1', .minVolume = 155, .code16 = '1', .stopPrice = 141, .businessUnit = "131", .requestId = 145,
      .localOrderNo = "104", .exchange = "CZCE", .clientId = "120", .exchangeInstrument = "QC705", .submitStatus = '3',
      .tradingDay = "20270104", .settlementId = 132, .exchangeOrderNo = "117", .orderSource = '0', .orderStatus = '0',
      .orderType = '0', .volumeTraded = 116, .volumeRemaining = 114, .insertDate = "20270104", .insertTime = "118",
      .activeTime = "142", .cancelTime = "123", .frontNo = 3, .sessionNo = 12345, .userProductInfo = "144",
      .statusText = "全部成交", .userForceClose = 129, .totalTradedVolume = 140});

  const Row foreignCombination = QueriedOrder().Set(33, {"SP", "a", "b"}).Set(39, {'1', '1'}).Set(46, "");
  const auto order = OfRow(6145, foreignCombination, &TraderApi::ReqQryOrder).As<OrderRecord>();
  EXPECT_STREQ(order.instrument, "SP a&b");
  EXPECT_EQ(order.installId, 1);
  EXPECT_EQ(order.orderType, '5');
  EXPECT_EQ(order.timeCondition, '3');
  EXPECT_EQ(order.volumeCondition, '3');
  EXPECT_EQ(order.frontNo, -'Z');
  EXPECT_EQ(order.sessionNo, HashString("131"));
  EXPECT_STREQ(order.orderRef, "104");
}

TEST_F(QueryRecordsTest, Trade) {
  const Row row = Numbered().Set(3, 'Z').Set(6, kCzceFuture.id).Set(8, '0').Set(10, '2').Set(12, '2');
  ExpectRecord(OfRow(6013, row, &TraderApi::ReqQryTrade), TradeRecord{
      "9000", "800001", "QC2705", "", "", "CZCE", "125", '0', "118", "", "117", '2', "QC705", '3', '2', 115, 114,
      "20270104", "121", '1', '1', "", "105", "", "", 0, "20270104", 124, 0, '0'});
  ExpectRecord(OfRow(6053, Row(row).Set(8, '1').Set(28, 0), &TraderApi::ReqQryTrade, {.timeStart = "20261201"}), TradeRecord{
      "9000", "800001", "QC2705", "", "", "CZCE", "127", '1', "117", "", "116", '2', "QC705", '3', '2', 115, 114,
      "119", "123", '0', '2', "", "105", "", "", 0, "20270104", 126, 0, '0'});
}

TEST_F(QueryRecordsTest, ExecOrder) {
  const Row row = Numbered().Set(5, 'D').Set(8, '2').Set(32, "3#12345#17").Set(35, {'0', '1', 'k'});
  ExpectRecord(OfRow(6257, row, &TraderApi::ReqQryExecOrder), ExecOrderRecord{
      .broker = "9000", .investor = "103", .instrument = "106", .execOrderRef = "17", .volume = 109, .requestId = 131,
      .businessUnit = "124", .hedgeFlag = '2', .positionDirection = '2', .reserveFlag = '0', .closeFlag = 'k',
      .localOrderNo = "104", .exchange = "DCE", .clientId = "112", .exchangeInstrument = "106", .submitStatus = '0',
      .tradingDay = "20270104", .settlementId = 125, .exchangeOrderNo = "111", .insertDate = "20270104",
      .insertTime = "113", .cancelTime = "117", .execResult = '0', .frontNo = 3, .sessionNo = 12345,
      .userProductInfo = "130", .statusText = "107"});
}

TEST_F(QueryRecordsTest, Quote) {
  Row row = Numbered().Set(5, 'D').Set(7, 'd').Set(14, {'0', 12.25}).Set(17, {'2', 12.75}).Set(28, "3#12345#17#18#19");
  ExpectRecord(OfRow(6166, row, &TraderApi::ReqQryQuote), QuoteRecord{
      .broker = "9000", .investor = "103", .instrument = "110", .quoteRef = "17", .askPrice = 12.75, .bidPrice = 12.25,
      .askVolume = 119, .bidVolume = 116, .businessUnit = "106", .askOffsetFlag = '3', .bidOffsetFlag = '0',
      .bidHedgeFlag = '1', .exchange = "DCE", .quoteSysNo = "104", .insertDate = "142", .insertTime = "123",
      .cancelTime = "124", .quoteStatus = '5', .frontNo = 3, .sessionNo = 12345, .askOrderRef = "18",
      .bidOrderRef = "19"});

  const auto foreign = OfRow(6166, row.Set(28, ""), &TraderApi::ReqQryQuote).As<QuoteRecord>();
  EXPECT_EQ(foreign.frontNo, -'D');
  EXPECT_EQ(foreign.sessionNo, 0);
  EXPECT_STREQ(foreign.quoteRef, "104");
}
// clang-format on

}  // namespace
}  // namespace QuendrixAPI::test
