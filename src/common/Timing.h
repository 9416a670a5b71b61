#pragma once

#include <chrono>

namespace QuendrixAPI {

// Every long wait of the library. Tests shorten them before they start the library; nothing else writes them.
struct Timing {
  using Duration = std::chrono::milliseconds;

  Duration defaultTimeout{15000};    // for an answer, a handshake or a blocked send
  Duration connectionTick{1000};     // one step of the heartbeat count, and the pause between reconnects
  Duration proxyReply{300000};       // for a proxy's reply
  Duration pingReply{1000};          // for one echo
  Duration ownNameLookup{2000};      // for this machine's own address, at start-up
  Duration probeTest{1000};          // for one front's test in the search, its proxy's replies and handshake included
  Duration probePause{500};          // between two passes over the fronts
  Duration probePatience{15000};     // until the client hears that no front answers
  Duration loginBackOff{1000};       // before a front that a login could not reach is tried again, at first
  Duration loginBackOffMost{30000};  // the longest that it doubles to
  Duration queryIdle{15000};         // until an unused query connection is closed
  Duration bankPollPause{1000};      // between two polls for a bank balance
  Duration bankPollPatience{15000};  // until the poll gives up
  Duration pagedAnswer{300000};      // for all the rows of one paged answer: a load or a query
};

inline constinit Timing g_timing;

}  // namespace QuendrixAPI
