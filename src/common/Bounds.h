#pragma once

#include <cstddef>

namespace QuendrixAPI {

// What a front can make the library hold, far above what a real trading day needs, so that only a front that
// misbehaves meets them. Tests lower them before they start the library; nothing else writes them.
struct Bounds {
  int pagedRows = 1'000'000;               // rows of one paged answer: a load or a query
  std::size_t pushBytesOfALink = 4 << 20;  // of the pushed records of one connection, waiting to be collected
  std::size_t undeliveredPushes = 16'384;  // records of all objects, collected and waiting for their callbacks
};

inline constinit Bounds g_bounds;

}  // namespace QuendrixAPI
