#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/CSList.h"
#include "push/PushFields.h"

namespace QuendrixAPI {

// A pushed record, split once for everyone who looks at it. The text must outlive it.
struct PushRecord {
  explicit PushRecord(std::string_view record) : text(record), fields(record), topic(fields.Int(push_field::kTopic)) {}

  bool IsSnapshot() const { return fields.Text(push_field::kMark) == kSnapshotMark; }
  // Built for an accepted request or by a resynchronisation.
  bool IsBuiltLocally() const { return fields.IsBlank(push_field::kMark); }
  bool IsFromServer() const { return !IsSnapshot() && !IsBuiltLocally(); }

  std::string_view text;
  CSList fields;
  int topic;
};

struct PushParts {
  std::string_view head;  // the first three fields, each with its separator
  std::string_view body;  // from the topic on
};

// Nothing for a text without a body.
std::optional<PushParts> SplitPushHeader(std::string_view text);

// A record's number in its stream, or 0 when it has none.
int StreamSequenceOf(std::string_view text);

// Where a record names its order, and its place among the records of that order.
struct OrderKeyFields {
  int localNumber;
  int exchange;
  int businessUnit;
  int sequence;
};

// Null for a topic that is not about an order or an exercise order.
const OrderKeyFields* OrderKeyFieldsOf(int topic);

// A number in 15 digits, then the record's exchange and business unit.
std::string FormatKey(const PushRecord& record, int numberField, std::size_t maxLength);

// The same text for an order, its changes and its trades.
std::string MakeOrderKey(const PushRecord& record);

// The fields that single and combination orders both have, at different places.
struct OrderLayout {
  bool isCombination;
  int status;
  int volume;
  int volumeTraded;
  int volumeRemaining;
  int tradePrice;
  int exchangeOrderNo;
  int sequence;
  int errorCode;
};

const OrderLayout& OrderLayoutOf(int topic);

// Whether a change record says that a cancel failed. It then says nothing of the order's state.
bool IsRefusedChange(const PushRecord& record);

inline bool IsCombinationTrade(const PushRecord& trade) { return trade.fields.Int(trade_field::kCombinationKind) != 0; }

}  // namespace QuendrixAPI
