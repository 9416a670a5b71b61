#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "push/OrderState.h"
#include "push/PrivateListStore.h"
#include "push/PushEngineImp.h"

namespace QuendrixAPI {

// The engine for a server that cannot resume its streams. The day so far comes from the loads, so it has to recognise
// what the client has had, and it merges every trade into its order.
class push_engine_imp_V6 final : public push_engine_imp {
 public:
  explicit push_engine_imp_V6(PushSession& session) : push_engine_imp(session), m_store(session) {}

  UnkeptStream Init(const StreamIdentity& stream, HandedOn earlier) override;
  int Stop() override;
  HandedOn TakeHandedOn() override { return {0, nullptr, m_store.GetNotInFile()}; }
  void SetPrivateResume(int resumeType) override { m_store.SetPrivateResume(resumeType); }
  void OnPush(const PushRecord& record) override;
  void BeginLookAhead() override { m_ordersAhead.clear(); }
  void LookAhead(const PushRecord& record) override;
  void AfterCallback(int topic) override;

 private:
  OrderState& FindOrCreateOrder(const PushRecord& record);

  PrivateListStore m_store;
  std::unordered_map<std::string, OrderState> m_orders;
  std::unordered_set<std::string> m_ordersAhead;  // of the order records that wait, which bring their orders
};

}  // namespace QuendrixAPI
