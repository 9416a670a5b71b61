#pragma once

#include <optional>

#include "answers/Answer.h"
#include "push/PushRecord.h"
#include "trader/OrderRows.h"

// The steps that the handlers of orders, trades, exercise orders and quotes share.
namespace QuendrixAPI {

// Takes the record's number in the private stream into `sequence`, and calls back unless the client is not to see it.
// The record is stored last, so that a client that dies in the callback gets it again. It is stored in any case: a gap
// would make the next start forget the day.
template <class CallBack>
void DeliverPrivate(const Answer& push, int& sequence, CallBack callBack) {
  if (!push.row.IsBlank(push_field::kSequenceList)) sequence = StreamSequenceOf(push.message.text);
  // The order update after a trade bears the trade's number, but the library built it.
  const bool isOrderUpdate = push.row.Text(push_field::kKind) == kOrderUpdateKind;
  if (push.context.Stream().ShouldDeliverPrivate(sequence, push.message.isReplayed, isOrderUpdate)) callBack();
  if (push.context.GetSystemParams().pa5457) push.context.GetPushEngine().Store(push.message.text, true);
}

// A snapshot may show an earlier state than its load has cached.
template <class Record>
void CacheUnlessSnapshot(const Answer& push, RecordCache<Record>& cache, const Record& record) {
  if (push.row.Text(push_field::kMark) != kSnapshotMark) cache.Add(record);
}

// For a change record that says a cancel failed. The order stays as it is.
template <class Action>
void DeliverRefusal(const Answer& push, AnswerCallback<CThostFtdcTraderSpi, Action> callback, AnswerLog<Action> log,
                    const Action& action, const ErrorRecord& error) {
  int sequence = 0;
  DeliverPrivate(push, sequence, [&] { push.Respond(callback, log, &action, error); });
}

// The cached state of the order or exercise order that a pushed record is about. Its settlement id tells which number
// names it, but the records that the library builds for accepted cancels always say 0, so every index is tried.
template <class Order>
std::optional<Order> FindKnown(const RecordCache<Order>& cache, const Order& pushed) {
  Order known;
  const auto isHit = [&known](const Order& found) {
    known = found;
    return !IsBlankString(known.localOrderNo);
  };
  const auto byExchangeNo = [&] { return isHit(cache.FindBySysID(pushed.exchange, pushed.exchangeOrderNo)); };
  const auto byLocalNo = [&] {
    return isHit(cache.FindInBusinessUnit(pushed.exchange, pushed.localOrderNo, pushed.businessUnit)) ||
           isHit(cache.FindByLocalID(pushed.exchange, pushed.localOrderNo));
  };
  // Another business unit can have an order with the same local number.
  const auto isOfSameUnit = [&] {
    return IsBlankString(known.businessUnit) || IsBlankString(pushed.businessUnit) ||
           TextOf(known.businessUnit) == TextOf(pushed.businessUnit);
  };

  const bool found =
      pushed.settlementId == 0 ? byLocalNo() || byExchangeNo() : byExchangeNo() || (byLocalNo() && isOfSameUnit());
  return found ? std::optional(known) : std::nullopt;
}

// What a change record is applied to: the cached order, or else the order as the record itself describes it.
template <class Order>
Order KnownOrPushed(const RecordCache<Order>& cache, const Order& pushed, std::string_view logWhenUnknown) {
  const std::optional<Order> known = FindKnown(cache, pushed);
  if (!known) WriteLogAt(logWhenUnknown);
  return known.value_or(pushed);
}

// A field that a change record leaves blank has not changed.
template <std::size_t N>
void Update(char (&known)[N], const CSList& row, int field) {
  if (!row.IsBlank(field)) SafeStrCopy(known, row.Text(field));
}

inline void Update(int& known, const CSList& row, int field) {
  if (!row.IsBlank(field)) known = row.Int(field);
}

// The client's own reference in a field "front#session#reference", or `otherwise` when the field is not one.
inline std::string ReferenceIn(const Answer& push, int identityField, std::string_view otherwise) {
  return ReadOrderIdentity({push.row.Text(identityField), {}, otherwise, {}, 0}, push.context).reference;
}

// Orders and exercise orders say alike who placed them. The local number, business unit and settlement id are filled.
template <class Order, std::size_t N>
void FillIdentity(Order& order, char (&reference)[N], std::string_view identity, std::string_view serverExchange,
                  const CContext& session) {
  const ReferenceKey key = ReadOrderIdentity(
      {identity, serverExchange, order.localOrderNo, order.businessUnit, order.settlementId}, session);
  order.frontNo = key.frontNo;
  order.sessionNo = key.sessionNo;
  SafeStrCopy(reference, key.reference);
}

}  // namespace QuendrixAPI
