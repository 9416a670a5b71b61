#pragma once

#include <string>
#include <string_view>

#include "common/CSList.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// Tells the answers to a connection's last request from those to any other, by the MAC and request id that they echo.
class AnswerCheck {
 public:
  void Expect(const CSList& request);
  void AcceptAll();
  bool Accepts(std::string_view answer) const;

 private:
  struct Echo {
    std::string mac;
    std::string requestId;

    bool operator==(const Echo&) const = default;
  };

  static Echo MakeEcho(std::string_view mac, std::string_view requestId);

  mutable Mutex m_lock;
  Echo m_request;  // guarded by m_lock
  Echo m_nextRow;  // guarded by m_lock
};

}  // namespace QuendrixAPI
