#pragma once

#include "QXRecord.h"

// The account, its owner, and the broker's terms for it. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqQryTradingAccount.
struct QryTradingAccountRecord {
  char broker[11];
  char investor[13];
  char currency[4];
};
QX_RECORD_SIZE(QryTradingAccountRecord, 28);

// The funds. Delivered by OnRspQryTradingAccount.
struct TradingAccountRecord {
  char broker[11];
  char investor[13];
  double field3;  // never filled
  double field4;  // never filled
  double field5;  // never filled
  double amount6;
  double field7;  // never filled
  double field8;  // never filled
  double field9;  // never filled
  double amount10;
  double amount11;
  double amount12;
  double amount13;
  double amount14;
  double amount15;
  double field16;  // never filled
  double amount17;
  double amount18;
  double amount19;
  double amount20;
  double amount21;
  double amount22;
  double field23;  // never filled
  char tradingDay[9];
  int field25;  // never filled
  double amount26;
  double amount27;
  double amount28;
  double amount29;
  double field30;    // never filled
  double field31;    // never filled
  char currency[4];  // "RMB", or empty from an older back end
  char gap33[52];    // never filled
  double amount34;
  double amount35;
  double amount36;
  double amount37;
  double amount38;
  double amount39;
  double amount40;
  double amount41;
};
QX_RECORD_SIZE(TradingAccountRecord, 376);

// Taken by ReqQryInvestor.
struct QryInvestorRecord {
  char broker[11];
  char investor[13];
};
QX_RECORD_SIZE(QryInvestorRecord, 24);

// Delivered by OnRspQryInvestor.
struct InvestorRecord {
  char investor[13];
  char broker[11];
  char text3[13];
  char text4[81];
  char code5;  // always 'x'
  char text6[51];
  int number7;  // always 1
  char text8[41];
  char text9[101];
  char text10[9];
  char text11[41];
  char tail12[28];  // never filled
};
QX_RECORD_SIZE(InvestorRecord, 396);

// Taken by ReqQryTradingCode.
struct QryTradingCodeRecord {
  char broker[11];
  char investor[13];
  char exchange[9];
  char clientId[11];  // not sent
  char code5;         // not sent
};
QX_RECORD_SIZE(QryTradingCodeRecord, 45);

// Your code at one exchange. Delivered by OnRspQryTradingCode.
struct TradingCodeRecord {
  char investor[13];
  char broker[11];
  char exchange[9];
  char tradingCode[11];
  int codeState;  // the character '1' or '2' as an int: 49 or 50
  char hedgeFlag;
};
QX_RECORD_SIZE(TradingCodeRecord, 52);

// Taken by ReqQryCFMMCTradingAccountKey.
struct QryCFMMCTradingAccountKeyRecord {
  char broker[11];
  char investor[13];
};
QX_RECORD_SIZE(QryCFMMCTradingAccountKeyRecord, 24);

// Delivered by OnRspQryCFMMCTradingAccountKey.
struct CFMMCTradingAccountKeyRecord {
  char broker[11];
  char text2[11];
  char account[13];
  int number4;
  char accountKey[21];  // a secret; the log does not show it
};
QX_RECORD_SIZE(CFMMCTradingAccountKeyRecord, 64);

// Taken by ReqQryBrokerTradingParams.
struct QryBrokerTradingParamsRecord {
  char broker[11];
  char investor[13];
  char currency[4];  // not sent
};
QX_RECORD_SIZE(QryBrokerTradingParamsRecord, 28);

// Delivered by OnRspQryBrokerTradingParams.
struct BrokerTradingParamsRecord {
  char broker[11];
  char investor[13];
  char code3;     // always '4'
  char code4;     // '1' or '2'
  char code5;     // always '0'
  char tail6[5];  // never filled
};
QX_RECORD_SIZE(BrokerTradingParamsRecord, 32);

// Taken by ReqQryBrokerTradingAlgos.
struct QryBrokerTradingAlgosRecord {
  char broker[11];
  char exchange[9];
  char instrument[81];
};
QX_RECORD_SIZE(QryBrokerTradingAlgosRecord, 101);

// Delivered by OnRspQryBrokerTradingAlgos.
struct BrokerTradingAlgosRecord {
  char broker[11];
  char exchange[9];
  char instrument[81];
  char algorithm1;  // all three are '2' for DCE, '3' for CZCE and '1' for any other exchange
  char algorithm2;
  char algorithm3;
};
QX_RECORD_SIZE(BrokerTradingAlgosRecord, 104);

}  // namespace QuendrixAPI
