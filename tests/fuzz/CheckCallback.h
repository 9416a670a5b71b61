#pragma once

#include "support/RecordingSpi.h"

namespace QuendrixAPI::test {

// Requires that every text of the callback ends inside its array. Recording it has read all its bytes.
void CheckCallback(const Callback& callback);

}  // namespace QuendrixAPI::test
