#pragma once

#include "ApiEngineBase/ApiMessage.h"
#include "ApiEngineBase/MsgQueue.h"

namespace QuendrixAPI {

using MessageQueue = CMsgQueue<CApiMessage>;

// Each is shared by all trader objects and drained by one worker. Only the two request queues are bounded; the push
// receiving thread waits while pushes holds g_bounds.undeliveredPushes.
struct EngineQueues {
  MessageQueue tradeRequests;
  MessageQueue queryRequests;
  MessageQueue tradeAnswers;
  MessageQueue queryAnswers;
  MessageQueue pushes;
};

}  // namespace QuendrixAPI
