/*
 * Appends groups of fields to a request in a fixed order, so that callers can go on adding the
 * fields that follow.
 */
#include "trader/RequestFields.h"

#include "trader/Venue.h"

namespace QuendrixAPI {

void AddOrderOrigin(RequestText& text, const CContext& context, int requestId,
                    std::initializer_list<TextArg> references) {
  text.Add(text.Login().Product()).Add(requestId).Reference(context.GetFrontID(), context.GetSessionID(), references);
}

RequestText& AddRateSubject(RequestText& text, const CContext& context, TextArg instrument) {
  const Venue venue(context, instrument);
  return text.Add(context.GetTradingDay()).Add(venue.exchange).Add(venue.secondCode).Add(instrument).Add("1");
}

RequestText& AddExchangeCodes(RequestText& text, const CContext& context, TextArg exchangeId) {
  // The second lookup starts from the server's code, not the id. An empty result still adds its
  // '|', so later fields keep their places.
  const std::string exchange = context.TranslateExchangeCode(exchangeId, kIdToServerCode);
  return text.Add(exchange).Add(context.TranslateExchangeCode(exchange, kServerCodeToSecondCode));
}

}  // namespace QuendrixAPI
