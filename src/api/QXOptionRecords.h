#pragma once

#include "QXRecord.h"

// The records of CQXOptionApi. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQXExecOrderInsert; OnRspQXExecOrderInsert brings it back when the order is refused.
struct QXExecOrderInsertRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char orderRef[13];  // a number above every reference used so far in this session
  char text5[18];     // not sent
  int volume;
  int number7;     // comes back in QXExecOrderRecord::requestId
  char text8[21];  // not sent
  char flag9;      // not sent
  char hedgeFlag;  // sent unchanged for kinds '3' and '4'
  char direction;  // sent for kinds '1' and '2' only
  char flag12;     // sent for kinds '1' and '2' only
  char execFlag;   // '0' or '1'; sent for kinds '1' and '2' only
  char execKind;   // '1' to '4'; any other code is refused with -9
};
QX_RECORD_SIZE(QXExecOrderInsertRecord, 172);

// Taken by ReqQryQXExecOrder.
struct QryQXExecOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char exchange[9];
  char text5[21];  // not sent
  char text6[9];   // not sent
  char text7[9];   // not sent
  char hedgeFlag;
  char flag9;
  char text10[81];
};
QX_RECORD_SIZE(QryQXExecOrderRecord, 236);

// An exercise order. Delivered by OnRspQryQXExecOrder.
struct QXExecOrderQueryRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char orderRef[13];
  char text5[18];  // never filled
  int volume;
  int number7;
  char text8[21];
  char flag9;  // never filled
  char hedgeFlag;
  char text11[13];
  char exchange[9];
  char text13[11];  // never filled
  char text14[11];
  char text15[31];
  char text16[22];  // never filled
  int number17;     // never filled
  char flag18;      // always '0'
  int number19;     // never filled
  char tradingDay[9];
  int number21;
  char text22[21];
  char tradingDay2[9];
  char text24[9];
  char text25[9];
  char flag26;      // always '0'
  char text27[11];  // never filled
  int number28;     // never filled
  int frontNo;      // negative when the order carries no reference of a session
  int sessionNo;
  char text31[11];
  char statusText[256];
  char text33[17];  // never filled
  int number34;     // never filled
  char flag35;
  char text36[81];
  char direction;
  char flag38;
  char execFlag;
};
QX_RECORD_SIZE(QXExecOrderQueryRecord, 740);

// Taken by ReqQryExecOrderVolume.
struct QryExecOrderVolumeRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char hedgeFlag;
  char flag5;
  char direction;
};
QX_RECORD_SIZE(QryExecOrderVolumeRecord, 108);

// Delivered by OnRspQryExecOrderVolume.
struct ExecOrderVolumeRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char hedgeFlag;
  int number5;
  int number6;
  int number7;
  int number8;
  char direction;
};
QX_RECORD_SIZE(ExecOrderVolumeRecord, 128);

// Taken by ReqQrySpotOptionParams.
struct QrySpotOptionParamsRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];
  char flag5;  // NUL is sent as 'a'
};
QX_RECORD_SIZE(QrySpotOptionParamsRecord, 115);

// Delivered by OnRspQrySpotOptionParams.
struct SpotOptionParamsRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];
  double value5;
  char flag6;
};
QX_RECORD_SIZE(SpotOptionParamsRecord, 136);

// Taken by ReqQryOptionInsInfo.
struct QryOptionInsInfoRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];  // empty asks for the whole exchange
};
QX_RECORD_SIZE(QryOptionInsInfoRecord, 114);

// Delivered by OnRspQryOptionInsInfo.
struct OptionInsInfoRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char instrument[81];  // empty when the query named an instrument
  char text5[81];
  int number6;
  int number7;
  double value8;
};
QX_RECORD_SIZE(OptionInsInfoRecord, 216);

// Taken by ReqQryStockOptionInsCommRate.
struct QryStockOptionInsCommRateRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryStockOptionInsCommRateRecord, 105);

// Delivered by OnRspQryStockOptionInsCommRate.
struct StockOptionInsCommRateRecord {
  char instrument[81];  // never filled
  char exchange[9];
  char broker[11];
  char investor[13];
  double rate5;
  double rate6;
  double rate7;
  double rate8;
  double rate9;
  double rate10;
};
QX_RECORD_SIZE(StockOptionInsCommRateRecord, 168);

// Taken by ReqQryStockOptionInsMarginRate.
struct QryStockOptionInsMarginRateRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryStockOptionInsMarginRateRecord, 105);

// Delivered by OnRspQryStockOptionInsMarginRate.
struct StockOptionInsMarginRateRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  double rate4;
  char tail[8];  // never filled
};
QX_RECORD_SIZE(StockOptionInsMarginRateRecord, 128);

// Taken by ReqQryStockOptionAssignment.
struct QryStockOptionAssignmentRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char direction;
};
QX_RECORD_SIZE(QryStockOptionAssignmentRecord, 106);

// Delivered by OnRspQryStockOptionAssignment.
struct StockOptionAssignmentRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char direction;
  char exchange[9];
  char text6[21];
  char text7[81];
  char hedgeFlag;
  int number9;
  int number10;
  int number11;
  double value12;
  char flag13;
  char text14[9];
  char text15[81];
};
QX_RECORD_SIZE(StockOptionAssignmentRecord, 336);

}  // namespace QuendrixAPI
