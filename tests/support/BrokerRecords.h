#pragma once

#include <string>

#include "support/Row.h"
#include "support/StandInBroker.h"

// What the stand-in broker knows of an order, a trade, a position and an account, and how the back end writes each.
namespace QuendrixAPI::test {

inline constexpr char kBusinessUnit[] = "SEAT01";
inline constexpr char kInsertTime[] = "09:00:01";
inline constexpr char kTradeTime[] = "09:00:02";
inline constexpr char kCancelTime[] = "09:00:03";

// The back end's codes.
namespace server_code {
inline constexpr char kBuy = '0';
inline constexpr char kSell = '1';
inline constexpr char kOpen = '0';
inline constexpr char kImmediateOrCancel = '2';

inline constexpr char kWaiting = 'n';
inline constexpr char kQueued = 'a';
inline constexpr char kPartTraded = 'p';
inline constexpr char kTraded = 'c';
inline constexpr char kCancelling = 'f';
inline constexpr char kCancelled = 'd';
inline constexpr char kPartCancelled = 'b';
}  // namespace server_code

struct BrokerOrder {
  int Remaining() const { return volume - traded; }

  std::string user = {};
  const StandInInstrument* instrument = &kFuture;
  char direction = server_code::kBuy;
  char offset = server_code::kOpen;
  char hedge = '0';
  int volume = 1;
  double price = 0;
  char priceType = '0';
  char timeCondition = '0';
  int minVolume = 0;
  std::string product = {};
  int requestId = 0;
  std::string key = {};  // front#session#reference

  int localNo = 0;
  int exchangeNo = 0;  // 0 until the exchange has the order
  char status = server_code::kWaiting;
  int traded = 0;
  double lastPrice = 0;
  int version = 0;  // rises with every record of this order; the V6 push engine drops what is not newer
};

struct BrokerTrade {
  int tradeNo;
  int localNo;
  int volume;
  double price;
};

struct BrokerPosition {
  const StandInInstrument* instrument;
  char side;
  char hedge;
  int volume = 0;
  int closing = 0;  // of `volume`, what live orders are about to close
  double averagePrice = 0;
  double margin = 0;
};

struct BrokerFunds {
  double Balance() const { return opening + closeProfit - fees; }
  double Available() const { return Balance() - margin - frozen; }

  double opening = 0;
  double margin = 0;
  double frozen = 0;
  double fees = 0;
  double closeProfit = 0;
};

// The order that a 6021 request asks for. Its instrument is NULL when the broker does not list it.
BrokerOrder ReadOrderRequest(const Request& request);

Row InsertAnswer(const BrokerOrder& order);
Row CancelAnswer(const BrokerOrder& order);

// `sequence` is the record's number in the account's private stream. A trade's order already counts the trade.
Row OrderPush(const BrokerOrder& order, int sequence);
Row OrderChangePush(const BrokerOrder& order, int sequence);
Row TradePush(const BrokerTrade& trade, const BrokerOrder& order, int sequence);

Row OrderRow(const BrokerOrder& order);
Row TradeRow(const BrokerTrade& trade, const BrokerOrder& order);
Row PositionRow(const BrokerPosition& position);
Row FundsRow(const BrokerFunds& funds);

}  // namespace QuendrixAPI::test
