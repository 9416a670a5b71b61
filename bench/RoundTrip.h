#pragma once

#include "bench/Samples.h"

namespace QuendrixAPI::bench {

// Times 200 bytes to another process and back, over blocking loopback sockets with TCP_NODELAY.
Samples TimeBareRoundTrips(int warmUp, int count);

}  // namespace QuendrixAPI::bench
