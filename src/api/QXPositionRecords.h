#pragma once

#include "QXRecord.h"

// Positions. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQryInvestorPosition.
struct QryInvestorPositionRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryInvestorPositionRecord, 105);

// The position in one instrument and direction. Delivered by OnRspQryInvestorPosition.
struct InvestorPositionRecord {
  char instrument[81];
  char broker[11];
  char investor[13];
  char positionDirection;
  char hedgeFlag;
  char positionCode;    // always '1'
  int previousVolume;   // volume less todayVolume
  int volume;           // the whole position
  int field9;           // never filled
  int field10;          // never filled
  double field11;       // never filled
  double field12;       // never filled
  int field13;          // never filled
  int field14;          // never filled
  double field15;       // never filled
  double field16;       // never filled
  double positionCost;  // position price x volume x volume multiple
  double field18;       // never filled
  double amount19;
  double field20;  // never filled
  double field21;  // never filled
  double field22;  // never filled
  double field23;  // never filled
  double field24;  // never filled
  double field25;  // never filled
  double amount26;
  double field27;  // never filled
  double field28;  // never filled
  char tradingDay[9];
  int field30;      // never filled
  double openCost;  // opening price x volume x volume multiple
  double field32;   // never filled
  int field33;      // never filled
  int field34;      // never filled
  int field35;      // never filled
  double field36;   // never filled
  double field37;   // never filled
  int todayVolume;
  double field39;  // never filled
  double field40;  // never filled
  char tail[24];   // never filled
};
QX_RECORD_SIZE(InvestorPositionRecord, 376);

// Taken by ReqQryInvestorPositionDetail.
struct QryInvestorPositionDetailRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryInvestorPositionDetailRecord, 105);

// One part of a position. Delivered by OnRspQryInvestorPositionDetail.
struct InvestorPositionDetailRecord {
  char instrument[81];
  char broker[11];
  char investor[13];
  char hedgeFlag;
  char direction;
  char openDate[9];
  char tradeNo[21];
  int volume;
  double openPrice;
  char tradingDay[9];
  int number11;
  char tradeType;  // '0' ordinary; otherwise '4' or '1'
  char relatedInstrument[81];
  char exchange[9];
  double field15;  // never filled
  double field16;  // never filled
  double field17;  // never filled
  double amount18;
  double amount19;
  double amount20;
  double field21;  // never filled
  double field22;  // never filled
  double amount23;
  double amount24;
  int field25;     // never filled
  double field26;  // never filled
};
QX_RECORD_SIZE(InvestorPositionDetailRecord, 360);

// Taken by ReqQryInvestorPositionCombineDetail.
struct QryInvestorPositionCombineDetailRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryInvestorPositionCombineDetailRecord, 105);

// One part of a combination position. Delivered by OnRspQryInvestorPositionCombineDetail.
struct InvestorPositionCombineDetailRecord {
  char field1[9];
  char openDate[9];
  char exchange[9];
  int number4;
  char broker[11];
  char investor[13];
  char text7[21];
  char tradeNo[21];
  char instrument[81];
  char hedgeFlag;
  char direction;
  int volume;
  double amount13;
  double amount14;
  double field15;  // never filled
  double field16;  // never filled
  int number17;
  int number18;
  char relatedInstrument[81];
};
QX_RECORD_SIZE(InvestorPositionCombineDetailRecord, 320);

// Taken by ReqQryEWarrantOffset.
struct QryEWarrantOffsetRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];
};
QX_RECORD_SIZE(QryEWarrantOffsetRecord, 114);

// Delivered by OnRspQryEWarrantOffset.
struct EWarrantOffsetRecord {
  char text1[9];
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];
  char direction;
  char hedgeFlag;
  int volume;
};
QX_RECORD_SIZE(EWarrantOffsetRecord, 132);

}  // namespace QuendrixAPI
