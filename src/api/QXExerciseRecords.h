#pragma once

#include "QXRecord.h"

// Orders to exercise or abandon an option. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqExecOrderInsert; OnRspExecOrderInsert brings it back when the order is refused.
struct ExecOrderInsertRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char execOrderRef[13];  // your reference, as orderRef is for an order
  char user[16];          // not sent
  int volume;
  int requestId;          // comes back in ExecOrderRecord::requestId
  char businessUnit[21];  // not sent
  char offsetFlag;        // not sent
  char hedgeFlag;
  char actionType;  // exercise or abandon: '1' or '2'; any other code is refused with -9
  char positionDirection;
  char reserveFlag;  // whether to keep the position after exercise: '0' or '1'
  char closeFlag;    // whether to close the resulting position; sent unchanged
};
QX_RECORD_SIZE(ExecOrderInsertRecord, 172);

// A cancel. Taken by ReqExecOrderAction; OnRspExecOrderAction brings it back when the cancel is refused.
struct ExecOrderActionRecord {
  char broker[11];
  char investor[13];
  int actionRef;          // not sent
  char execOrderRef[13];  // with frontNo and sessionNo, names the order when exchangeOrderNo does not
  int requestId;          // not sent
  int frontNo;
  int sessionNo;
  char exchange[9];          // always needed
  char exchangeOrderNo[21];  // when it is a number other than 0, it and exchange name the order
  char code10;               // not sent
  char user[16];             // not sent
  char instrument[81];       // not sent
};
QX_RECORD_SIZE(ExecOrderActionRecord, 184);

// The state of an exercise order. Delivered by OnRtnExecOrder and OnRspQryExecOrder.
struct ExecOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char execOrderRef[13];  // your reference, as orderRef is for an order
  char user[16];
  int volume;
  int requestId;  // the requestId field of the insert
  char businessUnit[21];
  char offsetFlag;
  char hedgeFlag;
  char actionType;  // exercise or abandon: '1' or '2'
  char positionDirection;
  char reserveFlag;  // keep the position after exercise
  char closeFlag;    // close the resulting position
  char localOrderNo[13];
  char exchange[9];
  char text17[11];  // never filled
  char clientId[11];
  char exchangeInstrument[31];
  char text20[21];  // never filled
  int installId;
  char submitStatus;  // in a push, '0' for a new order and '1' for a change
  int number23;       // never filled
  char tradingDay[9];
  int settlementId;
  char exchangeOrderNo[21];
  char insertDate[9];
  char insertTime[9];
  char cancelTime[9];
  char execResult;  // always '0'
  char text31[11];  // never filled
  int sequenceNo;
  int frontNo;
  int sessionNo;
  char userProductInfo[11];
  char statusText[256];
  char text37[16];  // never filled
  int number38;     // never filled
};
QX_RECORD_SIZE(ExecOrderRecord, 656);

// An ExecOrderRecord, byte for byte, and five codes more. Delivered by CQXOptionSpi::OnRtnQXExecOrder.
struct QXExecOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char execOrderRef[13];  // your reference, as orderRef is for an order
  char user[16];
  int volume;
  int requestId;  // the requestId field of the insert
  char businessUnit[21];
  char offsetFlag;
  char hedgeFlag;
  char actionType;  // exercise or abandon: '1' or '2'
  char positionDirection;
  char reserveFlag;  // keep the position after exercise
  char closeFlag;    // close the resulting position
  char localOrderNo[13];
  char exchange[9];
  char text17[11];  // never filled
  char clientId[11];
  char exchangeInstrument[31];
  char text20[21];  // never filled
  int installId;
  char submitStatus;  // in a push, '0' for a new order and '1' for a change
  int number23;       // never filled
  char tradingDay[9];
  int settlementId;
  char exchangeOrderNo[21];
  char insertDate[9];
  char insertTime[9];
  char cancelTime[9];
  char execResult;  // always '0'
  char text31[11];  // never filled
  int sequenceNo;
  int frontNo;
  int sessionNo;
  char userProductInfo[11];
  char statusText[256];
  char text37[16];       // never filled
  int number38;          // never filled
  char execKind;         // kind of the exercise request
  char execOffsetFlag;   // the back end's offset code, unchanged
  char execDirection;    // as direction
  char execCloseFlag;    // as closeFlag
  char execReserveFlag;  // as reserveFlag
};
QX_RECORD_SIZE(QXExecOrderRecord, 664);

// Taken by ReqQryExecOrder.
struct QryExecOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char exchange[9];
  char exchangeOrderNo[21];  // not sent
  char timeStart[9];         // not sent
  char timeEnd[9];           // not sent
};
QX_RECORD_SIZE(QryExecOrderRecord, 153);

}  // namespace QuendrixAPI
