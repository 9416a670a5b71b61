#pragma once

#include "support/Trader.h"

namespace QuendrixAPI::test {

// The three extension interfaces of a trader object, all calling back its recording client.
struct Extensions {
  explicit Extensions(Trader& trader)
      : cos(static_cast<CQXCosApi*>(trader->LoadExtApi(static_cast<CQXCosSpi*>(&trader), "QXCosApi"))),
        option(static_cast<CQXOptionApi*>(trader->LoadExtApi(static_cast<CQXOptionSpi*>(&trader), "QXOptionApi"))),
        voc(static_cast<CQXVocApi*>(trader->LoadExtApi(static_cast<CQXVocSpi*>(&trader), "QXVocApi"))) {}

  CQXCosApi* cos;
  CQXOptionApi* option;
  CQXVocApi* voc;
};

}  // namespace QuendrixAPI::test
