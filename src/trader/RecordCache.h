#pragma once

#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "api/QXTradeAPI.h"
#include "common/Locks.h"
#include "trader/PackedRecord.h"

namespace QuendrixAPI {

// How the client that placed an order names it.
struct ReferenceKey {
  int frontNo;
  int sessionNo;
  std::string reference;
  std::string askOrderRef{};  // of a quote only
  std::string bidOrderRef{};  // of a quote only
};

// The latest state of each of a session's orders, exercise orders or quotes. A lookup gives a copy, and a zeroed
// record for a miss. Exchanges are the API's ids. Any thread may call.
template <class Record>
class RecordCache {
 public:
  // A load and the push thread race each other, so neither replaces a later state that the other has entered.
  void Add(const Record& record) { Enter(record, false); }
  void AddLoaded(const Record& row) { Enter(row, true); }
  void Clear();

  Record FindByRef(const ReferenceKey& key) const;
  Record FindBySysID(std::string_view exchange, std::string_view exchangeNo) const;
  Record FindByLocalID(std::string_view exchange, std::string_view localNo) const;
  // For a record whose settlement id is not 0: its local number is unique only within its business unit.
  Record FindInBusinessUnit(std::string_view exchange, std::string_view localNo, std::string_view businessUnit) const;
  // As a cancel names its order: by the exchange's number when that is not 0, else by reference.
  Record FindForAction(std::string_view exchange, std::string_view exchangeNo, const ReferenceKey& key) const;

  // The highest reference of the session, and never less than any earlier result.
  int GetMaxOrderRef(int frontNo, int sessionNo);

  // Every record, in the order of the reference keys.
  std::vector<Record> GetOrderMap() const;

 private:
  struct Entry {
    PackedRecord<Record> record;
    bool isLoaded = false;  // still as a load entered it
  };
  using NumberIndex = std::pmr::map<std::string, const Entry*>;

  void Enter(const Record& record, bool isLoaded);
  Record Find(const NumberIndex& index, const std::string& key) const;

  mutable Mutex m_mutex;  // guards all that follows
  std::pmr::unsynchronized_pool_resource m_memory;
  std::pmr::map<std::tuple<int, int, std::string>, Entry> m_byReference{&m_memory};
  NumberIndex m_byExchangeNo{&m_memory};
  NumberIndex m_byLocalNo{&m_memory};
  std::map<std::pair<int, int>, int> m_highestOfSession;
  int m_highestReturned = 0;
};

using COrderCache = RecordCache<OrderRecord>;
using CExecOrderCache = RecordCache<ExecOrderRecord>;
using CQuoteCache = RecordCache<QuoteRecord>;

}  // namespace QuendrixAPI
