/*
 * Keeps the latest known record of each order, exercise order or quote and finds it by reference,
 * exchange number or local number. The map by reference owns the packed entries, while the two
 * number indexes only point into it, so an entry must stay where it is while they refer to it.
 * Enter fills all three under one mutex, and the lookups return unpacked copies, or an empty
 * record if nothing is found.
 */
#include "trader/RecordCache.h"

#include <algorithm>
#include <type_traits>

#include "common/Numbers.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

struct Keys {
  ReferenceKey reference;
  std::string exchangeNo;  // empty until the exchange has given one
  std::string localNo;
};

// NUL sorts first, so the joined text sorts as its three parts would.
std::tuple<int, int, std::string> Flatten(const ReferenceKey& key) {
  // The length is given because a view made from the literal alone would end at the NUL and be
  // empty. Without a separator, the parts 1 and 23 would join to the same text as 12 and 3.
  constexpr std::string_view kNul("\0", 1);
  return {key.frontNo, key.sessionNo, Concat({key.reference, kNul, key.askOrderRef, kNul, key.bidOrderRef})};
}

std::string NumberKey(std::string_view exchange, std::string_view number) { return Concat({exchange, "|", number}); }

// An empty key tells Enter to leave the record out of the exchange index. Otherwise all orders
// still without a number would share one key per exchange.
std::string ExchangeNumberKey(std::string_view exchange, std::string_view number) {
  return IsBlankString(number) ? std::string() : NumberKey(exchange, number);
}

// Number 12 in unit 3 becomes 12|3, and NumberKey then puts the exchange in front.
// FindInBusinessUnit builds the same text, so the two must change together.
std::string NumberInUnit(std::string_view localNo, std::string_view businessUnit) {
  return Concat({localNo, "|", businessUnit});
}

template <class Order>
std::string LocalNumberOf(const Order& order) {
  return order.settlementId == 0 ? order.localOrderNo : NumberInUnit(order.localOrderNo, order.businessUnit);
}

Keys KeysOf(const OrderRecord& order) {
  return {{order.frontNo, order.sessionNo, order.orderRef},
          ExchangeNumberKey(order.exchange, order.exchangeOrderNo),
          NumberKey(order.exchange, LocalNumberOf(order))};
}

Keys KeysOf(const ExecOrderRecord& order) {
  return {{order.frontNo, order.sessionNo, order.execOrderRef},
          ExchangeNumberKey(order.exchange, order.exchangeOrderNo),
          NumberKey(order.exchange, LocalNumberOf(order))};
}

Keys KeysOf(const QuoteRecord& quote) {
  return {{quote.frontNo, quote.sessionNo, quote.quoteRef, quote.askOrderRef, quote.bidOrderRef},
          ExchangeNumberKey(quote.exchange, quote.quoteSysNo),
          NumberKey(quote.exchange, quote.localQuoteNo)};
}

bool IsFinished(const OrderRecord& order) {
  constexpr char kAllTraded = '0';
  constexpr char kCancelled = '5';
  return order.orderStatus == kAllTraded || order.orderStatus == kCancelled;
}

// Only orders show how far they have come. A client may use a reference again for another order.
template <class Record>
bool IsLaterState(const Record& record, const Record& other) {
  // With the same local number, 5 traded is later than 3 traded, and at equal volumes a finished
  // order is later than an unfinished one. Two equal states give false.
  if constexpr (std::is_same_v<Record, OrderRecord>) {
    return TextOf(record.localOrderNo) == TextOf(other.localOrderNo) &&
           (record.volumeTraded > other.volumeTraded || (IsFinished(record) && !IsFinished(other)));
  }
  return false;
}

// Another record may have taken the number over since.
template <class Index>
void EraseIfLeadsTo(Index& index, const typename Index::key_type& key, typename Index::mapped_type record) {
  const auto found = index.find(key);
  if (found != index.end() && found->second == record) index.erase(found);
}

}  // namespace

template <class Record>
void RecordCache<Record>::Enter(const Record& record, bool isLoaded) {
  Keys keys = KeysOf(record);
  const MutexLock lock(m_mutex);

  const auto [position, isNew] =
      m_byReference.try_emplace(Flatten(keys.reference), Entry{PackedRecord<Record>(&m_memory)});
  Entry& entry = position->second;
  if (isNew) {
    // A session seen for the first time starts at 0. The maximum is needed because references need
    // not arrive in rising order.
    int& highest = m_highestOfSession[{record.frontNo, record.sessionNo}];
    highest = std::max(highest, ToInt(keys.reference.reference));
  } else {
    const Record stored = entry.record.Unpack();
    // The stored state can win only when one record was loaded and the other was not. If 5 are
    // traded in the stored order and a loaded row says 3, the row is dropped before any index is
    // touched.
    if (isLoaded != entry.isLoaded && IsLaterState(stored, record)) return;
    // The old keys must be read before Pack overwrites the record, or outdated numbers would go on
    // leading to this entry.
    const Keys old = KeysOf(stored);
    if (old.exchangeNo != keys.exchangeNo) EraseIfLeadsTo(m_byExchangeNo, old.exchangeNo, &entry);
    if (old.localNo != keys.localNo) EraseIfLeadsTo(m_byLocalNo, old.localNo, &entry);
  }

  entry.record.Pack(record);
  entry.isLoaded = isLoaded;
  // Numbers mostly rise, and then the hint saves the search.
  m_byLocalNo.insert_or_assign(m_byLocalNo.end(), std::move(keys.localNo), &entry);
  if (!keys.exchangeNo.empty())
    m_byExchangeNo.insert_or_assign(m_byExchangeNo.end(), std::move(keys.exchangeNo), &entry);
}

template <class Record>
void RecordCache<Record>::Clear() {
  const MutexLock lock(m_mutex);
  // The indexes that point into the entries go first, then the entries themselves.
  m_byExchangeNo.clear();
  m_byLocalNo.clear();
  m_byReference.clear();
  m_highestOfSession.clear();
  m_highestReturned = 0;
}

template <class Record>
Record RecordCache<Record>::FindByRef(const ReferenceKey& key) const {
  const MutexLock lock(m_mutex);
  const auto found = m_byReference.find(Flatten(key));
  return found != m_byReference.end() ? found->second.record.Unpack() : Record{};
}

template <class Record>
Record RecordCache<Record>::FindBySysID(std::string_view exchange, std::string_view exchangeNo) const {
  // A blank number finds nothing, since Enter stores no key for one.
  return Find(m_byExchangeNo, NumberKey(exchange, exchangeNo));
}

template <class Record>
Record RecordCache<Record>::FindByLocalID(std::string_view exchange, std::string_view localNo) const {
  return Find(m_byLocalNo, NumberKey(exchange, localNo));
}

template <class Record>
Record RecordCache<Record>::FindInBusinessUnit(std::string_view exchange, std::string_view localNo,
                                               std::string_view businessUnit) const {
  return FindByLocalID(exchange, NumberInUnit(localNo, businessUnit));
}

template <class Record>
Record RecordCache<Record>::FindForAction(std::string_view exchange, std::string_view exchangeNo,
                                          const ReferenceKey& key) const {
  // A number that reads as 0 leads to the search by reference. If a real number is not found, the
  // reference is not tried.
  return ToInt(exchangeNo) != 0 ? FindBySysID(exchange, exchangeNo) : FindByRef(key);
}

template <class Record>
Record RecordCache<Record>::Find(const NumberIndex& index, const std::string& key) const {
  const MutexLock lock(m_mutex);
  const auto found = index.find(key);
  // Unpacking happens under the lock, because Enter may pack a new state into the same entry.
  return found != index.end() ? found->second->record.Unpack() : Record{};
}

template <class Record>
int RecordCache<Record>::GetMaxOrderRef(int frontNo, int sessionNo) {
  const MutexLock lock(m_mutex);
  const auto found = m_highestOfSession.find({frontNo, sessionNo});
  // The result never falls until Clear: after 7 for one session, a session whose highest is 3
  // still gets 7, and so does an unknown one.
  if (found != m_highestOfSession.end()) m_highestReturned = std::max(m_highestReturned, found->second);
  return m_highestReturned;
}

template <class Record>
std::vector<Record> RecordCache<Record>::GetOrderMap() const {
  const MutexLock lock(m_mutex);
  std::vector<Record> records;
  records.reserve(m_byReference.size());
  for (const auto& entry : m_byReference) records.push_back(entry.second.record.Unpack());
  return records;
}

// The method bodies are in this source file, so another record type needs a line here and its own
// KeysOf.
template class RecordCache<OrderRecord>;
template class RecordCache<ExecOrderRecord>;
template class RecordCache<QuoteRecord>;

}  // namespace QuendrixAPI
