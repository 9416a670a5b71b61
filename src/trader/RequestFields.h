#pragma once

#include <initializer_list>

#include "trader/Context.h"
#include "trader/RequestText.h"

// Runs of fields that requests of several interfaces have in common.
namespace QuendrixAPI {

// Who placed an order: the client's product, its own number for the request, and the references in this session.
void AddOrderOrigin(RequestText& text, const CContext& context, int requestId,
                    std::initializer_list<TextArg> references);

// The day and the instrument whose margin or commission rate is asked for.
RequestText& AddRateSubject(RequestText& text, const CContext& context, TextArg instrument);

// The server's code and the second code of the exchange with this id.
RequestText& AddExchangeCodes(RequestText& text, const CContext& context, TextArg exchangeId);

}  // namespace QuendrixAPI
