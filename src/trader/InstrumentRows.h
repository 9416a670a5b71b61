#pragma once

#include "api/QXTradeAPI.h"
#include "common/CSList.h"
#include "trader/ReferenceTables.h"

// The rows of the three functions that list instruments. The tables must already hold the exchanges.
namespace QuendrixAPI {

InstrumentRecord ReadListedInstrument(const CSList& row);
InstrumentRecord ReadInstrument(const CSList& row, const ReferenceTables& tables, bool sysMode);
InstrumentRecord ReadCombInstrument(const CSList& row, const ReferenceTables& tables);

}  // namespace QuendrixAPI
