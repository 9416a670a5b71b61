#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kLongestListedCombination = 19;

}  // namespace

Venue::Venue(const CContext& context, TextArg instrument, char hedgeFlag) {
  const auto tables = context.GetReferenceTables();
  exchange = tables->LookupInstrument(instrument, kExchangeOfInstrument);
  secondCode = tables->TranslateExchangeCode(exchange, kServerCodeToSecondCode);
  tradingCode = tables->GetTradingCode({exchange, hedgeFlag});
}

CombinationName::CombinationName(TextArg instrument) {
  const std::size_t blank = instrument.find(' ');
  const CSList legs(blank != std::string_view::npos ? instrument.substr(blank + 1) : "", '&');
  type = instrument.substr(0, blank);
  firstLeg = legs.Text(0);
  secondLeg = legs.Text(1);
  listedAs = instrument.size() > kLongestListedCombination ? firstLeg : std::string(instrument);
}

}  // namespace QuendrixAPI
