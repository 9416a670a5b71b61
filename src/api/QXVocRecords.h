#pragma once

#include "QXPositionRecords.h"
#include "QXRecord.h"

// The records of CQXVocApi. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQueryInvestorOpenPosition.
struct QueryInvestorOpenPositionRecord {
  char broker[11];
  char investor[13];
  char instrument[81];  // not sent
};
QX_RECORD_SIZE(QueryInvestorOpenPositionRecord, 105);

// Delivered by OnRspQryInvestorOpenPosition.
typedef InvestorPositionDetailRecord InvestorOpenPositionRecord;

// Taken by ReqQueryInvestorOpenCombinePosition.
struct QueryInvestorOpenCombinePositionRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QueryInvestorOpenCombinePositionRecord, 105);

// One leg of a combination position, as loaded at login. Delivered by OnRspQryInvestorOpenCombinePosition.
struct InvestorOpenCombinePositionRecord {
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
  double field15;
  double field16;  // never filled
  int number17;
  int number18;
  char relatedInstrument[81];  // the combination's name
  int number20;                // never filled
};
QX_RECORD_SIZE(InvestorOpenCombinePositionRecord, 320);

// One order to cancel.
struct BulkCancelOrderKeyRecord {
  char orderRef[13];  // not empty in the first key; without ',', ';' or '#'
  int frontNo;
  int sessionNo;
  char exchange[9];
  char text5[23];  // not sent
};
QX_RECORD_SIZE(BulkCancelOrderKeyRecord, 56);

// Taken by ReqBulkCancelOrder. OnRspBulkCancelOrder delivers one for each order that was not cancelled, with that order
// as its first key and an nCount of 0. When the link fails it delivers the request itself: any order of it that has had
// no report may still stand.
struct BulkCancelOrderRecord {
  char broker[11];
  char investor[13];
  char text3[16];   // not sent
  char cancelKind;  // '0' for single orders, any other code for combination orders
  int nCount;       // how many keys are used, 1 to 20
  BulkCancelOrderKeyRecord keys[20];
};
QX_RECORD_SIZE(BulkCancelOrderRecord, 1168);

// Taken by ReqQryCloseStrategy.
struct QryCloseStrategyRecord {
  char broker[11];    // not sent
  char investor[13];  // not sent
};
QX_RECORD_SIZE(QryCloseStrategyRecord, 24);

// Delivered by OnRspQryCloseStrategy.
struct CloseStrategyRecord {
  char exchange[9];
  char text2[61];
  char flag3;
};
QX_RECORD_SIZE(CloseStrategyRecord, 71);

// Taken by ReqQryCombStrategy.
struct QryCombStrategyRecord {
  char broker[11];    // not sent
  char investor[13];  // not sent
  char productClass;  // '1', '2' or '6'; any other code is sent as a blank
  char exchange[9];
  char strategyCode[4];
  char flag6;  // not sent
};
QX_RECORD_SIZE(QryCombStrategyRecord, 39);

// One leg of a combination strategy. A direction or offset flag that has no counterpart is a blank.
struct CombStrategyLegRecord {
  char direction;
  char offsetFlag;
  double value3;
  char signFlag;  // '2' for a sign of -1, else '1'
  double value5;
};
QX_RECORD_SIZE(CombStrategyLegRecord, 32);

// Delivered by OnRspQryCombStrategy.
struct CombStrategyRecord {
  char exchange[9];
  char strategyCode[4];
  char flag3;
  char direction;
  char offsetFlags[5];
  int number6;
  CombStrategyLegRecord legs[4];
  char text8[81];
};
QX_RECORD_SIZE(CombStrategyRecord, 240);

// Taken by ReqQryOptionCombStrategy.
struct QryOptionCombStrategyRecord {
  char broker[11];    // not sent
  char investor[13];  // not sent
  char exchange[9];
  char strategyCode[4];
  char direction;       // any code other than '0' and '1' is sent as a blank
  char offsetFlags[5];  // only the first code is sent; one other than '0' to '6' is sent as a blank
};
QX_RECORD_SIZE(QryOptionCombStrategyRecord, 43);

// A strategy of up to four legs. An option type is '1' for a call and '2' for a put. Delivered by
// OnRspQryOptionCombStrategy.
struct OptionCombStrategyRecord {
  char exchange[9];
  char strategyCode[4];
  char direction;
  char text4[5];
  int number5;
  char leg1Direction;
  char leg1OptionType;
  char leg1Flag;
  char leg1OffsetFlag;
  double leg1Value1;
  double leg1Value2;
  char leg2Mark;
  char leg2Direction;
  char leg2OptionType;
  char leg2Flag;
  char leg2OffsetFlag;
  double leg2Value1;
  double leg2Value2;
  char leg3Mark;
  char leg3Direction;
  char leg3OptionType;
  char leg3Flag;
  char leg3OffsetFlag;
  double leg3Value1;
  double leg3Value2;
  char leg4Mark;
  char leg4Direction;
  char leg4OptionType;
  char leg4Flag;
  char leg4OffsetFlag;
  double leg4Value1;
  double leg4Value2;
  char closingMark;
};
QX_RECORD_SIZE(OptionCombStrategyRecord, 128);

// Taken by ReqQryTransferInfo.
struct QryTransferInfoRecord {
  char text1[4];
  char currency[4];
};
QX_RECORD_SIZE(QryTransferInfoRecord, 8);

// Delivered by OnRspQryTransferInfo.
struct TransferInfoRecord {
  char text1[9];
  char text2[9];
  char text3[9];
  char text4[9];
  double amount5;
  double amount6;
  double amount7;
  double amount8;
  double amount9;
  double amount10;
  char currency[4];
};
QX_RECORD_SIZE(TransferInfoRecord, 96);

// Taken by ReqQryQXTradingNotice.
struct QryQXTradingNoticeRecord {
  char broker[11];  // not sent
  char investor[13];
  char flag3;  // not sent
  char flag4;  // not sent
  char text5[9];
  char text6[9];
};
QX_RECORD_SIZE(QryQXTradingNoticeRecord, 44);

// Delivered by OnRspQryQXTradingNotice, and piece by piece by OnRtnQXTradingNotice.
struct QXTradingNoticeRecord {
  char broker[11];
  char investor[13];
  char noticeKind;
  char text4[36];
  char content[501];  // in a push, at most 500 bytes of the notice; empty marks its end
  char text6[9];
  char sendTime[9];
  int sequenceNo;
  char flag9;
};
QX_RECORD_SIZE(QXTradingNoticeRecord, 588);

// Taken by ReqQryUserProductUrl.
struct QryUserProductUrlRecord {
  char broker[11];  // not sent
  char investor[13];
  char productCode[11];
};
QX_RECORD_SIZE(QryUserProductUrlRecord, 35);

// Delivered by OnRspQryUserProductUrl.
struct UserProductUrlRecord {
  char broker[11];
  char productCode[11];
  char text3[21];
  char text4[21];
  char text5[24];
  double value6;
  char text7[9];
  char text8[129];
  char url[1030];
};
QX_RECORD_SIZE(UserProductUrlRecord, 1264);

}  // namespace QuendrixAPI
