#pragma once

#include <string_view>

#include "ApiEngineBase/EngineQueues.h"

namespace QuendrixAPI {

// Ends and deletes a trader object; the last one takes the engine with it.
using ReleaseFunction = void (*)(int instanceId);

// What the engine tells a trader object at its creation.
struct ApiInstance {
  int id;
  int slot;
  std::string_view flowPath;
  EngineQueues& queues;
  ReleaseFunction release;
};

}  // namespace QuendrixAPI
