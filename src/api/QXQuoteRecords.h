#pragma once

#include "QXRecord.h"

// Two-sided quotes, and requests for a quote. QXRecord.h explains the common fields and their codes.
namespace QuendrixAPI {

// Taken by ReqForQuoteInsert and delivered by its answer.
struct ForQuoteInsertRecord {
  char broker[11];  // not sent
  char investor[13];
  char instrument[81];
  char forQuoteRef[13];  // a number above every reference used so far in this session
  char user[16];         // not sent
};
QX_RECORD_SIZE(ForQuoteInsertRecord, 134);

// A quote: side A is the ask and side B the bid. Taken by ReqQuoteInsert; OnRspQuoteInsert brings it back when the
// quote is refused.
struct QuoteInsertRecord {
  char broker[11];  // not sent
  char investor[13];
  char instrument[81];
  char quoteRef[13];  // a number above every reference used so far in this session
  char user[16];      // not sent
  double priceA;
  double priceB;
  int volumeA;
  int volumeB;
  int requestId;          // not sent
  char businessUnit[21];  // not sent
  char offsetFlagA;
  char offsetFlagB;
  char hedgeFlagA;     // not sent
  char hedgeFlagB;     // holds for both sides
  char orderRefA[13];  // the reference of side A's order; the same rule as quoteRef
  char orderRefB[13];  // the reference of side B's order; the same rule as quoteRef
};
QX_RECORD_SIZE(QuoteInsertRecord, 216);

// A cancel. Taken by ReqQuoteAction; OnRspQuoteAction brings it back when the cancel is refused.
struct QuoteActionRecord {
  char broker[11];  // not sent
  char investor[13];
  int actionRef;      // a number above every reference used so far in this session
  char quoteRef[13];  // with frontNo and sessionNo, finds the business unit when exchangeQuoteNo does not
  int requestId;      // not sent
  int frontNo;
  int sessionNo;
  char exchange[9];
  char exchangeQuoteNo[21];  // QuoteRecord::quoteSysNo; always needed
  char code10;               // not sent
  char user[16];             // not sent
  char instrument[81];       // not sent
};
QX_RECORD_SIZE(QuoteActionRecord, 184);

// The state of a quote. Delivered by OnRtnQuote and OnRspQryQuote.
struct QuoteRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char quoteRef[13];
  char user[16];
  double askPrice;
  double bidPrice;
  int askVolume;
  int bidVolume;
  int requestId;  // in a push, the request id of the ReqQuoteInsert call
  char businessUnit[21];
  char askOffsetFlag;
  char bidOffsetFlag;
  char askHedgeFlag;  // never filled
  char bidHedgeFlag;
  char localQuoteNo[13];
  char exchange[9];
  char text18[11];              // never filled
  char clientId[11];            // never filled
  char exchangeInstrument[31];  // never filled
  char traderId[21];            // exchange trader
  int installId;                // never filled
  int notifySequence;           // sequence number of the record
  char submitStatus;
  char tradingDay[9];
  int settlementId;     // never filled
  char quoteSysNo[21];  // exchange's quote number
  char insertDate[9];
  char insertTime[9];
  char cancelTime[9];
  char quoteStatus;
  char text32[11];  // never filled
  int sequenceNo;   // never filled
  char text34[21];  // never filled
  char text35[21];  // never filled
  int frontNo;
  int sessionNo;
  char userProductInfo[11];  // never filled
  char statusText[256];      // never filled
  char text40[16];           // never filled
  int number41;              // never filled
  char askOrderRef[13];      // reference of the ask order
  char bidOrderRef[13];      // reference of the bid order
};
QX_RECORD_SIZE(QuoteRecord, 744);

// Taken by ReqQryQuote.
struct QryQuoteRecord {
  char broker[11];
  char investor[13];
  char instrument[81];
  char exchange[9];
  char exchangeQuoteNo[21];
  char timeStart[9];
  char timeEnd[9];
};
QX_RECORD_SIZE(QryQuoteRecord, 153);

}  // namespace QuendrixAPI
