#pragma once

#include "bench/Measurements.h"

namespace QuendrixAPI::bench {

// Prints a table of the figures with their targets, and then one line of JSON.
void PrintReport(Figures figures);

}  // namespace QuendrixAPI::bench
