#pragma once

#include "trader/QueryJob.h"

namespace QuendrixAPI {

// Sends the queries of all objects, one at a time, each on its object's query connection. It opens that connection on
// demand and closes it when it has been idle.
class CQueryThread final : public TraderWorker<QueryJob> {
 public:
  CQueryThread(MessageQueue& requests, const TraderTable& instances);

 private:
  void BeginPass(const TraderTable& instances) override;
  void Dispatch(const QueryJob& job) override;
  void SendOnQueryChannel(const QueryJob& job);

  // QueryThread.cpp
  static void HandleDefault(const QueryJob& job);
  static void HandleLocalQuery(const QueryJob& job);
  static void HandlePagedQuery(const QueryJob& job);
  static void HandleQryDepthMarketData(const QueryJob& job);

  // FallbackQueries.cpp
  static void HandleQueryWithFallback(const QueryJob& job);
  static bool RetryWithOldFunction(const QueryJob& refused);
  static void HandleQryTradingAccount(const QueryJob& job);
  static void HandleQryInstrumentMarginRate(const QueryJob& job);

  // BankQueries.cpp
  static void HandleQueryBankAccountMoneyByFuture(const QueryJob& job);
  static void HandleQryTransferSerial(const QueryJob& job);
  static void HandleQryContractBank(const QueryJob& job);
  static void HandleQryAccountregister(const QueryJob& job);

  // InitialLoads.cpp
  static void HandleOrderResync(const QueryJob& job);

  // ExtensionHandlers.cpp
  static void HandleQryUserProductUrl(const QueryJob& job);
};

}  // namespace QuendrixAPI
