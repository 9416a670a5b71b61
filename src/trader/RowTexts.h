#pragma once

#include <string>
#include <string_view>

#include "api/QXTradeAPI.h"
#include "common/CSList.h"

// The pushed records that stand for the rows of the initial loads and of an order resynchronisation.
namespace QuendrixAPI {

// The two steps in which the client learns of a loaded order.
struct OrderSnapshots {
  std::string asInserted;
  std::string current;
};

OrderSnapshots OrderSnapshotTexts(const CSList& row);
// A single order comes as it was inserted, so that the trade that waits for it brings it up to date. No trade waits
// for any other order that the server lists, so one that has traded or ended comes as it is now.
std::string OrderResyncText(const CSList& row, int awaitedLocalNo);

// The row lacks the business unit and the kind of its order.
std::string TradeSnapshotText(const CSList& row, std::string_view user, const OrderRecord& order);
std::string ExecOrderSnapshotText(const CSList& row);
std::string ExchangeStatusText(const CSList& row);

}  // namespace QuendrixAPI
