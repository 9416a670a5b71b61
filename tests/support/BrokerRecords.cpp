#include "support/BrokerRecords.h"

#include "common/CodeTables.h"

namespace QuendrixAPI::test {
namespace {

constexpr int kOrderTopic = 15002;
constexpr int kOrderChangeTopic = 15004;
constexpr int kTradeTopic = 15005;
constexpr int kSettlementId = 0;

const StandInInstrument* FindInstrument(std::string_view exchangeCode, std::string_view id) {
  for (const StandInInstrument& instrument : kStandInInstruments) {
    if (id == instrument.id && exchangeCode == instrument.exchange.code) return &instrument;
  }
  return nullptr;
}

FieldText ExchangeNo(const BrokerOrder& order) { return order.exchangeNo == 0 ? FieldText("") : order.exchangeNo; }

const char* CancelTime(const BrokerOrder& order) {
  return order.status == server_code::kCancelled || order.status == server_code::kPartCancelled ? kCancelTime : "";
}

Row WithOrderFields(Row record, const BrokerOrder& order) {
  const StandInExchange& exchange = order.instrument->exchange;
  record.Set(52, order.minVolume)
      .Set(7, {order.user, order.localNo, exchange.code})
      .Set(11, order.instrument->id)
      .Set(13, {order.status, GetOrderStatusText(order.status), order.direction})
      .Set(17, order.offset)
      .Set(19, order.hedge)
      .Set(21, {order.volume, order.price, order.traded, order.lastPrice, order.Remaining()})
      .Set(26, {ExchangeNo(order), exchange.tradingCode})
      .Set(29, kInsertTime)
      .Set(33, CancelTime(order))
      .Set(37, {0, order.version})
      .Set(40, {0, kBusinessUnit, kSettlementId, order.priceType, order.timeCondition})
      .Set(47, {order.product, order.requestId, order.key});
  return record;
}

}  // namespace

BrokerOrder ReadOrderRequest(const Request& request) {
  const CSList& fields = request.fields;
  return {.user = request.Field(6),
          .instrument = FindInstrument(fields.Text(8), fields.Text(9)),
          .direction = fields.Code(10),
          .offset = fields.Code(11),
          .hedge = fields.Code(12),
          .volume = fields.Int(13),
          .price = fields.Double(14),
          .priceType = fields.Code(17),
          .timeCondition = fields.Code(18),
          .minVolume = fields.Int(28),
          .product = request.Field(20),
          .requestId = fields.Int(21),
          .key = request.Field(22)};
}

// The answer holds the order record's fields 8 to 36 and then 41 to 49.
Row InsertAnswer(const BrokerOrder& order) {
  const Row record = WithOrderFields({}, order);
  Row answer = Row("Y").Set(42, "");
  for (int field = 8; field <= 36; ++field) answer.Set(field - 4, record.Get(field));
  for (int field = 41; field <= 49; ++field) answer.Set(field - 8, record.Get(field));
  return answer;
}

Row CancelAnswer(const BrokerOrder& order) {
  return Row("Y")
      .Set(4, {order.user, order.localNo})
      .Set(7, {server_code::kCancelling, GetOrderStatusText(server_code::kCancelling)})
      .Set(9, {order.volume, order.Remaining(), order.traded, order.lastPrice})
      .Set(14, {order.instrument->exchange.code, kBusinessUnit, ""});
}

Row OrderPush(const BrokerOrder& order, int sequence) {
  return WithOrderFields(StreamRecord(kOrderTopic, sequence), order);
}

Row OrderChangePush(const BrokerOrder& order, int sequence) {
  return WithOrderFields(StreamRecord(kOrderChangeTopic, sequence), order);
}

Row TradePush(const BrokerTrade& trade, const BrokerOrder& order, int sequence) {
  const StandInExchange& exchange = order.instrument->exchange;
  Row record = StreamRecord(kTradeTopic, sequence);
  record.Set(51, order.traded)
      .Set(7, {order.user, exchange.code, exchange.id, order.localNo})
      .Set(11, {order.status, GetOrderStatusText(order.status), order.instrument->id})
      .Set(15, order.direction)
      .Set(17, order.offset)
      .Set(19, order.hedge)
      .Set(21, {trade.volume, order.Remaining(), trade.price})
      .Set(26, {exchange.tradingCode, order.exchangeNo, trade.tradeNo})
      .Set(30, kTradeTime)
      .Set(34, {order.version, trade.tradeNo, kBusinessUnit, kSettlementId, 0})
      .Set(48, order.key);
  return record;
}

Row OrderRow(const BrokerOrder& order) {
  const StandInExchange& exchange = order.instrument->exchange;
  return Row()
      .Set(55, order.minVolume)
      .Set(3, {order.user, order.localNo, exchange.code})
      .Set(8, {order.status, order.offset, order.hedge, order.direction, order.price})
      .Set(13, {order.volume, order.Remaining(), order.lastPrice, order.traded, ExchangeNo(order), kInsertTime})
      .Set(20, exchange.tradingCode)
      .Set(23, CancelTime(order))
      .Set(28, {order.version, 0})
      .Set(31, {kBusinessUnit, kSettlementId})
      .Set(34, order.instrument->id)
      .Set(38, {order.priceType, order.timeCondition})
      .Set(44, {order.product, order.requestId, order.key});
}

Row TradeRow(const BrokerTrade& trade, const BrokerOrder& order) {
  const StandInExchange& exchange = order.instrument->exchange;
  return Row()
      .Set(3, {exchange.code, exchange.id, order.localNo, order.instrument->id})
      .Set(8, order.direction)
      .Set(10, order.offset)
      .Set(12, order.hedge)
      .Set(14, {trade.volume, trade.price})
      .Set(17, {exchange.tradingCode, order.exchangeNo, trade.tradeNo})
      .Set(21, kTradeTime)
      .Set(24, {kSettlementId, trade.tradeNo, 0});
}

// Every position was opened today.
Row PositionRow(const BrokerPosition& position) {
  const StandInInstrument& instrument = *position.instrument;
  return Row()
      .Set(3, {instrument.exchange.code, instrument.exchange.id, instrument.id, position.hedge, position.volume})
      .Set(20, {position.volume, 0, position.averagePrice, position.averagePrice, position.side})
      .Set(27, position.margin);
}

Row FundsRow(const BrokerFunds& funds) {
  return Row()
      .Set(7, {funds.opening, funds.Available(), funds.margin, 0, funds.frozen, funds.fees})
      .Set(15, funds.closeProfit)
      .Set(21, funds.Balance());
}

}  // namespace QuendrixAPI::test
