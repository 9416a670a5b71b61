/*
 * Turns a row of the server's text into an order or exercise order in the client's codes, picking
 * fields by number. Both readers start from a zeroed record, so what they do not fill stays zero,
 * and they take broker and trading day from the session. They finish with ReadOrderIdentity, which
 * needs the business unit and settlement number that were filled in before it.
 */
#include "trader/OrderRows.h"

#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

// "3#17#42" has three parts and gives front 3, session 17 and reference "42". With another count
// the identity is made up instead.
constexpr int kIdentityParts = 3;

// Expects the status already converted to the client's code, so it must run after that conversion:
// '0' gives '3', '5' gives '1', and the rest give '0'.
char SubmitStatusOf(char orderStatus) {
  if (orderStatus == '0') return '3';
  return orderStatus == '5' ? '1' : '0';
}

char OrderTypeOf(std::string_view serverType) {
  if (serverType == "0") return '2';
  return serverType == "1" ? '5' : '0';
}

}  // namespace

// The number is the negated code of the first character, so "A" gives -65, and an empty exchange
// gives 0. The cast keeps the result the same whether the platform's char is signed or not.
int MadeUpFrontNo(std::string_view serverExchange) {
  return serverExchange.empty() ? 0 : -static_cast<signed char>(serverExchange.front());
}

ReferenceKey ReadOrderIdentity(const OrderOrigin& origin, const CContext& session) {
  const CSList parts(origin.identity, '#');
  if (parts.GetCount() == kIdentityParts) return {parts.Int(0), parts.Int(1), std::string(parts.Text(2))};

  // Without a settlement number the session is 0 and the business unit is not looked up. Otherwise
  // the number that the session keeps for that text serves as session number.
  const int sessionNo = origin.settlementId == 0 ? 0 : session.GetStringId(origin.businessUnit);
  return {MadeUpFrontNo(origin.serverExchange), sessionNo, std::string(origin.localNo)};
}

OrderRecord ReadOrderRow(const CSList& row, const CContext& session) {
  // Field 35 is filled only for a combination. With "X", "a1" and "a2" in fields 33 to 35 the
  // instrument becomes "X a1&a2"; otherwise it is field 34 alone.
  const bool isCombination = !row.IsBlank(35);

  OrderRecord order{};
  SafeStrCopy(order.broker, session.GetLoginInfo().broker);
  SafeStrCopy(order.investor, row.Text(3));
  SafeStrCopy(order.instrument,
              isCombination ? Concat({row.Text(33), " ", row.Text(34), "&", row.Text(35)}) : row.Text(34));
  order.priceType = ConvertCode(row.Code(38), kPriceTypeToApi);
  order.direction = ConvertCode(row.Code(11), kDirectionToApi);
  order.offsetFlags[0] = ConvertCode(row.Code(9), kOffsetToApi);
  order.hedgeFlags[0] = session.HedgeFlagToApi(row.Code(10));
  order.limitPrice = row.Double(12);
  order.volume = row.Int(13);
  order.timeCondition = '3';
  order.volumeCondition = '1';
  order.code16 = '1';
  order.stopPrice = row.Double(41);
  SafeStrCopy(order.businessUnit, row.Text(31));
  order.requestId = row.Int(45);
  SafeStrCopy(order.localOrderNo, row.Text(4));
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(row.Text(5), kServerCodeToId));
  SafeStrCopy(order.clientId, row.Text(20));
  // Looks up by the instrument just stored, so it must stay behind the lines that build that name.
  SafeStrCopy(order.exchangeInstrument, session.LookupInstrument(order.instrument, kExchangeInstrumentOfInstrument));
  // ReqOrderAction reads this mark to choose between the two cancellation messages.
  order.installId = isCombination ? 1 : 0;
  SafeStrCopy(order.tradingDay, session.GetTradingDay());
  order.settlementId = row.Int(32);
  SafeStrCopy(order.exchangeOrderNo, row.Text(17));
  order.orderSource = '0';
  order.orderStatus = ConvertCode(row.Code(8), kOrderStatusToApi);
  order.submitStatus = SubmitStatusOf(order.orderStatus);
  order.orderType = OrderTypeOf(row.Text(40));
  order.volumeTraded = row.Int(16);
  order.volumeRemaining = row.Int(14);
  SafeStrCopy(order.insertDate, session.GetTradingDay());
  SafeStrCopy(order.insertTime, row.Text(18));
  SafeStrCopy(order.activeTime, row.Text(42));
  SafeStrCopy(order.cancelTime, row.Text(23));
  SafeStrCopy(order.userProductInfo, row.Text(44));
  SafeStrCopy(order.statusText, GetOrderStatusText(row.Code(8)));
  order.userForceClose = row.Int(29);
  order.totalTradedVolume = row.Int(40);

  // The origin only borrows its texts from the row and the record, which is enough because the key
  // that comes back owns its reference.
  const ReferenceKey identity =
      ReadOrderIdentity({row.Text(46), row.Text(5), row.Text(4), order.businessUnit, order.settlementId}, session);
  order.frontNo = identity.frontNo;
  order.sessionNo = identity.sessionNo;
  SafeStrCopy(order.orderRef, identity.reference);
  return order;
}

// The column numbers are those of the exercise-order function and differ from ReadOrderRow's: the
// business unit is field 24 here and 31 there. Submit status and result are fixed, not read from
// the row.
ExecOrderRecord ReadExecOrderRow(const CSList& row, const CContext& session) {
  ExecOrderRecord order{};
  SafeStrCopy(order.broker, session.GetLoginInfo().broker);
  SafeStrCopy(order.investor, row.Text(3));
  SafeStrCopy(order.instrument, row.Text(6));
  order.volume = row.Int(9);
  order.requestId = row.Int(31);
  SafeStrCopy(order.businessUnit, row.Text(24));
  order.hedgeFlag = session.HedgeFlagToApi(row.Code(8));
  SafeStrCopy(order.localOrderNo, row.Text(4));
  SafeStrCopy(order.exchange, session.TranslateExchangeCode(row.Text(5), kServerCodeToId));
  SafeStrCopy(order.clientId, row.Text(12));
  SafeStrCopy(order.exchangeInstrument, order.instrument);
  order.submitStatus = '0';
  SafeStrCopy(order.tradingDay, session.GetTradingDay());
  order.settlementId = row.Int(25);
  SafeStrCopy(order.exchangeOrderNo, row.Text(11));
  SafeStrCopy(order.insertDate, session.GetTradingDay());
  SafeStrCopy(order.insertTime, row.Text(13));
  SafeStrCopy(order.cancelTime, row.Text(17));
  order.execResult = '0';
  SafeStrCopy(order.userProductInfo, row.Text(30));

  const ReferenceKey identity =
      ReadOrderIdentity({row.Text(32), row.Text(5), row.Text(4), order.businessUnit, order.settlementId}, session);
  order.frontNo = identity.frontNo;
  order.sessionNo = identity.sessionNo;
  SafeStrCopy(order.execOrderRef, identity.reference);
  return order;
}

}  // namespace QuendrixAPI
