#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/Locks.h"

namespace QuendrixAPI {

// Gives each text a number that it keeps: its hash, or the sum of all numbers so far when another text has that.
class StringIds {
 public:
  int GetStringId(std::string_view text);

 private:
  Mutex m_mutex;  // guards all that follows
  std::map<std::string, int, std::less<>> m_ids;
  std::set<int> m_taken;
  std::uint32_t m_sum = 0;
};

}  // namespace QuendrixAPI
