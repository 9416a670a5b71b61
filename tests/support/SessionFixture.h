#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/Eventually.h"
#include "support/LogFiles.h"
#include "support/TempDirectory.h"
#include "support/Trader.h"

namespace QuendrixAPI::test {

// One trader object and a front that lets it log in. A test changes the profile, scripts the front, and calls LogIn.
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() { ScriptLogin(front, profile); }

  // For after the profile was changed; it replaces the front's rules for the login and the loads.
  void UseProfile() { ScriptLogin(front, profile); }

  RspUserLoginRecord LogIn() {
    if (trader.Count("OnFrontConnected") == 0) trader.Connect(front.Address());
    return trader.LogIn(profile);
  }

  // A zeroed request record that names the profile's broker and investor.
  template <class Record>
  Record OfInvestor() const {
    Record record{};
    SafeStrCopy(record.broker, profile.broker);
    SafeStrCopy(record.investor, profile.user);
    return record;
  }

  // A limit order that buys to open and may rest.
  OrderInsertRecord Order(std::string_view reference, int volume, double price,
                          std::string_view instrument = kFuture.id) const {
    auto order = OfInvestor<OrderInsertRecord>();
    SafeStrCopy(order.instrument, instrument);
    SafeStrCopy(order.orderRef, reference);
    order.priceType = '2';
    order.direction = '0';
    order.offsetFlags[0] = '0';
    order.hedgeFlags[0] = '1';
    order.timeCondition = '3';
    order.volumeCondition = '1';
    order.limitPrice = price;
    order.volume = volume;
    return order;
  }

  // Asks for the exchanges and waits until the front has the request, which the query thread then holds. The login
  // loads the exchanges too, so only a request beyond those counted before shows it.
  void OpenQueryLink(int requestId) {
    const QryExchangeRecord query{};
    const int nth = front.Count(6038) + 1;
    ASSERT_EQ(trader->ReqQryExchange(&query, requestId), 0);
    front.WaitFor(6038, nth);
  }

  bool Logged(std::string_view text) const {
    return Eventually([&] { return LogContains(flow.Path(), text); });
  }

  BrokerProfile profile;
  TempDirectory flow;
  StandInFront front;
  Trader trader{flow.Path()};
};

}  // namespace QuendrixAPI::test
