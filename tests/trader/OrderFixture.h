#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/SessionFixture.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {

using Texts = std::vector<std::string>;

inline constexpr double kRestingPrice = kFuture.price - 10;

// "1 2/3": the API's status, then the traded and the remaining volume.
inline std::string StateOf(const OrderRecord& order) {
  return std::string{order.orderStatus, ' '} + std::to_string(order.volumeTraded) + "/" +
         std::to_string(order.volumeRemaining);
}

// A session, seen as the reports of its orders and trades.
class OrderFixture : public SessionFixture {
 protected:
  // Every OnRtnOrder of one order so far.
  std::vector<OrderRecord> Reports(std::string_view reference) const {
    std::vector<OrderRecord> reports;
    for (const Callback& callback : trader.All("OnRtnOrder")) {
      if (callback.As<OrderRecord>().orderRef == reference) reports.push_back(callback.As<OrderRecord>());
    }
    return reports;
  }

  Texts States(std::string_view reference) const {
    Texts states;
    for (const OrderRecord& report : Reports(reference)) states.push_back(StateOf(report));
    return states;
  }

  // Waits until the order's latest report is in this state.
  OrderRecord WaitForState(std::string_view reference, std::string_view state) const {
    const bool reached = Eventually([&] {
      const Texts states = States(reference);
      return !states.empty() && states.back() == state;
    });
    if (!reached) throw std::runtime_error(testing::PrintToString(States(reference)) + " of " + std::string(reference));
    return Reports(reference).back();
  }

  // The volumes of the trades so far.
  std::vector<int> Fills() const {
    std::vector<int> fills;
    for (const Callback& callback : trader.All("OnRtnTrade")) fills.push_back(callback.As<TradeRecord>().volume);
    return fills;
  }

  // Waits until the client has had all that the loads and its requests so far bring. One more request marks the end of
  // the trade thread's work, and a quote that of the push thread's.
  void Settle() {
    const int requestId = ++m_settleId;
    const auto request = OfInvestor<SettlementInfoConfirmRecord>();
    ASSERT_EQ(trader->ReqSettlementInfoConfirm(&request, requestId), 0);
    trader.WaitForAnswers(requestId);

    const int nth = trader.Count("OnRtnQuote") + 1;
    front.Push(Row::Topic(15014).AsPush());
    trader.WaitFor("OnRtnQuote", nth);
  }

  OrderActionRecord CancelOf(const OrderRecord& order) const {
    auto action = OfInvestor<OrderActionRecord>();
    SafeStrCopy(action.exchange, order.exchange);
    SafeStrCopy(action.orderRef, order.orderRef);
    action.frontNo = order.frontNo;
    action.sessionNo = order.sessionNo;
    return action;
  }

 private:
  int m_settleId = 5000;
};

}  // namespace QuendrixAPI::test
