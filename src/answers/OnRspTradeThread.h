#pragma once

#include "answers/Answer.h"

namespace QuendrixAPI {

// Calls the client back with the answers that the trade thread forwards, with refusals, and with link events.
class COnRspTradeThread final : public TraderWorker<Answer> {
 public:
  COnRspTradeThread(MessageQueue& answers, const TraderTable& instances);

 private:
  // OnRspTradeThread.cpp
  static void HandleFrontConnected(const Answer& answer);
  static void HandleFrontDisconnected(const Answer& answer);
  static void HandleRspUserLogin(const Answer& answer);
  static void HandleRspUserLogout(const Answer& answer);
  static void HandleRspUserPasswordUpdate(const Answer& answer);
  static void HandleRspTradingAccountPasswordUpdate(const Answer& answer);
  static void HandleRspSettlementInfoConfirm(const Answer& answer);
  static void HandleRspFromBankToFutureByFuture(const Answer& answer);
  static void HandleRspFromFutureToBankByFuture(const Answer& answer);

  // CosAnswers.cpp
  static void HandleRspConditionalOrder(const Answer& answer);
  static void HandleRspRemoveSelectConditionalOrder(const Answer& answer);
  static void HandleRspProfitAndLossOrder(const Answer& answer);
  static void HandleRspRemoveProfitAndLossOrder(const Answer& answer);

  // BulkCancelAnswers.cpp
  static void HandleRspBulkCancelOrder(const Answer& answer);
};

}  // namespace QuendrixAPI
