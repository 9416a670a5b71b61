#pragma once

#include "QXRecord.h"

// Exchanges, products, instruments and their prices. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQryExchange.
struct QryExchangeRecord {
  char exchange[9];
};
QX_RECORD_SIZE(QryExchangeRecord, 9);

// Delivered by OnRspQryExchange.
struct ExchangeRecord {
  char exchange[9];
  char exchangeName[61];
  char code3;  // always '0'
};
QX_RECORD_SIZE(ExchangeRecord, 71);

// Taken by ReqQryProduct.
struct QryProductRecord {
  char product[81];
  char productClass;  // '1', '2' or '6'; any other code is sent as a blank
};
QX_RECORD_SIZE(QryProductRecord, 82);

// Delivered by OnRspQryProduct.
struct ProductRecord {
  char product[81];
  char text2[21];
  char exchange[9];
  char productClass;
  int number5;
  double amount6;
  int number7;
  int number8;
  int number9;
  int number10;
  char code11;  // always '1'
  char code12;  // never filled
  char code13;  // never filled
  char currency[4];
  char code15;  // never filled
  char text16[81];
  double field17;  // never filled
};
QX_RECORD_SIZE(ProductRecord, 248);

// Taken by ReqQryInstrument.
struct QryInstrumentRecord {
  char instrument[81];          // counts only together with an exchange; empty asks for all of that exchange
  char exchange[9];             // empty asks for every instrument
  char exchangeInstrument[31];  // not sent
  char product[81];             // not sent
};
QX_RECORD_SIZE(QryInstrumentRecord, 202);

// An instrument as it was loaded at login. What the back end did not give is zero. Delivered by OnRspQryInstrument.
struct InstrumentRecord {
  char instrument[81];
  char exchange[9];
  char instrumentName[21];
  char exchangeInstrument[31];
  char product[81];
  char productClass;
  int deliveryYear;  // delivery year, four digits
  int deliveryMonth;
  int maxMarketOrderVolume;       // largest volume of a market order
  int minMarketOrderVolume;       // smallest volume of a market order
  int maxLimitOrderVolume;        // largest volume of a limit order
  int minLimitOrderVolume;        // smallest volume of a limit order
  int volumeMultiple;             // contract multiplier
  double priceTick;               // smallest price step
  char text15[9];                 // never filled
  char openDate[9];               // first trading date
  char expireDate[9];             // expiry date
  char text18[9];                 // never filled
  char text19[9];                 // never filled
  char lifePhase;                 // '1' when given
  int isTrading;                  // 1 when the instrument trades
  char positionType;              // '2' when given
  char positionDateType;          // '1' when given
  double value24;                 // never filled
  double value25;                 // never filled
  char marginSideAlgorithm;       // the back end's code, unchanged
  char underlyingInstrument[81];  // underlying instrument of an option
  double strikePrice;             // strike price of an option
  char optionsType;               // '1' call, '2' put
  char tail[23];                  // never filled
};
QX_RECORD_SIZE(InstrumentRecord, 456);

// Taken by ReqQryDepthMarketData.
struct QryDepthMarketDataRecord {
  char instrument[81];  // empty asks for every instrument
};
QX_RECORD_SIZE(QryDepthMarketDataRecord, 81);

// Prices and five levels of the two sides of the book, A and B. An absent price is DBL_MAX. Delivered by
// OnRspQryDepthMarketData.
struct DepthMarketDataRecord {
  char marketDate[9];
  char instrument[81];
  char exchange[9];
  char exchangeInstrument[31];
  double price5;
  double price6;
  double price7;
  double price8;
  double price9;
  double price10;
  double price11;
  int volume;
  double turnover;
  double price14;
  double price15;
  double price16;
  double price17;
  double price18;
  double price19;
  double price20;
  char updateTime[9];
  int updateMillisec;
  double level1PriceA;
  int level1VolumeA;
  double level1PriceB;
  int level1VolumeB;
  double level2PriceA;
  int level2VolumeA;
  double level2PriceB;
  int level2VolumeB;
  double level3PriceA;
  int level3VolumeA;
  double level3PriceB;
  int level3VolumeB;
  double level4PriceA;
  int level4VolumeA;
  double level4PriceB;
  int level4VolumeB;
  double level5PriceA;
  int level5VolumeA;
  double level5PriceB;
  int level5VolumeB;
  double averagePrice;
  char tail[16];  // never filled
};
QX_RECORD_SIZE(DepthMarketDataRecord, 464);

// Delivered by OnRtnInstrumentStatus.
struct InstrumentStatusRecord {
  char exchange[9];
  char exchangeInstrument[31];  // never filled
  char settlementGroup[9];
  char instrument[81];    // empty when the status holds for the whole exchange
  char instrumentStatus;  // the trading status, '0' to '6'
  int tradingSegment;
  char enterTime[9];  // time the status began
  char enterReason;   // why the status began
};
QX_RECORD_SIZE(InstrumentStatusRecord, 148);

}  // namespace QuendrixAPI
