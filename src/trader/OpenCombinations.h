#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/QXTradeAPI.h"
#include "common/Locks.h"

namespace QuendrixAPI {

struct CCombinationKey {
  std::string combination;  // what the table is ordered and searched by
  std::string type;         // the first word of the combination's name
};

// The legs of the account's open combination positions, as the load after login found them. Any thread may call.
class OpenCombinations {
 public:
  using Leg = InvestorOpenCombinePositionRecord;

  // Begins a load.
  void Clear();
  // For a session that asks for no load: it has no open combinations, and the table says so as a whole one.
  void ClearWithoutLoad();
  // Adds a leg to its combination.
  void SetCombination(const CCombinationKey& key, const Leg& leg);
  // Ends a load: sorts each combination's legs by number and names it after them, as in "SP a&b".
  void BuildCombinationNames();

  // Every leg in table order, with its combination's name in `relatedInstrument`. Nothing when a load has begun and
  // not ended.
  std::optional<std::vector<Leg>> CopyLegs() const;

 private:
  struct Combination {
    std::string type;
    std::vector<Leg> legs;
  };

  mutable Mutex m_mutex;
  std::map<std::string, Combination> m_combinations;  // guarded by m_mutex
  bool m_isWhole = true;                              // guarded by m_mutex
};

}  // namespace QuendrixAPI
