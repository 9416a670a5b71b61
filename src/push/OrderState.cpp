#include "push/OrderState.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

constexpr std::string_view kLiveHead = "B|||";
constexpr std::string_view kSnapshotHead = "B|Z||";
constexpr std::string_view kRepeatedSnapshotHead = "B|Z|X|";

const OrderLayout& LayoutOf(const CSList& order) { return OrderLayoutOf(order.Int(push_field::kTopic)); }

void SetInt(CSList& fields, int index, long long value) { fields.SetAt(std::to_string(ClampToInt(value)), index); }

void SetStatus(CSList& order, std::string_view status, std::string_view statusText) {
  const OrderLayout& at = LayoutOf(order);
  order.SetAt(status, at.status);
  if (!at.isCombination) order.SetAt(statusText, order_field::kStatusText);
}

}  // namespace

bool OrderState::Slot::Advance(int newSequence) {
  if (sequence && newSequence <= *sequence) return false;
  sequence = newSequence;
  return true;
}

// A row without a sequence number gives two snapshots numbered 0, and the client must not be left with the first. Nor
// must it go without the order because a resynchronisation came first and the filter dropped that.
bool OrderState::Slot::GivesWayTo(bool snapshotIsAsInserted) const {
  return isAsInserted == snapshotIsAsInserted ? !wasDelivered : isAsInserted;
}

OrderState::Origin OrderState::OriginOf(const PushRecord& record) {
  if (record.IsFromServer()) return Origin::kServer;
  return record.IsSnapshot() ? Origin::kSnapshot : Origin::kLibrary;
}

void OrderState::Process(const PushRecord& record) {
  switch (record.topic) {
    case kTopicOrder:
    case kTopicCombOrder:
      if (!ProcessOrder(record, m_order)) break;
      m_orderText = record.text;
      if (!m_earlyTrade.empty()) Merge(PushRecord(std::exchange(m_earlyTrade, {})));
      break;
    case kTopicOrderChange:
    case kTopicCombOrderChange:
      ProcessOrder(record, m_change);
      break;
    case kTopicTrade:
      ProcessTrade(record);
      break;
    default:
      Slot& slot = record.topic == kTopicExecOrder ? m_execOrder : m_execChange;
      if (slot.Advance(record.fields.Int(exec_order_field::kOrderSequence))) {
        m_store.Filter(record);
      } else {
        m_store.NoteRepeat(record);
      }
  }
}

// True when the record is now the latest of its kind.
bool OrderState::ProcessOrder(const PushRecord& record, Slot& slot) {
  const OrderLayout& at = OrderLayoutOf(record.topic);
  const int sequence = record.fields.Int(at.sequence);
  const bool isAsInserted = record.fields.Code(at.status) == order_status::kWaitingToSend;

  if (slot.Advance(sequence)) {
    slot.wasDelivered = Publish(record, OriginOf(record));
  } else if (record.IsSnapshot() && slot.sequence == sequence && slot.GivesWayTo(isAsInserted)) {
    slot.wasDelivered = Publish(record, Origin::kSnapshot, slot.wasDelivered);
  } else {
    m_store.NoteRepeat(record);
    return false;
  }
  slot.isAsInserted = isAsInserted;
  return true;
}

// True when the client gets the record.
bool OrderState::Publish(const PushRecord& record, Origin origin, bool isOwed) {
  if (IsRefusedChange(record)) return m_store.Filter(record);
  if (IsBehind(record, origin)) return false;

  const OrderLayout& at = OrderLayoutOf(record.topic);
  const End state{record.fields.Code(at.status), record.fields.Int(at.volumeTraded)};
  const bool isLive = !IsFinishedStatus(state.status);
  if (origin == Origin::kLibrary && isLive && state.volumeTraded < m_volumeTraded) {
    return PublishWithKnownVolumes(record);
  }
  Remember(record, origin);
  if (!isLive && m_toldEnd == state) {
    m_store.Keep(record);
    return false;
  }
  const bool isDelivered = m_store.Filter(record, isOwed);
  if (isDelivered && !isLive) m_toldEnd = state;
  return isDelivered;
}

// An answer that a fill has overtaken must not take the fill back.
bool OrderState::PublishWithKnownVolumes(const PushRecord& record) {
  const OrderLayout& at = OrderLayoutOf(record.topic);
  CSList fields = record.fields;
  SetInt(fields, at.volumeTraded, m_volumeTraded);
  SetInt(fields, at.volumeRemaining, m_volumeRemaining);
  return m_store.Filter(PushRecord(fields.Join(true)));
}

// Whether a record of the other kind has already told a later state. The end of an order is never held back.
bool OrderState::IsBehind(const PushRecord& record, Origin origin) const {
  const OrderLayout& at = OrderLayoutOf(record.topic);
  if (IsFinishedStatus(record.fields.Code(at.status))) return false;

  const int sequence = record.fields.Int(at.sequence);
  if (m_finishedThrough) return origin != Origin::kServer || sequence <= *m_finishedThrough;
  if (origin == Origin::kSnapshot && record.fields.Code(at.status) == order_status::kWaitingToSend &&
      m_store.GetPrivateResume() != kResumeFromStart && m_store.HasHadOrder(record)) {
    // The load feeds in every order as inserted, which would set back an order that the client has had, also one
    // whose change it has not had, such as a cancel whose answer a lost link took. Only the day from its start has it.
    return true;
  }
  if (origin == Origin::kSnapshot) return sequence < m_newestSequence;
  return origin == Origin::kServer && sequence < m_snapshotSequence;
}

void OrderState::Remember(const PushRecord& record, Origin origin) {
  const OrderLayout& at = OrderLayoutOf(record.topic);
  const int sequence = record.fields.Int(at.sequence);
  m_newestSequence = std::max(m_newestSequence, sequence);
  if (origin == Origin::kSnapshot) m_snapshotSequence = sequence;

  if (!record.fields.IsBlank(at.volumeTraded)) {
    m_volumeTraded = record.fields.Int(at.volumeTraded);
    m_volumeRemaining = record.fields.Int(at.volumeRemaining);
  }

  m_finishedThrough.reset();
  if (IsFinishedStatus(record.fields.Code(at.status))) {
    m_finishedThrough = origin == Origin::kServer ? sequence : std::numeric_limits<int>::max();
  }
}

void OrderState::ProcessTrade(const PushRecord& trade) {
  if (!m_orderText.empty()) {
    Merge(trade);
  } else if (!m_finishedThrough) {
    // Asking once is enough: a second try would hold up every later push for ever. A fill that comes after a fetch,
    // its own or one ahead of it, goes on without its order when the fetch did not bring it.
    if (NeedsLookUp() && RequestLookUp(trade)) {
      m_session.PutBackPush(trade.text);
      return;
    }
    m_resyncRequested = true;
    if (!trade.IsSnapshot()) m_earlyTrade = trade.text;
  }
  m_store.Filter(trade);
}

void OrderState::LookUp(const PushRecord& trade) {
  if (NeedsLookUp()) RequestLookUp(trade);
}

bool OrderState::RequestLookUp(const PushRecord& trade) {
  m_resyncRequested = m_session.RequestOrderResync(trade.fields.Text(trade_field::kExchange),
                                                   trade.fields.Text(trade_field::kLocalOrderNo),
                                                   trade.fields.Text(trade_field::kBusinessUnit));
  return m_resyncRequested;
}

// Publishes the order update that the trade calls for, if any.
void OrderState::Merge(const PushRecord& trade) {
  CSList order(m_orderText);
  if (order.Code(LayoutOf(order).status) == order_status::kAllTraded && !m_awaitsLiveUpdate) return;

  if (!trade.text.starts_with(kSnapshotHead)) return MergeNewerTrade(trade, order, kLiveHead);
  // A fill that the client has not had may be newer than the order's row, whose number the client has had. The update
  // that counts it must then come all the same, and before the fill.
  const bool isNew = m_store.GetPrivateResume() == kResumeFromLastReceived && !m_store.Holds(trade);
  MergeSnapshotTrade(trade, order, isNew ? kRepeatedSnapshotHead : kSnapshotHead);
}

// A snapshot trade says nothing of its order. The order's row already counts it, unless it was made between the two
// loads: then the trades add up to more than the order has traded.
void OrderState::MergeSnapshotTrade(const PushRecord& trade, CSList& order, std::string_view head) {
  const std::string_view instrument = trade.fields.Text(trade_field::kInstrument);
  if (m_countedInstrument.empty()) m_countedInstrument = instrument;
  if (instrument != m_countedInstrument) return;
  m_countedVolume = ClampToInt(0LL + m_countedVolume + trade.fields.Int(trade_field::kVolume));
  if (m_finishedThrough || m_countedVolume <= m_volumeTraded) return;

  const OrderLayout& at = LayoutOf(order);
  const long long remaining = 0LL + order.Int(at.volumeRemaining) + order.Int(at.volumeTraded) - m_countedVolume;
  const char status = remaining > 0 ? order_status::kPartlyTraded : order_status::kAllTraded;
  SetStatus(order, {&status, 1}, GetOrderStatusText(status));
  SetInt(order, at.volumeTraded, m_countedVolume);
  SetInt(order, at.volumeRemaining, std::max(remaining, 0LL));
  PublishUpdate(trade, order, head, Origin::kSnapshot);
}

void OrderState::MergeNewerTrade(const PushRecord& trade, CSList& order, std::string_view head) {
  const int sequence = trade.fields.Int(trade_field::kOrderSequence);
  if (sequence <= m_order.sequence) return;

  const OrderLayout& at = LayoutOf(order);
  if (at.isCombination != IsCombinationTrade(trade)) {
    // The other kind of trade reports other volumes, which mean nothing for this order.
    if (m_order.sequence == m_newestSequence && !m_finishedThrough) m_store.Filter(PushRecord(m_orderText));
    return;
  }

  const long long traded = 0LL + order.Int(at.volume) - trade.fields.Int(trade_field::kOrderVolumeRemaining);
  if (traded < m_volumeTraded) return;

  m_order.sequence = sequence;
  SetInt(order, at.sequence, sequence);
  SetStatus(order, trade.fields.Text(trade_field::kOrderStatus), trade.fields.Text(trade_field::kOrderStatusText));
  SetInt(order, at.volumeTraded, traded);
  order.SetAt(trade.fields.Text(trade_field::kOrderVolumeRemaining), at.volumeRemaining);
  PublishUpdate(trade, order, head, Origin::kServer);
}

void OrderState::PublishUpdate(const PushRecord& trade, CSList& order, std::string_view head, Origin origin) {
  const OrderLayout& at = LayoutOf(order);
  order.SetAt(trade.fields.Text(trade_field::kPrice), at.tradePrice);
  if (!trade.fields.IsBlank(trade_field::kExchangeOrderNo)) {
    order.SetAt(trade.fields.Text(trade_field::kExchangeOrderNo), at.exchangeOrderNo);
  }
  const std::string joined = order.Join();
  m_orderText = Concat({head, SplitPushHeader(joined)->body});
  m_order.isAsInserted = false;
  m_awaitsLiveUpdate = origin == Origin::kSnapshot;
  m_order.wasDelivered = Publish(PushRecord(m_orderText), origin);
}

}  // namespace QuendrixAPI
