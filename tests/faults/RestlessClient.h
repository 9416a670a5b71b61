#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "faults/Dice.h"
#include "support/Eventually.h"
#include "support/Trader.h"

namespace QuendrixAPI::test {

// Lets a client ask for one login at a time, as a trading program does: the next waits for the answer to the last.
// The library takes a login whenever the object is connected and not logged in, and its one trade thread serves them in
// turn, so a client that asks for logins from its callbacks would otherwise queue them by the hundred.
class LoginTurn {
 public:
  // False while another login waits for its answer.
  bool TryTake(int requestId) {
    const std::lock_guard lock(m_mutex);
    if (m_requestId != 0) return false;
    m_requestId = requestId;
    return true;
  }

  // Throws when the login before gets no answer.
  void Take(int requestId) {
    std::unique_lock lock(m_mutex);
    if (!m_free.wait_for(lock, kPatience, [this] { return m_requestId == 0; })) {
      throw std::runtime_error("no last answer to request " + std::to_string(m_requestId));
    }
    m_requestId = requestId;
  }

  // For a login that has its last answer, or that the library did not take. Any other request id changes nothing.
  void Give(int requestId) {
    {
      const std::lock_guard lock(m_mutex);
      if (requestId != m_requestId) return;
      m_requestId = 0;
    }
    m_free.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_free;
  int m_requestId = 0;  // guarded by m_mutex; the login that waits for its answer, or 0
};

// One trader object that is used at random, from its owner's thread and from inside its callbacks. It keeps to the
// library's rules, but not to common sense: it trades before the login and asks for a login while it is logged in.
class RestlessClient : public Trader {
 public:
  RestlessClient(const std::string& flowPath, BrokerProfile profile, Dice::Seed seed)
      : Trader(flowPath), m_profile(std::move(profile)), m_dice(seed) {
    m_voc = static_cast<CQXVocApi*>(Api().LoadExtApi(static_cast<CQXVocSpi*>(this), "QXVocApi"));
    for (const char* name : {"OnFrontConnected", "OnFrontDisconnected", "OnRspUserLogout"}) {
      During(name, [this](const Callback&) { InCallback(&RestlessClient::RequestLogin); });
    }
    // A login is answered by one of these, and the turn must be free before the callback asks for the next.
    for (const char* name : {"OnRspUserLogin", "OnRspError", "OnRspOrderInsert", "OnRtnOrder", "OnRtnTrade",
                             "OnRspQryOrder", "OnRspQryTradingAccount"}) {
      During(name, [this](const Callback& callback) {
        if (callback.isLast) m_loginTurn.Give(callback.requestId);
        InCallback(&RestlessClient::MakeRequest);
      });
    }
  }

  ~RestlessClient() { Release(); }

  // Makes one request, and allows the callbacks one.
  void Act() {
    m_callbackActionsLeft.fetch_add(1, std::memory_order_relaxed);
    MakeRequest();
  }

  // The callbacks make no more requests.
  void Calm() { m_callbackActionsLeft = 0; }

  // These two throw when a request that was taken gets no answer.
  bool LogInOnce() {
    const int id = NextId();
    const UserLoginRecord login = LoginOf(m_profile);
    m_loginTurn.Take(id);
    const int result = Api().ReqUserLogin(&login, id);
    if (result != 0) m_loginTurn.Give(id);
    const bool isLoggedInAlready = result == -1;
    return isLoggedInAlready || WaitForAnswers(id).back().errorCode == 0;
  }

  void LogOutOnce() {
    const int id = NextId();
    const auto logout = Blank<UserLogoutRecord>();
    if (Api().ReqUserLogout(&logout, id) == 0) WaitForAnswers(id);
  }

  // Throws when a query that was taken so far does not end.
  void AwaitQueries() const {
    for (const int id : Queries()) WaitForAnswers(id);
  }

  void ExpectNothingAfterALastCallback() const {
    std::map<int, bool> ended;
    for (const int id : Queries()) ended[id] = false;
    for (const Callback& callback : All()) {
      const auto query = ended.find(callback.requestId);
      if (query == ended.end()) continue;
      EXPECT_FALSE(query->second) << callback.name << " came after the end of query " << callback.requestId;
      query->second = callback.isLast;
    }
  }

  bool IsInCallback() const { return m_callbacksRunning > 0; }

 private:
  using TraderApi = CThostFtdcTraderApi;

  void MakeRequest() {
    const int percent = m_dice.Below(100);
    if (percent < 40) return InsertOrder();
    if (percent < 50) return CancelOrder();
    if (percent < 90) return Query();
    if (percent < 92) return Send(&TraderApi::ReqSettlementInfoConfirm);
    if (percent < 94) return Send(&TraderApi::ReqUserLogout);
    RequestLogin();
  }

  void InCallback(void (RestlessClient::*action)()) {
    m_callbacksRunning.fetch_add(1, std::memory_order_relaxed);
    if (m_dice.OneIn(8)) m_dice.Dawdle(std::chrono::milliseconds(5));
    // Callbacks that make requests breed callbacks.
    if (!m_dice.OneIn(8) && m_callbackActionsLeft.load(std::memory_order_relaxed) > 0) {
      m_callbackActionsLeft.fetch_sub(1, std::memory_order_relaxed);
      (this->*action)();
      if (m_dice.OneIn(4)) Query();
    }
    m_callbacksRunning.fetch_sub(1, std::memory_order_relaxed);
  }

  // Relaxed, here and above, so that the client's own bookkeeping hides no race from the thread sanitizer.
  int NextId() { return m_nextId.fetch_add(1, std::memory_order_relaxed); }

  template <class Record>
  Record Blank() const {
    Record record{};
    if constexpr (requires { record.broker; }) SafeStrCopy(record.broker, m_profile.broker);
    if constexpr (requires { record.investor; }) SafeStrCopy(record.investor, m_profile.user);
    if constexpr (requires { record.user; }) SafeStrCopy(record.user, m_profile.user);
    if constexpr (requires { record.instrument; }) SafeStrCopy(record.instrument, kFuture.id);
    return record;
  }

  template <class Record>
  void Send(int (TraderApi::*request)(const Record*, int)) {
    const auto record = Blank<Record>();
    (Api().*request)(&record, NextId());
  }

  void RequestLogin() {
    const int id = NextId();
    if (!m_loginTurn.TryTake(id)) return;
    UserLoginRecord login = LoginOf(m_profile);
    if (m_dice.OneIn(20)) SafeStrCopy(login.password, "wrong");
    if (Api().ReqUserLogin(&login, id) != 0) m_loginTurn.Give(id);
  }

  // Half of the orders trade at once, and the others rest.
  void InsertOrder() {
    const int id = NextId();
    auto order = Blank<OrderInsertRecord>();
    SafeStrCopy(order.orderRef, std::to_string(id));
    order.priceType = '2';
    order.direction = order.offsetFlags[0] = '0';
    order.hedgeFlags[0] = order.volumeCondition = '1';
    order.timeCondition = '3';
    order.limitPrice = kFuture.price - m_dice.Below(2);
    order.volume = 1 + m_dice.Below(5);
    Api().ReqOrderInsert(&order, id);
  }

  void CancelOrder() {
    const int known = Count("OnRtnOrder");
    if (known == 0) return;
    const auto order = WaitFor("OnRtnOrder", 1 + m_dice.Below(known)).As<OrderRecord>();
    auto cancel = Blank<OrderActionRecord>();
    SafeStrCopy(cancel.exchange, order.exchange);
    SafeStrCopy(cancel.orderRef, order.orderRef);
    cancel.frontNo = order.frontNo;
    cancel.sessionNo = order.sessionNo;
    Api().ReqOrderAction(&cancel, NextId());
  }

  // Paged, with a fallback, of one row, local and of an extension; the front knows some and refuses the others.
  void Query() {
    // clang-format off
    switch (m_dice.Below(14)) {
      case 0:  return Ask(Api(), &TraderApi::ReqQryOrder);
      case 1:  return Ask(Api(), &TraderApi::ReqQryTrade);
      case 2:  return Ask(Api(), &TraderApi::ReqQryInvestorPosition);
      case 3:  return Ask(Api(), &TraderApi::ReqQryTradingAccount);
      case 4:  return Ask(Api(), &TraderApi::ReqQryExchange);
      case 5:  return Ask(Api(), &TraderApi::ReqQryInstrument);
      case 6:  return Ask(Api(), &TraderApi::ReqQryInstrumentMarginRate);
      case 7:  return Ask(Api(), &TraderApi::ReqQryInvestorPositionDetail);
      case 8:  return Ask(Api(), &TraderApi::ReqQryDepthMarketData);
      case 9:  return Ask(Api(), &TraderApi::ReqQrySettlementInfoConfirm);
      case 10: return Ask(Api(), &TraderApi::ReqQryAccountregister);
      case 11: return Ask(Api(), &TraderApi::ReqQryTradingCode);
      case 12: return Ask(*m_voc, &CQXVocApi::ReqQueryInvestorOpenPosition);
      default: return Ask(*m_voc, &CQXVocApi::ReqQueryInvestorOpenCombinePosition);
    }
    // clang-format on
  }

  template <class Interface, class Record>
  void Ask(Interface& api, int (Interface::*query)(const Record*, int)) {
    const int id = NextId();
    const auto record = Blank<Record>();
    if ((api.*query)(&record, id) != 0) return;
    const std::lock_guard lock(m_mutex);
    m_queries.push_back(id);
  }

  std::vector<int> Queries() const {
    const std::lock_guard lock(m_mutex);
    return m_queries;
  }

  const BrokerProfile m_profile;
  Dice m_dice;
  CQXVocApi* m_voc;
  LoginTurn m_loginTurn;
  std::atomic<int> m_nextId = 1;
  std::atomic<int> m_callbackActionsLeft = 10;
  std::atomic<int> m_callbacksRunning = 0;

  mutable std::mutex m_mutex;
  std::vector<int> m_queries;  // guarded by m_mutex; the ids of those that returned 0
};

}  // namespace QuendrixAPI::test
