#pragma once

#include <string>

#include "push/PrivateStreamFile.h"
#include "push/PushEngineImp.h"

namespace QuendrixAPI {

// The engine for a server that numbers its streams. It passes every record on, since the push handlers drop repeats by
// their number, and it puts an order update in front of each trade that changes its order.
class push_engine_imp_V8 final : public push_engine_imp {
 public:
  explicit push_engine_imp_V8(PushSession& session) : push_engine_imp(session), m_file(session) {}

  UnkeptStream Init(const StreamIdentity& stream, HandedOn earlier) override;
  int Stop() override;
  HandedOn TakeHandedOn() override;
  // Under type 1 the login resumes after what the earlier logins of the stream handed on, with their orders.
  void SetPrivateResume(int resumeType) override;
  void OnPush(const PushRecord& record) override;
  bool Store(std::string_view record, bool isPrivate) override { return m_file.Append(record, isPrivate); }

 private:
  void OnOrder(const PushRecord& order, std::string_view body);
  void OnCancel(const PushRecord& change, std::string_view body);
  void OnTrade(const PushRecord& trade);

  PrivateStreamFile m_file;
  HandedOn m_earlier;        // by the earlier logins of the stream in the process
  bool m_replaying = false;  // while Init hands on the day's store
  OrderTable m_orders;       // of the live orders
};

}  // namespace QuendrixAPI
