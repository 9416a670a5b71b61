#pragma once

// QXTradeAPI trades futures and options through a broker's front server. This is the one header to include; it needs
// C++11 or later.
//
// Begin with QXTraderApi.h (the calls), QXTraderSpi.h (the callbacks and their threads) and QXRecord.h (the fields and
// codes that all records share).

#include "QXCosApi.h"
#include "QXOptionApi.h"
#include "QXTraderApi.h"
#include "QXVocApi.h"
