#include "push/PushEngineV6.h"

namespace QuendrixAPI {

UnkeptStream push_engine_imp_V6::Init(const StreamIdentity& stream, HandedOn earlier) {
  UnkeptStream unkept = m_store.Open(CreateStreamDirectory(stream), stream);
  m_store.AddHad(earlier.privateListHad);
  return unkept;
}

int push_engine_imp_V6::Stop() {
  m_orders.clear();
  m_ordersAhead.clear();
  return 0;
}

void push_engine_imp_V6::OnPush(const PushRecord& record) {
  if (OrderKeyFieldsOf(record.topic) == nullptr) {
    Deliver(m_session, record.text);
  } else if (record.topic == kTopicTrade && record.fields.IsBlank(trade_field::kBusinessUnit)) {
    // Its order cannot be told, but it is a fill all the same.
    m_store.Filter(record);
  } else {
    FindOrCreateOrder(record).Process(record);
  }
}

void push_engine_imp_V6::LookAhead(const PushRecord& record) {
  if (record.topic == kTopicOrder || record.topic == kTopicCombOrder) {
    m_ordersAhead.insert(MakeOrderKey(record));
  } else if (record.topic == kTopicTrade && !record.fields.IsBlank(trade_field::kBusinessUnit) &&
             !m_ordersAhead.contains(MakeOrderKey(record))) {
    FindOrCreateOrder(record).LookUp(record);
  }
}

void push_engine_imp_V6::AfterCallback(int topic) {
  if (OrderKeyFieldsOf(topic) != nullptr) m_store.WriteOldestQueued();
}

OrderState& push_engine_imp_V6::FindOrCreateOrder(const PushRecord& record) {
  return m_orders.try_emplace(MakeOrderKey(record), m_session, m_store).first->second;
}

}  // namespace QuendrixAPI
