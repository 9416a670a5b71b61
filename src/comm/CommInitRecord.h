#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "comm/CommLog.h"
#include "comm/ConnectionState.h"

namespace QuendrixAPI {

// In ticks of g_timing.connectionTick during which nothing arrives. All zero means no heartbeats.
struct HeartbeatRules {
  int idleTime = 5;    // until a heartbeat is sent
  int answerTime = 3;  // until a miss is counted
  int misses = 3;      // tolerated; one more loses the connection
};

using PushCallback = void (*)(int connection, const char* records, int length);
// Waits for this long, and gives 0 when the time is up, or another number when a close cut the wait short.
using LoginWait = std::function<int(std::chrono::milliseconds)>;
// Books a place under the front's rate limits for a login that is about to go out, and has `wait` wait until it, so
// that the place counts from when the login goes out. Gives what `wait` gave.
using LoginPlaceCallback = int (*)(const LoginWait& wait);

// How the communication library is to run. The defaults are what the entry layer asks for.
struct CCommInitRecord {
  int size = 124;  // names the record's edition; 100 to 724 are understood
  std::string identityText1;
  std::string identityText2;
  int logLevel = 0;
  int defaultTimeoutMs = 15000;
  HeartbeatRules heartbeat;
  bool pushQueueOn = true;
  int answerQueueCapacity = 64;  // beyond it, only what the last request expects is kept
  StateCallback stateCallback = nullptr;
  PushCallback pushCallback = nullptr;  // its only effect is that QXI_ReceivePushData refuses
  CommLogCallback logCallback = nullptr;
  LoginPlaceCallback loginPlace = nullptr;  // without it a login goes out at once
  int connectionCount = kConnectionCount;
};

}  // namespace QuendrixAPI
