#pragma once

#include <QXTradeAPI.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "bench/Samples.h"

namespace QuendrixAPI::bench {

// What the front tells of itself.
struct Broker {
  std::string address;
  std::string id;
  std::string password;
  std::string instrument;
  double restingPrice = 0;
};

// A logged-in trader object. Each call waits for its outcome, and throws when the library reports any failure.
class Client final : private CThostFtdcTraderSpi {
 public:
  struct OrderTimes {
    Clock::duration inCall;
    Clock::duration toFirstReport;
  };

  Client(Broker broker, std::string user, const std::string& flowPath);

  // Opens the query connection if it is closed.
  void QueryAccount();
  // Returns when the exchange has the order, so that the next one finds the library at rest.
  OrderTimes TimeOrder();
  void PlaceOrders(int count);
  // Waits until this many orders in all were reported with an exchange number. Gives the time of the last callback.
  Clock::time_point AwaitAccepted(int total);

 private:
  struct Releaser {
    void operator()(CThostFtdcTraderApi* api) const { api->Release(); }
  };

  template <class Record>
  Record OfInvestor() const;
  OrderInsertRecord NextOrder();
  void AwaitAnswer();
  template <class Condition>
  void Await(std::unique_lock<std::mutex>& lock, Condition condition);

  void OnFrontConnected() override { NoteAnswer(0, true); }
  void OnFrontDisconnected(int reason) override { NoteAnswer(reason, false); }
  void OnRspUserLogin(const RspUserLoginRecord*, ErrorRecord* error, int, bool isLast) override {
    NoteAnswer(error->errorCode, isLast);
  }
  void OnRspQryTradingAccount(const TradingAccountRecord*, ErrorRecord* error, int, bool isLast) override {
    NoteAnswer(error->errorCode, isLast);
  }
  void OnRspOrderInsert(const OrderInsertRecord*, ErrorRecord* error, int, bool) override {
    NoteAnswer(error->errorCode, false);
  }
  void OnRspError(ErrorRecord* error, int, bool) override { NoteAnswer(error->errorCode, false); }
  void OnRtnOrder(const OrderRecord* order) override;
  void NoteAnswer(int errorCode, bool isLast);

  const Broker m_broker;
  const std::string m_user;
  int m_ordersPlaced = 0;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_errorCode = 0;               // guarded by m_mutex
  bool m_answered = false;           // guarded by m_mutex
  long m_newestReported = 0;         // guarded by m_mutex; a reference
  Clock::time_point m_firstReport;   // guarded by m_mutex; of that order
  long m_newestExchangeNo = 0;       // guarded by m_mutex
  int m_accepted = 0;                // guarded by m_mutex
  int m_awaited = 0;                 // guarded by m_mutex; the count that wakes the waiting thread
  Clock::time_point m_lastAccepted;  // guarded by m_mutex

  // Last, so that the callbacks end before the other members do.
  std::unique_ptr<CThostFtdcTraderApi, Releaser> m_api;
};

}  // namespace QuendrixAPI::bench
