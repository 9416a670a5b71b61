#include "push/PushEngineV8.h"

#include <utility>

#include "common/CodeTables.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// Writes what a trade says of its order into the order's body. False when that changes no volume.
bool ApplyTrade(CSList& body, const PushRecord& trade) {
  const OrderLayout& at = OrderLayoutOf(body.Int(0));
  // The other kind of trade reports other volumes, which mean nothing for this order.
  if (at.isCombination != IsCombinationTrade(trade)) return false;

  const int volumeTraded = at.isCombination ? trade_field::kCombVolumeTraded : trade_field::kOrderVolumeTraded;
  if (trade.fields.Int(volumeTraded) == body.Int(at.volumeTraded - push_field::kTopic)) return false;

  const auto copy = [&](int to, int from) { body.SetAt(trade.fields.Text(from), to - push_field::kTopic); };
  copy(at.status, trade_field::kOrderStatus);
  copy(at.volumeTraded, volumeTraded);
  copy(at.exchangeOrderNo, trade_field::kExchangeOrderNo);
  if (at.isCombination) {
    copy(at.volumeRemaining, trade_field::kCombVolumeRemaining);
    copy(at.tradePrice, trade_field::kCombTradePrice);
  } else {
    copy(order_field::kStatusText, trade_field::kOrderStatusText);
    copy(at.volumeRemaining, trade_field::kOrderVolumeRemaining);
    copy(at.tradePrice, trade_field::kPrice);
  }
  return true;
}

}  // namespace

UnkeptStream push_engine_imp_V8::Init(const StreamIdentity& stream, HandedOn earlier) {
  m_earlier = std::move(earlier);
  UnkeptStream unkept = m_file.Open(stream);
  if (unkept) return unkept;
  m_replaying = true;
  m_file.Replay([this](std::string_view record) { OnPush(PushRecord(record)); });
  m_replaying = false;
  return std::nullopt;
}

// A login that did not come as far as the earlier ones has handed on what they had all the same.
HandedOn push_engine_imp_V8::TakeHandedOn() {
  if (m_file.GetPrivateSequence() < m_earlier.privateSequence) return std::move(m_earlier);
  return {m_file.GetPrivateSequence(), std::make_shared<const OrderTable>(std::move(m_orders)), {}};
}

// Types 0 and 2 ask after the store's end, as the records after it are for the store to keep, whether or not the
// client is to see them again, and the orders follow from them. Under type 1 the store's replay lacks the orders of
// the records after its end.
void push_engine_imp_V8::SetPrivateResume(int resumeType) {
  if (resumeType != kResumeFromLastReceived || m_earlier.privateSequence <= m_file.GetPrivateSequence()) return;
  if (m_earlier.orders) m_orders = *m_earlier.orders;
  m_file.ResumeAfter(m_earlier.privateSequence);
}

int push_engine_imp_V8::Stop() {
  m_file.Close();
  return 0;
}

void push_engine_imp_V8::OnPush(const PushRecord& record) {
  const std::optional<PushParts> parts = SplitPushHeader(record.text);
  if (!parts) return;
  switch (record.topic) {
    case kTopicOrder:
    case kTopicCombOrder:
      OnOrder(record, parts->body);
      break;
    case kTopicOrderChange:
    case kTopicCombOrderChange:
      OnCancel(record, parts->body);
      break;
    case kTopicTrade:
      OnTrade(record);
      break;
    default:
      break;
  }
  Deliver(m_session, record.text, m_replaying);
}

void push_engine_imp_V8::OnOrder(const PushRecord& order, std::string_view body) {
  m_orders[MakeOrderKey(order)] = body;
}

void push_engine_imp_V8::OnCancel(const PushRecord& change, std::string_view body) {
  const auto order = m_orders.find(MakeOrderKey(change));
  if (order == m_orders.end()) {
    WriteLogAt("撤单查报单失败");
    return;
  }
  if (IsRefusedChange(change)) return;

  if (IsFinishedStatus(change.fields.Code(OrderLayoutOf(change.topic).status))) {
    m_orders.erase(order);
  } else {
    order->second = body;
  }
}

void push_engine_imp_V8::OnTrade(const PushRecord& trade) {
  const std::string key = MakeOrderKey(trade);
  const auto order = m_orders.find(key);
  if (order == m_orders.end()) {
    WriteLogAt("成交补报单失败:" + key);
    return;
  }

  CSList body(order->second);
  if (!ApplyTrade(body, trade)) return;
  order->second = body.Join();
  Deliver(m_session,
          Concat({kOrderUpdateKind, "|", trade.fields.Text(push_field::kMark), "|",
                  trade.fields.Text(push_field::kSequenceList), "|", order->second, "|"}),
          m_replaying);
  if (IsFinishedStatus(trade.fields.Code(trade_field::kOrderStatus))) m_orders.erase(order);
}

}  // namespace QuendrixAPI
