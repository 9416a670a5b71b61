#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/CSList.h"
#include "common/Locks.h"

namespace QuendrixAPI {

// Tells the answers to a connection's last request from those to any other, by the MAC and request id that they echo,
// and counts what that request may still get: its answer, one row for each next-row request, and the rows that its
// answer announces, which a front may send unasked. A front that sends more, such as one that repeats its last answer
// without end, would make the library hold whatever it sends.
class AnswerCheck {
 public:
  enum class Admission {
    kExpected,  // an answer to the last request that it may still get
    kBeyond,    // an answer to the last request beyond what it expects
    kForeign,   // an answer to another request, or to none
  };

  // Takes the echo of a request that goes out framed.
  void Expect(const CSList& request);
  // Before a request that awaits its answer goes out, so that no answer comes before it.
  void Await(int function);
  // The last request has been given up. Should its answer still come, a request without an id must not take it.
  void Abandon();
  void Reset();
  bool Accepts(std::string_view answer) const;
  // For an answer that has just come in. An answer that it admits as expected counts as received.
  Admission Admit(std::string_view answer);

 private:
  struct Echo {
    std::string mac;
    std::string requestId;

    bool operator==(const Echo&) const = default;
  };

  static Echo MakeEcho(std::string_view mac, std::string_view requestId);
  static Echo EchoOf(std::string_view answer);
  bool AcceptsLocked(const Echo& echo) const;

  mutable Mutex m_lock;
  Echo m_request;                 // guarded by m_lock
  Echo m_nextRow;                 // guarded by m_lock
  std::vector<Echo> m_abandoned;  // guarded by m_lock

  // Of the last request, all guarded by m_lock.
  int m_asked = 0;              // answers asked for and not yet received
  bool m_awaitsAnswer = false;  // its first answer, which may announce rows, has not come
  int m_unaskedRows = 0;        // rows announced and neither asked for nor received
};

}  // namespace QuendrixAPI
