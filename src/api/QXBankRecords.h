#pragma once

#include "QXRecord.h"

// Transfers between the bank and the futures account. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqFromBankToFutureByFuture and ReqFromFutureToBankByFuture, and delivered by their answers. A request needs
// bank, broker, bankPassword, account, accountPassword and amount; the bank account is the one registered for that
// bank.
struct BankFutureTransferRecord {
  char tradeCode[7];  // in an answer, "202001" from the bank, "202002" to the bank
  char bank[4];
  char bankBranch[5];
  char broker[11];
  char spareText1[31];
  char tradeDate[9];
  char tradeTime[9];
  char bankSerial[13];
  char tradingDay[9];
  int transferSerialNo;  // bankSerial as a number
  char spareChar1;
  int sessionNo;
  char spareText2[51];
  char spareChar2;
  char spareText3[51];
  char spareChar3;
  char bankAccount[41];
  char bankPassword[41];
  char account[13];  // the futures account
  char accountPassword[41];
  int number21;
  int number22;
  char user[16];
  char spareChar4;
  char currency[4];
  double amount;
  double spareDouble1;
  char spareChar5;
  double spareDouble2;
  double spareDouble3;
  char spareText4[129];
  char remark[36];
  char accountTypeFlag;
  char spareText5[3];
  char spareChar6;
  char spareText6[33];
  char spareText7[41];
  char spareChar7;
  char spareChar8;
  char spareText8[17];
  int requestId;
  int spareInt2;
  char statusFlag;
};
QX_RECORD_SIZE(BankFutureTransferRecord, 704);

// Delivered by OnRtnFromBankToFutureByFuture and OnRtnFromFutureToBankByFuture.
struct BankFutureTransferNoticeRecord {
  char tradeCode[7];  // "202001" from the bank, "202002" to the bank
  char bank[4];
  char bankBranch[5];  // never filled
  char broker[11];
  char spareText1[31];  // never filled
  char tradeDate[9];
  char tradeTime[9];
  char bankSerial[13];
  char tradingDay[9];
  int transferSerialNo;  // bankSerial as a number
  char spareChar1;       // never filled
  int sessionNo;         // never filled
  char spareText2[51];   // never filled
  char spareChar2;       // never filled
  char spareText3[51];   // never filled
  char spareChar3;       // never filled
  char bankAccount[41];
  char bankPassword[41];     // never filled
  char account[13];          // the futures account
  char accountPassword[41];  // never filled
  int number21;              // bankSerial as a number
  int number22;              // never filled
  char user[16];             // never filled
  char spareChar4;           // never filled
  char currency[4];
  double amount;         // amount transferred
  double spareDouble1;   // never filled
  char spareChar5;       // never filled
  double spareDouble2;   // never filled
  double spareDouble3;   // never filled
  char spareText4[129];  // never filled
  char remark[36];       // text of the notice
  char accountTypeFlag;  // account type code
  char spareText5[3];    // never filled
  char spareChar6;       // never filled
  char spareText6[33];   // never filled
  char spareText7[41];   // never filled
  char spareChar7;       // never filled
  char spareChar8;       // never filled
  char spareText8[17];   // the investor
  int requestId;         // never filled
  int spareInt2;         // never filled
  char statusFlag;       // transfer status
  char tail[256];        // never filled
};
QX_RECORD_SIZE(BankFutureTransferNoticeRecord, 960);

// Taken by ReqQueryBankAccountMoneyByFuture and delivered by its answer. A request needs bank, bankPassword, account
// and accountPassword. The balance comes in a BankAccountMoneyNoticeRecord.
struct QueryBankAccountMoneyByFutureRecord {
  char tradeCode[7];  // in an answer, "204002"
  char bank[4];
  char bankBranch[5];
  char broker[11];
  char spareText1[31];
  char tradeDate[9];
  char tradeTime[9];
  char bankSerial[13];
  char tradingDay[9];
  int transferSerialNo;  // bankSerial as a number
  char spareChar1;
  int sessionNo;
  char spareText2[51];
  char spareChar2;
  char spareText3[51];
  char spareChar3;
  char bankAccount[41];
  char bankPassword[41];
  char account[13];  // the futures account
  char accountPassword[41];
  int number21;
  int number22;
  char user[16];
  char spareChar4;
  char currency[4];
  char spareText4[36];
  char spareChar5;
  char spareText5[3];
  char spareChar6;
  char spareText6[33];
  char spareText7[41];
  char spareChar7;
  char spareChar8;
  char spareText8[17];
  int requestId;
  int spareInt2;
};
QX_RECORD_SIZE(QueryBankAccountMoneyByFutureRecord, 524);

// Delivered by OnRtnQueryBankAccountMoneyByFuture.
struct BankAccountMoneyNoticeRecord {
  char tradeCode[7];  // always "204002"
  char bank[4];
  char bankBranch[5];  // never filled
  char broker[11];
  char spareText1[31];  // never filled
  char tradeDate[9];
  char tradeTime[9];
  char bankSerial[13];
  char tradingDay[9];
  int transferSerialNo;  // bankSerial as a number
  char spareChar1;       // never filled
  int sessionNo;         // never filled
  char spareText2[51];   // never filled
  char spareChar2;       // never filled
  char spareText3[51];   // never filled
  char spareChar3;       // fixed code
  char bankAccount[41];
  char bankPassword[41];     // never filled
  char account[13];          // the futures account
  char accountPassword[41];  // never filled
  int number21;              // bankSerial as a number
  int number22;              // never filled
  char user[16];             // never filled
  char spareChar4;           // never filled
  char currency[4];
  char spareText4[36];  // text of the notice
  char spareChar5;      // account type code
  char spareText5[3];   // never filled
  char spareChar6;      // never filled
  char spareText6[33];  // never filled
  char spareText7[41];  // never filled
  char spareChar7;      // never filled
  char spareChar8;      // never filled
  char spareText8[17];  // the investor
  int requestId;        // set when it answers a request
  int spareInt2;        // never filled
  double balance;       // the balance at the bank
  double balance2;      // the same, set when it answers a request
  char tail[264];       // never filled
};
QX_RECORD_SIZE(BankAccountMoneyNoticeRecord, 808);

// Taken by ReqQryTransferSerial.
struct QryTransferSerialRecord {
  char broker[11];
  char account[13];
  char bank[4];      // only this bank's; empty asks for the completed ones of every bank
  char currency[4];  // not sent
};
QX_RECORD_SIZE(QryTransferSerialRecord, 32);

// One past transfer or balance query. Delivered by OnRspQryTransferSerial.
struct TransferSerialRecord {
  int serialNumber1;  // serialText as a number
  char text2[9];
  char text3[9];
  char text4[9];
  char tradeCode[7];  // "202001" from the bank, "202002" to the bank, "204002" balance query
  int number6;        // never filled
  char bank[4];
  char bankBranch[5];  // never filled
  char code9;          // always '1'
  char bankAccount[41];
  char serialText[13];
  char broker[11];
  char text13[31];  // never filled
  char code14;      // never filled
  char account[13];
  char investor[13];
  int serialNumber2;  // serialText as a number
  char code18;        // never filled
  char text19[51];    // never filled
  char currency[4];
  double amount;
  double field22;  // never filled
  double field23;  // never filled
  char code24;     // always '1'
  char text25[17];
  char text26[42];   // never filled
  int number27;      // never filled
  char text28[256];  // never filled
};
QX_RECORD_SIZE(TransferSerialRecord, 584);

// Taken by ReqQryAccountregister.
struct QryAccountregisterRecord {
  char broker[11];
  char account[13];    // not sent
  char bank[4];        // only this bank's; empty asks for all
  char bankBranch[5];  // not sent
  char currency[4];    // not sent
};
QX_RECORD_SIZE(QryAccountregisterRecord, 37);

// A bank account registered for transfers. Delivered by OnRspQryAccountregister.
struct AccountregisterRecord {
  char tradingDay[9];
  char bank[4];
  char bankBranch[5];  // never filled
  char bankAccount[41];
  char broker[11];
  char text6[31];  // never filled
  char account[13];
  char code8;        // never filled
  char text9[51];    // never filled
  char text10[51];   // never filled
  char currency[4];  // always "RMB"
  char code12;       // never filled
  char text13[9];    // never filled
  char text14[9];    // never filled
  int number15;      // never filled
  char code16;       // never filled
  char code17;
};
QX_RECORD_SIZE(AccountregisterRecord, 248);

// Taken by ReqQryContractBank.
struct QryContractBankRecord {
  char broker[11];
  char bank[4];        // not sent
  char bankBranch[5];  // not sent
};
QX_RECORD_SIZE(QryContractBankRecord, 20);

// Delivered by OnRspQryContractBank.
struct ContractBankRecord {
  char broker[11];
  char bank[4];
  char bankBranch[5];  // never filled
  char bankName[101];
};
QX_RECORD_SIZE(ContractBankRecord, 121);

}  // namespace QuendrixAPI
