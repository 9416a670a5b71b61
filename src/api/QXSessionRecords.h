#pragma once

#include "QXRecord.h"

// Logging in and out, passwords, and the settlement statement. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqUserLogin.
struct UserLoginRecord {
  char text1[9];  // not sent
  char broker[11];
  char user[16];  // also names a directory: not empty, "." or "..", and without '/' or a backslash
  char password[41];
  char userProductInfo[11];       // names your program; comes back in its orders
  char interfaceProductInfo[11];  // with a one-time password: the number of the certificate authority
  char protocolInfo[11];          // sent only with a one-time password
  char extraText[21];             // not sent
  char oneTimePassword[41];       // empty for a plain login
  char clientAddress[16];         // the client's address, as the back end is to see it
};
QX_RECORD_SIZE(UserLoginRecord, 188);

// Delivered by OnRspUserLogin.
struct RspUserLoginRecord {
  char tradingDay[9];
  char loginTime[9];  // the server's clock
  char broker[11];
  char user[16];
  char systemName[41];
  int frontNo;  // with sessionNo, marks the orders of this session
  int sessionNo;
  char maxOrderRef[13];  // number your orders from above this
  char shfeTime[9];      // this and the next three: each exchange's clock
  char dceTime[9];
  char czceTime[9];
  char cffexTime[9];
  char extraText[11];  // never filled
};
QX_RECORD_SIZE(RspUserLoginRecord, 156);

// Taken by ReqUserLogout and delivered by its answer.
struct UserLogoutRecord {
  char broker[11];
  char user[16];
};
QX_RECORD_SIZE(UserLogoutRecord, 27);

// Taken by ReqUserPasswordUpdate and delivered by its answer.
struct UserPasswordUpdateRecord {
  char broker[11];
  char user[16];
  char oldPassword[41];
  char newPassword[41];  // once accepted, the session goes on with it
};
QX_RECORD_SIZE(UserPasswordUpdateRecord, 109);

// Taken by ReqTradingAccountPasswordUpdate and delivered by its answer.
struct TradingAccountPasswordUpdateRecord {
  char broker[11];
  char account[13];
  char oldPassword[41];
  char newPassword[41];
  char currency[4];  // not sent
};
QX_RECORD_SIZE(TradingAccountPasswordUpdateRecord, 110);

// Taken by ReqQrySettlementInfo.
struct QrySettlementInfoRecord {
  char broker[11];
  char investor[13];
  char tradingDay[9];  // a day, or six characters for a month
};
QX_RECORD_SIZE(QrySettlementInfoRecord, 33);

// One line of the statement. Delivered by OnRspQrySettlementInfo.
struct SettlementInfoRecord {
  char tradingDay[9];
  int number2;  // never filled
  char broker[11];
  char investor[13];
  int number5;        // never filled
  char content[501];  // the line, with CR LF
};
QX_RECORD_SIZE(SettlementInfoRecord, 548);

// Taken by ReqQrySettlementInfoConfirm.
struct QrySettlementInfoConfirmRecord {
  char broker[11];
  char investor[13];
};
QX_RECORD_SIZE(QrySettlementInfoConfirmRecord, 24);

// Taken by ReqSettlementInfoConfirm; delivered by its answer and by OnRspQrySettlementInfoConfirm.
struct SettlementInfoConfirmRecord {
  char broker[11];
  char investor[13];
  char confirmDate[9];  // in an answer, the trading day
  char confirmTime[9];  // never filled
};
QX_RECORD_SIZE(SettlementInfoConfirmRecord, 42);

}  // namespace QuendrixAPI
