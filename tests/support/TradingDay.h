#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "support/BrokerRecords.h"
#include "support/StandInBroker.h"

namespace QuendrixAPI::test {

// Makes a front a small broker for one trading day, on top of ScriptLogin. Any thread may call it.
//
// It takes single orders (6021) and cancels (6022), and answers from what happened: orders (6145), trades (6013),
// positions (6014) and funds (6114, 6052). Each user has an account, which outlives the user's connections. Its
// records go to the user's trade connections; under PA5457 only after the stream check, which replays what was missed.
//
// An order that reaches the instrument's price trades whole at that price, at once. Any other rests until Fill or a
// cancel, unless it is immediate-or-cancel. The client sees:
//
//   accepted   an answer with status 'n', then a 15002 record with status 'a' and the exchange's order number
//   traded     a 15005 record
//   cancelled  an answer with status 'f', then a 15004 record with status 'd', or 'b' when partly traded
class TradingDay {
 public:
  enum Refusal {
    kUnknownInstrument = 2001,
    kBadVolume = 2002,
    kBadPrice = 2003,  // not above 0, or not a whole number of ticks
    kNotEnoughFunds = 2004,
    kNotEnoughPosition = 2005,
    kUnknownOrder = 2006,
    kOrderFinished = 2007,
  };

  // Orders and trades are numbered in the order they happen, across all accounts: from these, or under
  // BrokerProfile::numbersOnFromEarlierRuns from these and the clock.
  static constexpr int kFirstLocalNo = 1001;
  static constexpr int kFirstExchangeNo = 7000001;
  static constexpr int kFirstTradeNo = 9000001;
  // Margin is this share of a lot's value at the instrument's price.
  static constexpr double kMarginRate = 0.1;
  static constexpr double kFeePerLot = 2;

  explicit TradingDay(StandInFront& front, const BrokerProfile& profile = {});

  // Trades some of a live order, or all that remains, at its own price. Throws when the order cannot trade that much.
  void Fill(int localNo, std::optional<int> volume = {});
  // Cancels what remains of a live order, as a cancel that the front takes. Throws when the order is finished.
  void Cancel(int localNo);
  // Enters a resting order of which no client hears, so that its first trade makes a client resynchronise. Without a
  // user it is the profile's. Gives its local number.
  int AddUnannouncedOrder(BrokerOrder order);

  BrokerOrder Order(int localNo) const;
  int OrderCount() const;
  std::vector<BrokerTrade> Trades() const;

 private:
  class Book;
  std::shared_ptr<Book> m_book;  // shared with the front's rules, which may outlive this object
};

}  // namespace QuendrixAPI::test
