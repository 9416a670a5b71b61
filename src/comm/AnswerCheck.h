#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/CSList.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// Tells the answers to a connection's last request from those to any other, by the MAC and request id that they echo.
class AnswerCheck {
 public:
  void Expect(const CSList& request);
  // The last request has been given up. Should its answer still come, a request without an id must not take it.
  void Abandon();
  void Reset();
  bool Accepts(std::string_view answer) const;

 private:
  struct Echo {
    std::string mac;
    std::string requestId;

    bool operator==(const Echo&) const = default;
  };

  static Echo MakeEcho(std::string_view mac, std::string_view requestId);

  mutable Mutex m_lock;
  Echo m_request;                 // guarded by m_lock
  Echo m_nextRow;                 // guarded by m_lock
  std::vector<Echo> m_abandoned;  // guarded by m_lock
};

}  // namespace QuendrixAPI
