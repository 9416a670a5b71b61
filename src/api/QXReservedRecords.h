#pragma once

#include "QXRecord.h"

// The records of the operations that are not realised. Only their sizes are fixed, and none is ever read.
namespace QuendrixAPI {

struct AuthenticateRecord {
  char reserved[55];
};
QX_RECORD_SIZE(AuthenticateRecord, 55);

struct ParkedOrderInsertRecord {
  char reserved[520];
};
QX_RECORD_SIZE(ParkedOrderInsertRecord, 520);

struct ParkedOrderActionRecord {
  char reserved[472];
};
QX_RECORD_SIZE(ParkedOrderActionRecord, 472);

struct RemoveParkedOrderRecord {
  char reserved[37];
};
QX_RECORD_SIZE(RemoveParkedOrderRecord, 37);

struct RemoveParkedOrderActionRecord {
  char reserved[37];
};
QX_RECORD_SIZE(RemoveParkedOrderActionRecord, 37);

struct QryTransferBankRecord {
  char reserved[9];
};
QX_RECORD_SIZE(QryTransferBankRecord, 9);

struct QryParkedOrderRecord {
  char reserved[114];
};
QX_RECORD_SIZE(QryParkedOrderRecord, 114);

struct QryParkedOrderActionRecord {
  char reserved[114];
};
QX_RECORD_SIZE(QryParkedOrderActionRecord, 114);

struct QryInvestorProductGroupMarginRecord {
  char reserved[106];
};
QX_RECORD_SIZE(QryInvestorProductGroupMarginRecord, 106);

struct QueryCFMMCTradingAccountTokenRecord {
  char reserved[24];
};
QX_RECORD_SIZE(QueryCFMMCTradingAccountTokenRecord, 24);

struct QryExchangeMarginRateAdjustRecord {
  char reserved[93];
};
QX_RECORD_SIZE(QryExchangeMarginRateAdjustRecord, 93);

struct QryOptionInstrTradeCostRecord {
  char reserved[128];
};
QX_RECORD_SIZE(QryOptionInstrTradeCostRecord, 128);

struct QryForQuoteRecord {
  char reserved[132];
};
QX_RECORD_SIZE(QryForQuoteRecord, 132);

struct QryExchangeRateRecord {
  char reserved[19];
};
QX_RECORD_SIZE(QryExchangeRateRecord, 19);

struct QrySecAgentACIDMapRecord {
  char reserved[44];
};
QX_RECORD_SIZE(QrySecAgentACIDMapRecord, 44);

}  // namespace QuendrixAPI
