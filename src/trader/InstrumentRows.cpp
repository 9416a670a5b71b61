#include "trader/InstrumentRows.h"

#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

constexpr char kFutures = '1';
constexpr char kOptions = '2';
constexpr char kCombination = '3';
constexpr char kSpotOptions = '6';

InstrumentRecord TradableInstrument() {
  InstrumentRecord instrument{};
  instrument.lifePhase = '1';
  instrument.isTrading = 1;
  instrument.positionType = '2';
  instrument.positionDateType = '1';
  return instrument;
}

char ProductClassOf(char serverKind, std::string_view exchangeId) {
  if (serverKind == '2') return kSpotOptions;
  if (serverKind == '1') return exchangeId == "CFFEX" ? kSpotOptions : kOptions;
  return kFutures;
}

// From "YYMM". The server's texts are compared as texts.
void SetDelivery(InstrumentRecord& instrument, std::string_view yearAndMonth) {
  if (yearAndMonth <= "0000" || yearAndMonth >= "9913") return;
  const std::string_view year = yearAndMonth.substr(0, 2);
  const std::string_view month = yearAndMonth.substr(year.size());
  instrument.deliveryYear = ToInt(Concat({"20", year}));
  if (month < "13") instrument.deliveryMonth = ToInt(month);
}

}  // namespace

InstrumentRecord ReadListedInstrument(const CSList& row) {
  InstrumentRecord instrument{};
  SafeStrCopy(instrument.exchange, row.Text(3));
  SafeStrCopy(instrument.instrument, row.Text(4));
  SafeStrCopy(instrument.instrumentName, row.Text(5));
  instrument.priceTick = row.Double(6);
  return instrument;
}

InstrumentRecord ReadInstrument(const CSList& row, const ReferenceTables& tables, bool sysMode) {
  const std::string exchangeId = tables.TranslateExchangeCode(row.Text(3), kServerCodeToId);
  const std::string_view code = row.Text(5);

  InstrumentRecord instrument = TradableInstrument();
  SafeStrCopy(instrument.exchange, row.Text(3));
  SafeStrCopy(instrument.instrument, code);
  SafeStrCopy(instrument.instrumentName, row.Text(6));
  instrument.volumeMultiple = row.Int(7) != 0 ? row.Int(7) : 1;
  SetDelivery(instrument, row.Text(10));
  instrument.maxLimitOrderVolume = row.Int(11);
  SafeStrCopy(instrument.product, row.Text(13));
  instrument.priceTick = row.Double(15);
  instrument.marginSideAlgorithm = row.Code(21);
  instrument.productClass = ProductClassOf(row.Code(22), exchangeId);
  instrument.optionsType = ConvertCode(row.Code(24), kOptionTypeToApi);
  instrument.strikePrice = row.Double(25);
  SafeStrCopy(instrument.openDate, row.Text(27));
  SafeStrCopy(instrument.expireDate, row.Text(28));
  instrument.minLimitOrderVolume = row.Int(32);
  instrument.maxMarketOrderVolume = row.Int(33);
  instrument.minMarketOrderVolume = row.Int(34);

  const bool isFuture = instrument.productClass == kFutures;
  if (sysMode) {
    SafeStrCopy(instrument.underlyingInstrument, row.Text(29));
  } else if (!isFuture) {
    SafeStrCopy(instrument.underlyingInstrument, code.substr(0, code.find('-')));
  }
  // CZCE writes the year with one digit.
  SafeStrCopy(instrument.exchangeInstrument, isFuture && exchangeId == "CZCE" ? StripFirstDigitChar(code) : code);
  return instrument;
}

InstrumentRecord ReadCombInstrument(const CSList& row, const ReferenceTables& tables) {
  InstrumentRecord instrument = TradableInstrument();
  SafeStrCopy(instrument.exchange, row.Text(3));
  SafeStrCopy(instrument.instrument, row.Text(6));
  SafeStrCopy(instrument.instrumentName, row.Text(7));
  SafeStrCopy(instrument.product, StripDigits(row.Text(6)));
  instrument.priceTick = row.Double(14);
  instrument.volumeMultiple = 1;
  instrument.productClass = kCombination;
  instrument.minMarketOrderVolume = 1;
  instrument.minLimitOrderVolume = 1;

  if (tables.TranslateExchangeCode(row.Text(3), kServerCodeToId) == "CZCE") {
    SafeStrCopy(instrument.exchangeInstrument,
                Concat({row.Text(4), " ", StripFirstDigitChar(row.Text(8)), "&", StripFirstDigitChar(row.Text(9))}));
  } else {
    SafeStrCopy(instrument.exchangeInstrument, row.Text(6));
  }
  return instrument;
}

}  // namespace QuendrixAPI
