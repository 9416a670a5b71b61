#pragma once

#include "support/TempDirectory.h"
#include "support/Trader.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {

// A second trader object, logged in at a calm front of its own, that trades beside the one under test on the threads
// that they share.
class ObjectBeside {
 public:
  ObjectBeside() {
    trader.Connect(front.Address());
    trader.LogIn();
  }

  TempDirectory flow;
  StandInFront front;
  TradingDay day{Scripted(front)};
  Trader trader{flow.Path()};

 private:
  static StandInFront& Scripted(StandInFront& calm) {
    ScriptLogin(calm);
    return calm;
  }
};

}  // namespace QuendrixAPI::test
