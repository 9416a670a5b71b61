#pragma once

// What holds for every record.
//
// A record is plain data of a fixed layout. Zero it before you fill it: `OrderInsertRecord order = {};`.
//
// - A char array is a NUL-terminated text in the GBK code page. A text that the back end left empty arrives as a
//   single blank; one that is too long for its array is cut.
// - A single char is a code. '@' stands for a code of the back end that has no counterpart here. A request sends a
//   code outside its field's list as '@', or as its field says, and is not refused for it unless the field says so. A
//   code that the library does not interpret, such as flag12 or one marked "sent unchanged", is sent as it is.
//   Wherever a code is sent as it is, a '|' is refused with -6.
// - A field marked "never filled" is always zero, and one marked "not sent" does not reach the back end.
// - A price that is absent is DBL_MAX where its record says so.
// - A field named by its kind and place, such as amount19, text4 or flag11, carries a value to or from the back end
//   that the library does not interpret. Ask your broker what it holds.
//
// These fields mean the same wherever they stand:
//
//   broker, investor, user      the ids that the broker gave you; a request names the user that logged in
//   exchange                    the exchange id, such as "SHFE", "DCE", "CZCE" or "CFFEX"
//   instrument                  the instrument id; a combination is "<type> <first leg>&<second leg>"
//   exchangeInstrument          the exchange's own code of the instrument
//   clientId                    your trading code at the exchange
//   frontNo, sessionNo          the session that placed the order, as in its RspUserLoginRecord
//   orderRef                    your reference of the order, a decimal number; unique with frontNo and sessionNo
//   localOrderNo                the back end's number of the order
//   exchangeOrderNo             the exchange's number of the order; unique with exchange
//   statusText                  the status in words
//   currency                    "RMB", "USD" or "HKD"
//
// and these take the same codes:
//
//   direction                   buy or sell: '0' or '1', which are the back end's codes too
//   positionDirection           '2' for a position of direction '0', '3' for one of direction '1'
//   offsetFlag, offsetFlags[0]  '0' opens; '1' and '3' are the back end's two kinds of close; '2', '4', '5' and '6'
//                               are sent as '1'
//   hedgeFlag, hedgeFlags[0]    '1', '2' or '3'; with the exchange it selects your trading code. NUL is sent as a
//                               blank. Under a front whose SYS_MODE is 3, the orders, quotes and exercise orders of
//                               CThostFtdcTraderApi, ReqQueryMaxOrderVolume and the requests of CQXOptionApi send the
//                               code as it is.
//   priceType                   '1', '2' or '3'; '1' with timeCondition '1' and a limitPrice of 0 is a market order,
//                               and any other '1' is sent as '2'
//   timeCondition               '1' or '3'; '2', '4', '5', '6', a blank and NUL are sent as '3'
//   orderStatus, quoteStatus    '0' filled
//                               '1' partly filled
//                               '3' waiting to be sent, being sent, accepted, or waiting to be cancelled
//                               '5' cancelled, perhaps after a partial fill, or rejected
//                               'a' unknown
//                               '@' no counterpart, as for an order that the system cancelled: see statusText
//   productClass                '1' futures, '2' options, '3' combination, '6' options on a spot underlying

// The library is built without packing, and with doubles on multiples of eight. A client that lays a record out
// otherwise must not compile.
#define QX_RECORD_SIZE(Record, bytes) static_assert(sizeof(Record) == (bytes), #Record " has the wrong layout")

namespace QuendrixAPI {

// The outcome of a request, passed with every answer. The code is 0 for success, the back end's own for its refusal (-1
// when it gave none), or one of the library's:
//
//   1           the reference is too small, there is no such record, or the session is not logged in
//   2           the login failed
//   3           no front answers, or the bank did not in time
//   6           the orders or trades could not be loaded after login
//   -2 to -8    a refused call, as CThostFtdcTraderApi lists them; only in OnRspError
//   negative    a transport error, such as -2 no answer in time, -20 not connected, or -3007 over the server's request
//               rate and not sent
//
// These sources share numbers, and only the text tells them apart.
struct ErrorRecord {
  int errorCode;
  char errorText[256];  // why it failed, or the Chinese word for "correct"
};
QX_RECORD_SIZE(ErrorRecord, 260);

}  // namespace QuendrixAPI
