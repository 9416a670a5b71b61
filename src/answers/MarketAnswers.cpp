// The answers about exchanges, products and prices.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

constexpr int kFewestMarketDataFields = 10;

// The server adds this to the milliseconds when field 22 is not the average price.
constexpr int kAverageNotGiven = 1000;

ExchangeRecord ReadExchange(const CSList& row, const CContext& session) {
  ExchangeRecord exchange{};
  SafeStrCopy(exchange.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  SafeStrCopy(exchange.exchangeName, row.Text(4));
  exchange.code3 = '0';
  return exchange;
}

ProductRecord ReadProduct(const CSList& row, const CContext& session) {
  ProductRecord product{};
  SafeStrCopy(product.product, row.Text(5));
  SafeStrCopy(product.text2, row.Text(6));
  SafeStrCopy(product.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  product.productClass = ConvertCode(row.Code(14), kProductClassToApi);
  product.number5 = row.Int(7);
  product.amount6 = row.Double(20);
  product.number7 = row.Int(9);
  product.number8 = row.Int(8);
  product.number9 = row.Int(10);
  product.number10 = row.Int(8);
  product.code11 = '1';
  SafeStrCopy(product.currency, ConvertCodeText(row.Text(17), kCurrencyToApi));
  SafeStrCopy(product.text16, row.Text(4));
  return product;
}

double AveragePriceOf(const DepthMarketDataRecord& market, const CContext& session) {
  const int multiple = MultipleOf(market.instrument, session);
  if (market.turnover == kNoValue || market.volume == 0 || multiple == 0) return kNoValue;
  return market.turnover / market.volume / multiple;
}

// Every field is `shift` places further on than its number says.
DepthMarketDataRecord ReadMarketData(const CSList& row, int shift, const CContext& session) {
  const auto text = [&](int field) { return row.Text(field + shift); };
  const auto number = [&](int field) { return row.Int(field + shift); };
  const auto price = [&](int field) { return row.Price(field + shift); };
  const bool isAverageGiven = number(47) < kAverageNotGiven;

  DepthMarketDataRecord market{};
  SafeStrCopy(market.marketDate, text(45));
  SafeStrCopy(market.instrument, text(5));
  SafeStrCopy(market.exchange, session.TranslateExchangeCode(text(3), kServerCodeToId));
  SafeStrCopy(market.exchangeInstrument, session.LookupInstrument(text(5), kExchangeInstrumentOfInstrument));
  market.price5 = price(11);
  market.price6 = price(21);
  market.price7 = price(7);
  market.price8 = price(44);
  market.price9 = price(8);
  market.price10 = price(9);
  market.price11 = price(10);
  market.volume = number(12);
  market.turnover = price(13);
  market.price14 = price(25);
  market.price15 = price(43);
  market.price16 = isAverageGiven ? kNoValue : price(22);
  market.price17 = price(19);
  market.price18 = price(20);
  market.price19 = price(49);
  market.price20 = price(48);
  SafeStrCopy(market.updateTime, text(46));
  market.updateMillisec = number(47) % kAverageNotGiven;
  market.level1PriceA = price(15);
  market.level1VolumeA = number(17);
  market.level1PriceB = price(16);
  market.level1VolumeB = number(18);
  market.level2PriceA = price(28);
  market.level2VolumeA = number(27);
  market.level2PriceB = price(36);
  market.level2VolumeB = number(35);
  market.level3PriceA = price(30);
  market.level3VolumeA = number(29);
  market.level3PriceB = price(38);
  market.level3VolumeB = number(37);
  market.level4PriceA = price(32);
  market.level4VolumeA = number(31);
  market.level4PriceB = price(40);
  market.level4VolumeB = number(39);
  market.level5PriceA = price(34);
  market.level5VolumeA = number(33);
  market.level5PriceB = price(42);
  market.level5VolumeB = number(41);
  market.averagePrice = isAverageGiven ? price(22) : AveragePriceOf(market, session);
  return market;
}

DepthMarketDataRecord ReadMarketDataRow(const CSList& row, const CContext& session) {
  return row.GetCount() < kFewestMarketDataFields ? DepthMarketDataRecord{} : ReadMarketData(row, 0, session);
}

// The answer for one instrument is such a row behind its "Y".
DepthMarketDataRecord ReadMarketDataAnswer(const CSList& row, const CContext& session) {
  return ReadMarketData(row, 1, session);
}

}  // namespace

void COnRspQueryThread::HandleRspQryExchange(const Answer& answer) {
  DeliverRow(answer, ReadExchange, &TraderSpi::OnRspQryExchange, CInterfaceLog::OnRspQryExchange_log);
}

void COnRspQueryThread::HandleRspQryProduct(const Answer& answer) {
  DeliverRow(answer, ReadProduct, &TraderSpi::OnRspQryProduct, CInterfaceLog::OnRspQryProduct_log);
}

void COnRspQueryThread::HandleRspQryDepthMarketData_6150(const Answer& answer) {
  DeliverRow(answer, ReadMarketDataRow, &TraderSpi::OnRspQryDepthMarketData,
             CInterfaceLog::OnRspQryDepthMarketData_log);
}

void COnRspQueryThread::HandleRspQryDepthMarketData_6017(const Answer& answer) {
  DeliverIfFilled(answer, ReadMarketDataAnswer, &TraderSpi::OnRspQryDepthMarketData,
                  CInterfaceLog::OnRspQryDepthMarketData_log);
}

}  // namespace QuendrixAPI
