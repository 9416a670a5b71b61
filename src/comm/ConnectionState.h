#pragma once

namespace QuendrixAPI {

enum ConnectionState {
  kStopped = 1,
  kStarted = 2,  // not connected
  kHandshaking = 3,
  kLoggingIn = 4,
  kReady = 5,
  kReconnecting = 6,
};

inline constexpr int kConnectionCount = 512;

// Runs on whichever thread changes the state, under the connection's lock and before any request that waits on the
// connection is woken. It may ask for the status, and must not call anything else of this layer or wait for a thread
// that does.
using StateCallback = void (*)(int connection, int oldState, int newState);

}  // namespace QuendrixAPI
