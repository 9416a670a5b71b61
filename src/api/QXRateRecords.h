#pragma once

#include "QXRecord.h"

// Margin and commission rates. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQryInstrumentMarginRate.
struct QryInstrumentMarginRateRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char hedgeFlag;  // NUL asks for all three; an older back end does not filter
};
QX_RECORD_SIZE(QryInstrumentMarginRateRecord, 106);

// The rates for one hedge flag. Delivered by OnRspQryInstrumentMarginRate.
struct InstrumentMarginRateRecord {
  char instrument[81];
  char code2;  // always '1'
  char broker[11];
  char investor[13];
  char hedgeFlag;
  double rate1;
  double rate2;
  double rate3;
  double rate4;
  int field10;  // never filled
};
QX_RECORD_SIZE(InstrumentMarginRateRecord, 152);

// Taken by ReqQryExchangeMarginRate.
struct QryExchangeMarginRateRecord {
  char broker[11];  // not sent
  char instrument[81];
  char hedgeFlag;  // '1', '2' or '3' asks for that one, any other code for all
};
QX_RECORD_SIZE(QryExchangeMarginRateRecord, 93);

// The rates for one hedge flag. Delivered by OnRspQryExchangeMarginRate.
struct ExchangeMarginRateRecord {
  char broker[11];
  char instrument[81];
  char hedgeFlag;
  double rate1;
  double rate2;
  double rate3;
  double rate4;
};
QX_RECORD_SIZE(ExchangeMarginRateRecord, 128);

// Taken by ReqQryInstrumentCommissionRate.
struct QryInstrumentCommissionRateRecord {
  char broker[11];
  char investor[13];  // not sent
  char instrument[81];
};
QX_RECORD_SIZE(QryInstrumentCommissionRateRecord, 105);

// Delivered by OnRspQryInstrumentCommissionRate.
struct InstrumentCommissionRateRecord {
  char instrument[81];
  char code2;  // always '1'
  char broker[11];
  char investor[13];
  double rate1;
  double rate2;
  double rate3;  // the same as rate1
  double rate4;  // the same as rate2
  double rate5;
  double rate6;
};
QX_RECORD_SIZE(InstrumentCommissionRateRecord, 160);

// Taken by ReqQryOptionInstrCommRate.
struct QryOptionInstrCommRateRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
};
QX_RECORD_SIZE(QryOptionInstrCommRateRecord, 105);

// Delivered by OnRspQryOptionInstrCommRate.
struct OptionInstrCommRateRecord {
  char instrument[81];
  char code2;  // always '1'
  char broker[11];
  char investor[13];
  double rate1;
  double rate2;
  double rate3;  // the same as rate1
  double rate4;  // the same as rate2
  double rate5;
  double rate6;
  double rate7;
  double rate8;
};
QX_RECORD_SIZE(OptionInstrCommRateRecord, 176);

}  // namespace QuendrixAPI
