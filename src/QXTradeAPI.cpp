// The factory, and the life of the process's one engine.
#include "api/QXTradeAPI.h"

#include <atomic>
#include <mutex>

#include "ApiEngineBase/ApiEngineBase.h"
#include "answers/OnRspPushThread.h"
#include "answers/OnRspQueryThread.h"
#include "answers/OnRspTradeThread.h"
#include "answers/ReceivePushDataThread.h"
#include "log/InterfaceLog.h"
#include "trader/QueryThread.h"
#include "trader/TradeThread.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI {
namespace {

using CAPIEngine = CApiEngineBase<CThostFtdcTraderApi_impl, CTradeThread, CQueryThread, CReceivePushDataThread,
                                  COnRspTradeThread, COnRspQueryThread, COnRspPushThread>;

constexpr std::size_t kMaxFlowPathLength = 259;

// None of these has a destructor: a host may leave main without Release, while the workers still run.
constinit std::mutex g_engineMutex;
constinit std::atomic<CAPIEngine*> g_engine = nullptr;  // written under g_engineMutex
constinit int g_liveObjects = 0;                        // guarded by g_engineMutex

// Runs under a connection's state lock, so it takes no lock that is ever held across a wait.
void OnStatusChange_B2C(int connection, int oldState, int newState) {
  if (oldState == newState) return;
  const auto object = g_engine.load()->FindApiBySlot(SlotOf(connection));
  if (!object) return;
  if (oldState == kReconnecting && newState == kReady) object->GetContext().OnLinkRestored();
  if (oldState == kReady && newState == kReconnecting) object->GetContext().OnLinkLost(connection);
  WriteLog("OnStatusChange_B2C$%d|%d|%d|", connection, oldState, newState);
}

void StopEngineIfUnused() {
  if (g_liveObjects > 0) return;
  g_engine.load()->StopEngine();
  delete g_engine.exchange(nullptr);
}

void ReleaseApi(int instanceId) {
  // Not under the mutex: this waits for running callbacks, and a callback may create an object. The engine stays
  // because the object still counts as live.
  if (!g_engine.load()->RemoveInstance(instanceId)) return;

  const std::lock_guard lock(g_engineMutex);
  --g_liveObjects;
  StopEngineIfUnused();
}

CThostFtdcTraderApi* CreateTraderApi(std::string_view flowPath) {
  const std::lock_guard lock(g_engineMutex);
  if (g_liveObjects >= kSlotCount) return nullptr;

  bool running = true;
  if (g_engine == nullptr) {
    g_engine = new CAPIEngine;
    running = g_engine.load()->InitEngine(flowPath, OnStatusChange_B2C);
  }
  CThostFtdcTraderApi* const object = running ? g_engine.load()->CreateApiInstance(flowPath, ReleaseApi) : nullptr;
  if (object != nullptr) ++g_liveObjects;
  StopEngineIfUnused();
  return object;
}

}  // namespace

CThostFtdcTraderApi* CThostFtdcTraderApi::CreateFtdcTraderApi(const char* flowPath) {
  const std::string_view path = flowPath != nullptr ? flowPath : "";
  CThostFtdcTraderApi* const object = CreateTraderApi(path.substr(0, kMaxFlowPathLength));
  CInterfaceLog::CreateFtdcTraderApi_log(flowPath, 0);
  return object;
}

}  // namespace QuendrixAPI
