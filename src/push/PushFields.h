#pragma once

#include <string_view>

#include "common/Topics.h"

// The fields of pushed records by topic, counted from the start of the record. The first four are in push_field.
namespace QuendrixAPI {

// push_field::kMark of a record that a load built from a row. The server puts a number there, and the records that the
// library builds for accepted requests leave it empty.
inline constexpr std::string_view kSnapshotMark = "Z";

// push_field::kKind of the order update that follows a trade of a numbered stream. It is delivered and never stored.
inline constexpr std::string_view kOrderUpdateKind = "A";

namespace push_field {
inline constexpr int kSource = 4;
inline constexpr int kSerial = 5;
inline constexpr int kInvestor = 7;
}  // namespace push_field

// The back end's status letters that the library writes or looks for.
namespace order_status {
inline constexpr char kWaitingToSend = 'n';
inline constexpr char kPartlyTraded = 'p';
inline constexpr char kAllTraded = 'c';
inline constexpr char kWaitingToCancel = 'f';
}  // namespace order_status

// kTopicOrder and kTopicOrderChange.
namespace order_field {
inline constexpr int kLocalOrderNo = 8;
inline constexpr int kExchange = 9;
inline constexpr int kInstrument = 11;
inline constexpr int kStatus = 13;
inline constexpr int kStatusText = 14;
inline constexpr int kDirection = 15;
inline constexpr int kOffset = 17;
inline constexpr int kForceCloseText = 18;
inline constexpr int kHedge = 19;
inline constexpr int kVolume = 21;
inline constexpr int kLimitPrice = 22;
inline constexpr int kVolumeTraded = 23;
inline constexpr int kTradePrice = 24;
inline constexpr int kVolumeRemaining = 25;
inline constexpr int kExchangeOrderNo = 26;
inline constexpr int kClientId = 27;
inline constexpr int kInsertTime = 29;
inline constexpr int kFallbackInsertTime = 30;
inline constexpr int kCancelTime = 33;
inline constexpr int kSecondExchangeCode = 35;
inline constexpr int kKeepsVolumeTraded = 37;  // not 0: a change leaves the traded volume as it is known
inline constexpr int kOrderSequence = 38;
inline constexpr int kErrorText = 39;
inline constexpr int kErrorCode = 40;
inline constexpr int kBusinessUnit = 41;
inline constexpr int kSettlementId = 42;
inline constexpr int kPriceType = 43;
inline constexpr int kTimeCondition = 44;
inline constexpr int kStopPrice = 45;
inline constexpr int kActiveTime = 46;
inline constexpr int kUserProductInfo = 47;
inline constexpr int kRequestId = 48;
inline constexpr int kIdentity = 49;  // front#session#reference
inline constexpr int kMinVolume = 52;
}  // namespace order_field

// kTopicCombOrder and kTopicCombOrderChange.
namespace comb_order_field {
inline constexpr int kLocalOrderNo = 8;
inline constexpr int kStatus = 9;
inline constexpr int kOrderSequence = 10;
inline constexpr int kExchangeOrderNo = 11;
inline constexpr int kClientId = 12;
inline constexpr int kExchange = 13;
inline constexpr int kSecondExchangeCode = 14;
inline constexpr int kBusinessUnit = 15;
inline constexpr int kSettlementId = 16;
inline constexpr int kForceClose = 17;
inline constexpr int kInsertTime = 20;
inline constexpr int kFallbackInsertTime = 21;
inline constexpr int kCancelTime = 22;
inline constexpr int kVolumeRemaining = 24;
inline constexpr int kVolumeTraded = 25;
inline constexpr int kTradePrice = 26;
inline constexpr int kVolume = 27;
inline constexpr int kLimitPrice = 28;
inline constexpr int kStrategy = 29;
inline constexpr int kPriceType = 30;
inline constexpr int kTimeCondition = 31;
inline constexpr int kTotalTradedVolume = 32;
inline constexpr int kDirection = 33;
inline constexpr int kOffset = 34;
inline constexpr int kHedge = 35;
inline constexpr int kFirstLeg = 36;
inline constexpr int kLastLeg = 39;
inline constexpr int kErrorCode = 40;
inline constexpr int kUserProductInfo = 41;
inline constexpr int kRequestId = 42;
inline constexpr int kIdentity = 43;
inline constexpr int kKeepsVolumeTraded = 46;
}  // namespace comb_order_field

// kTopicTrade.
namespace trade_field {
inline constexpr int kExchange = 8;
inline constexpr int kLocalOrderNo = 10;
inline constexpr int kOrderStatus = 11;
inline constexpr int kOrderStatusText = 12;
inline constexpr int kInstrument = 13;
inline constexpr int kDirection = 15;
inline constexpr int kOffset = 17;
inline constexpr int kHedge = 19;
inline constexpr int kVolume = 21;
inline constexpr int kOrderVolumeRemaining = 22;
inline constexpr int kPrice = 23;
inline constexpr int kClientId = 26;
inline constexpr int kExchangeOrderNo = 27;
inline constexpr int kLocalTradeNo = 28;
inline constexpr int kTradeTime = 30;
inline constexpr int kOrderSequence = 34;
inline constexpr int kTradeNo = 35;
inline constexpr int kBusinessUnit = 36;
inline constexpr int kSettlementId = 37;
inline constexpr int kCombinationKind = 38;  // 0 for the trade of a single order
inline constexpr int kCombVolumeTraded = 43;
inline constexpr int kCombVolumeRemaining = 44;
inline constexpr int kCombTradePrice = 45;
inline constexpr int kIdentity = 48;
inline constexpr int kOrderVolumeTraded = 51;
}  // namespace trade_field

// kTopicExecOrder and kTopicExecOrderChange.
namespace exec_order_field {
inline constexpr int kLocalOrderNo = 8;
inline constexpr int kExchange = 9;
inline constexpr int kInstrument = 10;
inline constexpr int kOffset = 11;
inline constexpr int kHedge = 12;
inline constexpr int kVolume = 13;
inline constexpr int kExchangeOrderNo = 14;
inline constexpr int kClientId = 15;
inline constexpr int kInsertTime = 16;
inline constexpr int kCancelTime = 20;
inline constexpr int kOrderSequence = 24;
inline constexpr int kStatusText = 25;
inline constexpr int kErrorCode = 26;
inline constexpr int kBusinessUnit = 27;
inline constexpr int kSettlementId = 28;
inline constexpr int kUserProductInfo = 29;
inline constexpr int kRequestId = 30;
inline constexpr int kIdentity = 31;
inline constexpr int kActionType = 36;
inline constexpr int kDirection = 38;
inline constexpr int kReserveFlag = 39;
inline constexpr int kCloseFlag = 40;
}  // namespace exec_order_field

// kTopicQuote and kTopicQuoteChange.
namespace quote_field {
inline constexpr int kQuoteSysNo = 8;
inline constexpr int kExchange = 9;
inline constexpr int kBusinessUnit = 10;
inline constexpr int kStatus = 11;
inline constexpr int kInstrument = 14;
inline constexpr int kBidOffset = 18;
inline constexpr int kBidPrice = 19;
inline constexpr int kBidVolume = 20;
inline constexpr int kAskOffset = 21;
inline constexpr int kAskPrice = 22;
inline constexpr int kAskVolume = 23;
inline constexpr int kBidLocalNo = 24;
inline constexpr int kAskLocalNo = 25;
inline constexpr int kInsertTime = 27;
inline constexpr int kCancelTime = 28;
inline constexpr int kTraderId = 29;
inline constexpr int kRequestId = 31;
inline constexpr int kIdentity = 32;  // front#session#reference#ask reference#bid reference
inline constexpr int kInsertDate = 46;
}  // namespace quote_field

}  // namespace QuendrixAPI
