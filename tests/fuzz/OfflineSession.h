#pragma once

#include <string>
#include <string_view>

#include "answers/OnRspPushThread.h"
#include "answers/OnRspQueryThread.h"
#include "answers/OnRspTradeThread.h"
#include "support/RecordingSpi.h"

namespace QuendrixAPI::test {

// A trader object without a front, and the three workers that call its client back. They are not started: the caller's
// thread does their work, so an input always takes the same road. Requests stay in their queues.
class OfflineSession {
 public:
  static constexpr char kUser[] = "u1";
  static constexpr char kTradingDay[] = "20240102";

  // The settings are a text such as "8 1 3": the server's version, the resume type, and SYS_MODE.
  explicit OfflineSession(std::string_view settings);
  // Checks all that the client was handed, and removes the stream files.
  ~OfflineSession();

  // Exists from the start. Ends with '/'.
  static std::string StreamDirectory();

  // What a login does once the server has answered.
  void LogIn();

  CContext& Context() { return *m_context; }
  // Starts with two exchanges and an instrument. The session has what it held at the last login.
  ReferenceTables& Tables() { return m_tables; }

  // Each of these returns after the callbacks. Under a key that has no handler, the answer goes to every handler.
  void TradeAnswer(int key, std::string_view text, bool isLast);
  void QueryAnswer(int key, std::string_view text, bool isLast);
  void PushFromServer(std::string_view record);
  void PushFromLibrary(std::string_view record);

 private:
  static constexpr int kInstanceId = 1;

  void Post(MessageQueue& queue, int key, std::string_view text, bool isLast);
  void Drain();

  SystemParams m_params;
  ReferenceTables m_tables;
  RecordingSpi m_spi;
  EngineQueues m_queues;
  TraderTable m_instances;
  CContext* m_context = nullptr;
  COnRspTradeThread m_tradeAnswers{m_queues.tradeAnswers, m_instances};
  COnRspQueryThread m_queryAnswers{m_queues.queryAnswers, m_instances};
  COnRspPushThread m_pushes{m_queues.pushes, m_instances};
};

}  // namespace QuendrixAPI::test
