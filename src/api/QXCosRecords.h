#pragma once

#include "QXRecord.h"

// The records of CQXCosApi: conditional orders and profit-and-loss orders, which the back end keeps. QXRecord.h
// explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqInitInsertConditionalOrder.
struct InitInsertConditionalOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char exchange[9];
  char text5[11];  // not sent
  char direction;
  char offsetFlag;
  char hedgeFlag;
  int volume;
  double limitPrice;  // neither negative nor DBL_MAX
  char flag11;
  char priceForm;  // '0' or '1': which of the back end's two prices price2 is; any other is refused with -8
  double price2;
  int number14;  // sent by a modification only
  int number15;
  char flag16;
  char text17[9];
  char text18[9];
  char currency[4];  // sent by an insert only
};
QX_RECORD_SIZE(InitInsertConditionalOrderRecord, 192);

// Taken by ReqModifyConditionalOrder.
typedef InitInsertConditionalOrderRecord ModifyConditionalOrderRecord;

// Taken by ReqQueryConditionalOrder.
struct QueryConditionalOrderRecord {
  char broker[11];
  char investor[13];
  int conditionalOrderNo;
};
QX_RECORD_SIZE(QueryConditionalOrderRecord, 28);

// Taken by ReqRemoveConditionalOrder; delivered by its answer, OnRspSelectConditionalOrder and
// OnRspRemoveProfitAndLossOrder.
struct RemoveConditionalOrderRecord {
  char broker[11];
  char investor[13];
  int conditionalOrderNo;  // in OnRspRemoveProfitAndLossOrder, that order's number
};
QX_RECORD_SIZE(RemoveConditionalOrderRecord, 28);

// Taken by ReqStateAlterConditionalOrder.
struct StateAlterConditionalOrderRecord {
  char broker[11];
  char investor[13];
  int conditionalOrderNo;
  char newState;  // sent unchanged
};
QX_RECORD_SIZE(StateAlterConditionalOrderRecord, 32);

// Taken by ReqSelectConditionalOrder.
struct SelectConditionalOrderRecord {
  char broker[11];
  char investor[13];
  int conditionalOrderNo;
  char selectFlag;  // sent unchanged
};
QX_RECORD_SIZE(SelectConditionalOrderRecord, 32);

// Delivered by the answers that insert, query, modify or pause a conditional order.
struct ConditionalOrderRecord {
  char broker[11];
  char investor[13];
  int conditionalOrderNo;
  char text4[13];
  char exchange[9];
  char instrument[81];
  char orderStatus;  // 'b' when the back end gives none
  char offsetFlag;
  char hedgeFlag;
  char direction;
  double limitPrice;
  int volume;
  char text13[9];
  char text14[16];
  char text15[9];
  char text16[11];
  char conditionalStatus;  // '0' to '8'
  char statusText[256];
  char flag19;
  int number20;
  char flag21;
  char text22[161];
  char text23[9];
  char text24[9];
  char priceForm;  // as in the insert; filled by a query only
  double price2;   // as in the insert; filled by a query only
};
QX_RECORD_SIZE(ConditionalOrderRecord, 648);

// Taken by ReqInsertProfitAndLossOrder.
struct InsertProfitAndLossOrderRecord {
  char broker[11];
  char investor[13];
  char text3[16];
  double price1;  // neither negative nor DBL_MAX
  double price2;
  char priceFlag;  // sent unchanged
  double price3;
  char exchange[9];
  char text9[21];
  char flag10;
  char flag11;
  double price4;
  int volume;
  char currency[4];
};
QX_RECORD_SIZE(InsertProfitAndLossOrderRecord, 120);

// Taken by ReqModifyProfitAndLossOrder.
struct ModifyProfitAndLossOrderRecord {
  char broker[11];
  char investor[13];
  int profitLossOrderNo;
  double price1;
  double price2;
  char priceFlag;  // sent unchanged
  double price3;
  char flag10;
  char flag11;
  double price4;
  int volume;
};
QX_RECORD_SIZE(ModifyProfitAndLossOrderRecord, 88);

// Taken by ReqRemoveProfitAndLossOrder.
struct RemoveProfitAndLossOrderRecord {
  char broker[11];
  char investor[13];
  int profitLossOrderNo;
  char text4[13];
  char exchange[9];
  char instrument[81];
};
QX_RECORD_SIZE(RemoveProfitAndLossOrderRecord, 132);

// Taken by ReqQueryProfitAndLossOrder.
typedef RemoveProfitAndLossOrderRecord QueryProfitAndLossOrderRecord;

// Delivered by the answers that insert, query or modify a profit-and-loss order.
struct ProfitAndLossOrderRecord {
  char broker[11];
  char investor[13];
  int profitLossOrderNo;
  char text4[16];
  char instrument[81];
  char text6[13];
  double price1;
  double price2;
  char priceFlag;
  double price3;
  double price4;
  char text12[9];
  char text13[9];
  char text14[9];
  char flag15;
  int number16;
  char exchange[9];
  char text18[11];
  char text19[81];
  char offsetFlag;
  char hedgeFlag;
  char direction;
  double price23;
  int volume;
  char flag25;
  char text26[21];
  char flag27;
  double price28;
  double price29;
};
QX_RECORD_SIZE(ProfitAndLossOrderRecord, 376);

// A question of the back end about a conditional order. Delivered by OnRtnCOSAskSelect.
struct COSAskSelectRecord {
  char broker[11];
  char user[16];
  char investor[13];
  int conditionalOrderNo;
  int eventNo;
  char message[161];  // text of the question
  char askKind;       // kind of the question
};
QX_RECORD_SIZE(COSAskSelectRecord, 212);

// The status of a conditional order. Delivered by OnRtnCOSStatus. The fields from orderLocalNo on describe an order
// that it placed, and are zero when the status concerns none.
struct COSStatusRecord {
  char broker[11];
  char user[16];
  char investor[13];
  int conditionalOrderNo;
  int eventNo;
  char status;        // the back end's code, unchanged
  char message[161];  // status text
  char orderLocalNo[13];
  char orderExchange[9];
  char orderInstrument[81];
  char orderStatus;
  char orderOffsetFlag;
  char orderHedgeFlag;
  char orderDirection;
  double orderPrice;
  int orderVolume;
  char orderTradingDay[9];
  char orderUser[16];
  char orderTime[9];
  char orderClientId[11];
  char orderExchangeNo[21];
  char orderBusinessUnit[21];
  int orderVolumeTraded;
  int orderVolumeRemaining;
  char orderInsertTime[9];
  char orderCancelTime[9];
  double orderStopPrice;
  char orderCurrency[8];
};
QX_RECORD_SIZE(COSStatusRecord, 464);

// The status of a profit-and-loss order. Delivered by OnRtnPLStatus. The fields from orderLocalNo on are never filled.
struct PLStatusRecord {
  char broker[11];
  char user[16];
  char investor[13];
  int plOrderNo;  // number of the profit-and-loss order
  int eventNo;
  int stopLossMark;
  int takeProfitMark;
  char status;  // the back end's code, unchanged
  double secondPlanPrice;
  double thirdPlanPrice;
  char code11;  // never filled
  double firstPlanPrice;
  char message[161];  // status text
  char orderLocalNo[13];
  char orderExchange[9];
  char orderInstrument[81];
  char orderStatus;
  char orderOffsetFlag;
  char orderHedgeFlag;
  char orderDirection;
  double orderPrice;
  int orderVolume;
  char orderTradingDay[9];
  char orderUser[16];
  char orderTime[9];
  char orderClientId[11];
  char orderExchangeNo[21];
  char orderBusinessUnit[21];
  int orderVolumeTraded;
  int orderVolumeRemaining;
  char orderInsertTime[9];
  char orderCancelTime[9];
  double orderStopPrice;
  char orderCurrency[8];
};
QX_RECORD_SIZE(PLStatusRecord, 512);

}  // namespace QuendrixAPI
