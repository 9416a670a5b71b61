#pragma once

#include <string>
#include <string_view>

#include "trader/Context.h"

namespace QuendrixAPI {

// Where an instrument trades, in the terms that requests use.
struct Venue {
  Venue(const CContext& context, TextArg instrument, char hedgeFlag = '\0');

  std::string exchange;  // the server's code
  std::string secondCode;
  std::string tradingCode;
};

// An instrument such as "SP a&b", taken apart.
struct CombinationName {
  static bool IsCombination(TextArg instrument) { return instrument.find('&') != std::string_view::npos; }

  explicit CombinationName(TextArg instrument);

  std::string type;
  std::string firstLeg;
  std::string secondLeg;
  // What to look the exchange up by: the instrument table holds no long combination names.
  std::string listedAs;
};

}  // namespace QuendrixAPI
