#pragma once

#include "QXRecord.h"

// The broker's notices. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQryNotice.
struct QryNoticeRecord {
  char broker[11];
};
QX_RECORD_SIZE(QryNoticeRecord, 11);

// Delivered by OnRspQryNotice.
struct NoticeRecord {
  char broker[11];
  char content[501];
  char text3[2];  // never filled
};
QX_RECORD_SIZE(NoticeRecord, 514);

// Taken by ReqQryTradingNotice.
struct QryTradingNoticeRecord {
  char broker[11];
  char investor[13];
};
QX_RECORD_SIZE(QryTradingNoticeRecord, 24);

// A notice of the trading day. Delivered by OnRspQryTradingNotice.
struct TradingNoticeRecord {
  char broker[11];
  char code2;  // always '1'
  char investor[13];
  short number4;   // never filled
  char text5[16];  // never filled
  char text6[9];
  int number7;
  char content[501];
};
QX_RECORD_SIZE(TradingNoticeRecord, 564);

// One piece of a notice. Delivered by OnRtnTradingNotice.
struct RtnTradingNoticeRecord {
  char broker[11];
  char investor[13];
  char sendTime[9];   // time of the notice
  char content[501];  // at most 500 bytes of the notice; empty marks its end
  short number5;      // never filled
  int sequenceNo;     // number of the notice
};
QX_RECORD_SIZE(RtnTradingNoticeRecord, 540);

}  // namespace QuendrixAPI
