#pragma once

#include "QXRecord.h"

// Orders and their trades. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqOrderInsert; OnRspOrderInsert brings it back when the order is refused.
struct OrderInsertRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char orderRef[13];  // a number above every reference used so far in this session
  char user[16];      // not sent
  char priceType;
  char direction;
  char offsetFlags[5];  // only the first code is sent
  char hedgeFlags[5];   // only the first code is sent
  double limitPrice;    // not DBL_MAX; negative only for a combination
  int volume;
  char timeCondition;
  char text13[9];        // not sent
  char volumeCondition;  // only '3' has an effect, and only with priceType '2' and timeCondition '3'
  int minVolume;
  char code16;            // not sent
  double stopPrice;       // not sent for a combination
  char code18;            // not sent
  int number19;           // not sent
  char businessUnit[21];  // not sent
  int requestId;          // comes back in OrderRecord::requestId
  int orderOption1;       // sent for a combination only
  int orderOption2;       // sent for a combination only
};
QX_RECORD_SIZE(OrderInsertRecord, 240);

// A cancel. Taken by ReqOrderAction; OnRspOrderAction brings it back when the cancel is refused.
struct OrderActionRecord {
  char broker[11];
  char investor[13];
  int actionRef;      // not sent
  char orderRef[13];  // with frontNo and sessionNo, names the order when exchangeOrderNo does not
  int requestId;      // not sent
  int frontNo;
  int sessionNo;
  char exchange[9];          // always needed
  char exchangeOrderNo[21];  // when it is a number other than 0, it and exchange name the order
  char code10;               // not sent
  double limitPrice;
  int volumeChange;
  char user[16];        // not sent
  char instrument[81];  // the order's own when left empty
};
QX_RECORD_SIZE(OrderActionRecord, 200);

// The state of an order. Delivered by OnRtnOrder and OnRspQryOrder.
struct OrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char orderRef[13];
  char user[16];  // never filled
  char priceType;
  char direction;
  char offsetFlags[5];
  char hedgeFlags[5];
  double limitPrice;
  int volume;
  // OnRspQryOrder, like OnRtnOrder, gives this as one of the codes above ('1' or '3'), converted from the back end's
  // time condition, and not as the back end's byte as it stands.
  char timeCondition;
  char text13[9];  // never filled
  // An API code here too: OnRspQryOrder gives '3' when the back end's time condition is '1', and '1' otherwise.
  char volumeCondition;
  int minVolume;
  char code16;  // a fixed code
  double stopPrice;
  char code18;   // never filled
  int number19;  // never filled
  char businessUnit[21];
  int requestId;  // the requestId field of the insert
  char localOrderNo[13];
  char exchange[9];
  char text24[11];  // never filled
  char clientId[11];
  char exchangeInstrument[31];
  char text27[21];    // never filled
  int installId;      // 1 for a combination order, else 0
  char submitStatus;  // in a push, '3' for a new order and '1' for a change
  int number30;       // never filled
  char tradingDay[9];
  int settlementId;
  char exchangeOrderNo[21];
  char orderSource;
  char orderStatus;
  char orderType;  // in a push, '2' for a combination order, else '0'
  int volumeTraded;
  int volumeRemaining;  // volume still open
  char insertDate[9];
  char insertTime[9];
  char activeTime[9];
  char text42[9];  // never filled
  char text43[9];  // never filled
  char cancelTime[9];
  char text45[21];  // never filled
  char text46[11];  // never filled
  int sequenceNo;   // sequence number of the record in the private stream
  int frontNo;
  int sessionNo;
  char userProductInfo[11];
  char statusText[256];
  int userForceClose;     // 1 for a forced close by the broker
  char text53[16];        // never filled
  int number54;           // never filled
  char text55[28];        // never filled
  int totalTradedVolume;  // traded volume reported for a combination
};
QX_RECORD_SIZE(OrderRecord, 808);

// One fill. Delivered by OnRtnTrade and OnRspQryTrade.
struct TradeRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char orderRef[13];
  char user[16];  // never filled
  char exchange[9];
  char tradeNo[21];
  char direction;
  char exchangeOrderNo[21];
  char text10[11];  // never filled
  char clientId[11];
  char tradingRole;
  char exchangeInstrument[31];
  char offsetFlag;
  char hedgeFlag;
  double price;
  int volume;
  char tradeDate[9];
  char tradeTime[9];
  char tradeType;    // '0' ordinary; a combination's is '4', or in a query '1'
  char priceSource;  // '1' for direction '0', else '2'
  char text22[21];   // never filled
  char localOrderNo[13];
  char text24[11];  // never filled
  char businessUnit[21];
  int sequenceNo;  // sequence number in the private stream
  char tradingDay[9];
  int settlementId;
  int number29;  // never filled
  char tradeSource;
};
QX_RECORD_SIZE(TradeRecord, 376);

// Taken by ReqQryOrder.
struct QryOrderRecord {
  char broker[11];
  char investor[13];
  char instrument[81];  // not sent
  char exchange[9];
  char exchangeOrderNo[21];
  char timeStart[9];  // not sent
  char timeEnd[9];    // not sent
};
QX_RECORD_SIZE(QryOrderRecord, 153);

// Taken by ReqQryTrade.
struct QryTradeRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char exchange[9];
  char tradeNo[21];   // not sent
  char timeStart[9];  // a day other than the trading day asks for earlier days
  char timeEnd[9];
};
QX_RECORD_SIZE(QryTradeRecord, 153);

// Taken by ReqQueryMaxOrderVolume and delivered by its answer. For a combination, rely on maxVolume alone.
struct QueryMaxOrderVolumeRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char direction;
  char offsetFlag;  // '0' asks how much may be opened, '1' or '3' how much may be closed in that way
  char hedgeFlag;
  int maxVolume;  // the answer
};
QX_RECORD_SIZE(QueryMaxOrderVolumeRecord, 112);

}  // namespace QuendrixAPI
