#pragma once

#include "trader/Job.h"

namespace QuendrixAPI {

struct TradeJob : Job {
  using Job::Job;

  // How long after the call a client's request may go out at most. One that this thread takes up later is refused
  // unsent, whatever held the thread: another object's login or loads waiting on their front, a wait for a place, a
  // slow callback. Sent later, an order would go out at a price that may no longer hold.
  static constexpr std::chrono::seconds kPatience{1};

  // Sends the request on the trade connection and waits for its answer; a client's goes out within kPatience or not at
  // all.
  Reply Send() const { return Send(RequestTurn().Within(kPatience)); }
  Reply Send(const Turn& turn) const { return context.TradeChannel().Send(message.text, turn); }
  // Leaves the answer to the trade answer thread.
  void Forward(std::string_view answer, bool isLast = true) const {
    Post(context.Queues().tradeAnswers, answer, isLast);
  }
};

// What a message carries in place of a row when the rows of a bulk cancel broke off.
struct BrokenBulkCancel {
  BulkCancelOrderRecord request;
  ErrorRecord error;
};

// Sends the trade requests of all objects, one at a time and in order. A request that gets no answer is reported from
// this thread.
class CTradeThread final : public TraderWorker<TradeJob> {
 public:
  // Stands for the source file in the log lines of its handlers.
  static constexpr const char* kLogName = "TradeThread";

  CTradeThread(MessageQueue& requests, const TraderTable& instances);

 private:
  // TradeThread.cpp
  static void HandleDefault(const TradeJob& job);
  static void HandleUserPasswordUpdate(const TradeJob& job);
  static void HandleTradingAccountPasswordUpdate(const TradeJob& job);
  static void HandleQueryBankAccountMoneyByFuture(const TradeJob& job);

  // Login.cpp
  static void HandleUserLogin(const TradeJob& job);
  static void HandleUserLogout(const TradeJob& job);

  // OrderAnswers.cpp
  static void HandleOrderInsert(const TradeJob& job);
  static void HandleCombOrderInsert(const TradeJob& job);
  static void HandleOrderAction(const TradeJob& job);
  static void HandleCombOrderAction(const TradeJob& job);
  static void HandleExecOrderInsert(const TradeJob& job);
  static void HandleQXExecOrderInsert(const TradeJob& job);
  static void HandleExecOrderAction(const TradeJob& job);
  static void HandleForQuoteInsert(const TradeJob& job);
  static void HandleQuoteInsert(const TradeJob& job);
  static void HandleQuoteAction(const TradeJob& job);

  // InitialLoads.cpp
  static void HandleInitStatus(const TradeJob& job);
  static void HandleInitOrders(const TradeJob& job);
  static void HandleInitExecOrders(const TradeJob& job);
  static void HandleInitOpenCombinePositions(const TradeJob& job);
  static void HandleInitTrades(const TradeJob& job);

  // ExtensionHandlers.cpp
  static void HandleInitInsertConditionalOrder(const TradeJob& job);
  static void HandleBulkCancelOrder(const TradeJob& job);
  static void HandleQryOpenCombinePosition(const TradeJob& job);
};

}  // namespace QuendrixAPI
