#include "push/PushRecord.h"

#include <algorithm>

namespace QuendrixAPI {
namespace {

constexpr std::size_t kKeyNumberWidth = 15;
constexpr std::size_t kMaxOrderKeyLength = 27;

constexpr OrderKeyFields kOrderKey{order_field::kLocalOrderNo, order_field::kExchange, order_field::kBusinessUnit,
                                   order_field::kOrderSequence};
constexpr OrderKeyFields kTradeKey{trade_field::kLocalOrderNo, trade_field::kExchange, trade_field::kBusinessUnit,
                                   trade_field::kOrderSequence};
constexpr OrderKeyFields kCombOrderKey{comb_order_field::kLocalOrderNo, comb_order_field::kExchange,
                                       comb_order_field::kBusinessUnit, comb_order_field::kOrderSequence};
constexpr OrderKeyFields kExecOrderKey{exec_order_field::kLocalOrderNo, exec_order_field::kExchange,
                                       exec_order_field::kBusinessUnit, exec_order_field::kOrderSequence};

constexpr OrderLayout kOrderLayout{
    .isCombination = false,
    .status = order_field::kStatus,
    .volume = order_field::kVolume,
    .volumeTraded = order_field::kVolumeTraded,
    .volumeRemaining = order_field::kVolumeRemaining,
    .tradePrice = order_field::kTradePrice,
    .exchangeOrderNo = order_field::kExchangeOrderNo,
    .sequence = order_field::kOrderSequence,
    .errorCode = order_field::kErrorCode,
};

constexpr OrderLayout kCombOrderLayout{
    .isCombination = true,
    .status = comb_order_field::kStatus,
    .volume = comb_order_field::kVolume,
    .volumeTraded = comb_order_field::kVolumeTraded,
    .volumeRemaining = comb_order_field::kVolumeRemaining,
    .tradePrice = comb_order_field::kTradePrice,
    .exchangeOrderNo = comb_order_field::kExchangeOrderNo,
    .sequence = comb_order_field::kOrderSequence,
    .errorCode = comb_order_field::kErrorCode,
};

// The text after its first `count` separators; empty when it has fewer.
std::string_view SkipFields(std::string_view text, int count, char separator) {
  for (; count > 0; --count) {
    const std::size_t end = text.find(separator);
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  return text;
}

// As "%015d".
std::string ZeroPadded(int number) {
  std::string text = std::to_string(number);
  text.insert(number < 0 ? 1 : 0, kKeyNumberWidth - text.size(), '0');
  return text;
}

}  // namespace

std::optional<PushParts> SplitPushHeader(std::string_view text) {
  const std::string_view body = SkipFields(text, push_field::kTopic, '|');
  if (body.empty()) return std::nullopt;
  return PushParts{text.substr(0, text.size() - body.size()), body};
}

int StreamSequenceOf(std::string_view text) {
  const std::string_view rest = SkipFields(text, push_field::kSequenceList, '|');
  return ToInt(SkipFields(rest.substr(0, rest.find('|')), 1, ','));
}

const OrderKeyFields* OrderKeyFieldsOf(int topic) {
  switch (topic) {
    case kTopicOrder:
    case kTopicOrderChange:
      return &kOrderKey;
    case kTopicTrade:
      return &kTradeKey;
    case kTopicCombOrder:
    case kTopicCombOrderChange:
      return &kCombOrderKey;
    case kTopicExecOrder:
    case kTopicExecOrderChange:
      return &kExecOrderKey;
    default:
      return nullptr;
  }
}

std::string FormatKey(const PushRecord& record, int numberField, std::size_t maxLength) {
  const OrderKeyFields& at = *OrderKeyFieldsOf(record.topic);
  std::string key = ZeroPadded(record.fields.Int(numberField));
  key += record.fields.Text(at.exchange);
  key += record.fields.Text(at.businessUnit);
  key.resize(std::min(key.size(), maxLength));
  return key;
}

std::string MakeOrderKey(const PushRecord& record) {
  return FormatKey(record, OrderKeyFieldsOf(record.topic)->localNumber, kMaxOrderKeyLength);
}

const OrderLayout& OrderLayoutOf(int topic) {
  return topic == kTopicCombOrder || topic == kTopicCombOrderChange ? kCombOrderLayout : kOrderLayout;
}

bool IsRefusedChange(const PushRecord& record) {
  const bool isChange = record.topic == kTopicOrderChange || record.topic == kTopicCombOrderChange;
  return isChange && record.fields.Int(OrderLayoutOf(record.topic).errorCode) != 0;
}

}  // namespace QuendrixAPI
