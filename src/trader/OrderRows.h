#pragma once

#include <string>
#include <string_view>

#include "common/CSList.h"
#include "trader/Context.h"

// The rows of the order and exercise-order functions, which both the initial loads and the queries read.
namespace QuendrixAPI {

// Who placed an order. One placed through this library says so in a field "front#session#reference". For any other,
// a stable identity is made up from where it rests: the exchange, the business unit and the local number.
struct OrderOrigin {
  std::string_view identity;
  std::string_view serverExchange;
  std::string_view localNo;
  std::string_view businessUnit;
  int settlementId;
};

int MadeUpFrontNo(std::string_view serverExchange);
ReferenceKey ReadOrderIdentity(const OrderOrigin& origin, const CContext& session);

// What the load and the query take from a row alike.
OrderRecord ReadOrderRow(const CSList& row, const CContext& session);
ExecOrderRecord ReadExecOrderRow(const CSList& row, const CContext& session);

}  // namespace QuendrixAPI
