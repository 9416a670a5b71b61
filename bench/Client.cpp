#include "bench/Client.h"

#include <cstdlib>
#include <stdexcept>

namespace QuendrixAPI::bench {
namespace {

constexpr int kResumeFromLastReceived = 1;
constexpr int kMaxOrderRefAtLogin = 1;
// Well inside the library's request queue.
constexpr int kOrdersInFlight = 20;

template <std::size_t Size>
void Copy(char (&zeroedField)[Size], const std::string& text) {
  text.copy(zeroedField, Size - 1);
}

void Check(int result) {
  if (result != 0) throw std::runtime_error("the library reported " + std::to_string(result));
}

}  // namespace

Client::Client(Broker broker, std::string user, const std::string& flowPath)
    : m_broker(std::move(broker)),
      m_user(std::move(user)),
      m_api(CThostFtdcTraderApi::CreateFtdcTraderApi(flowPath.c_str())) {
  if (m_api == nullptr) throw std::runtime_error("no trader object");
  m_api->RegisterSpi(this);
  m_api->RegisterFront(std::string(m_broker.address).data());
  m_api->SubscribePrivateTopic(kResumeFromLastReceived);
  m_api->Init();
  AwaitAnswer();

  UserLoginRecord login{};
  Copy(login.broker, m_broker.id);
  Copy(login.user, m_user);
  Copy(login.password, m_broker.password);
  Check(m_api->ReqUserLogin(&login, 1));
  AwaitAnswer();
}

void Client::QueryAccount() {
  const auto query = OfInvestor<QryTradingAccountRecord>();
  Check(m_api->ReqQryTradingAccount(&query, 1));
  AwaitAnswer();
}

Client::OrderTimes Client::TimeOrder() {
  const OrderInsertRecord order = NextOrder();
  const Clock::time_point start = Clock::now();
  const int result = m_api->ReqOrderInsert(&order, order.requestId);
  const Clock::time_point returned = Clock::now();
  Check(result);
  AwaitAccepted(m_ordersPlaced);

  const std::lock_guard lock(m_mutex);
  if (m_newestReported != std::atol(order.orderRef)) throw std::runtime_error("another order was reported");
  return {returned - start, m_firstReport - start};
}

void Client::PlaceOrders(int count) {
  for (int placed = 1; placed <= count; ++placed) {
    const OrderInsertRecord order = NextOrder();
    Check(m_api->ReqOrderInsert(&order, order.requestId));
    if (placed % kOrdersInFlight == 0 || placed == count) AwaitAccepted(m_ordersPlaced);
  }
}

Clock::time_point Client::AwaitAccepted(int total) {
  std::unique_lock lock(m_mutex);
  m_awaited = total;
  Await(lock, [&] { return m_accepted >= total; });
  return m_lastAccepted;
}

template <class Record>
Record Client::OfInvestor() const {
  Record record{};
  Copy(record.broker, m_broker.id);
  Copy(record.investor, m_user);
  return record;
}

// Bids for one lot, to open, at a price where it rests.
OrderInsertRecord Client::NextOrder() {
  auto order = OfInvestor<OrderInsertRecord>();
  order.requestId = ++m_ordersPlaced;
  Copy(order.orderRef, std::to_string(kMaxOrderRefAtLogin + m_ordersPlaced));
  Copy(order.instrument, m_broker.instrument);
  Copy(order.offsetFlags, "0");
  Copy(order.hedgeFlags, "1");
  order.direction = '0';
  order.priceType = '2';
  order.timeCondition = '3';
  order.limitPrice = m_broker.restingPrice;
  order.volume = 1;
  return order;
}

void Client::AwaitAnswer() {
  std::unique_lock lock(m_mutex);
  Await(lock, [this] { return m_answered; });
  m_answered = false;
}

// Needs no time-out: the whole process has one.
template <class Condition>
void Client::Await(std::unique_lock<std::mutex>& lock, Condition condition) {
  m_changed.wait(lock, [&] { return m_errorCode != 0 || condition(); });
  Check(m_errorCode);
}

// References and exchange numbers only rise, so an order that is reported again is not counted again.
void Client::OnRtnOrder(const OrderRecord* order) {
  const Clock::time_point entered = Clock::now();
  const std::lock_guard lock(m_mutex);
  if (const long reference = std::atol(order->orderRef); reference > m_newestReported) {
    m_newestReported = reference;
    m_firstReport = entered;
  }
  if (const long exchangeNo = std::atol(order->exchangeOrderNo); exchangeNo > m_newestExchangeNo) {
    m_newestExchangeNo = exchangeNo;
    m_lastAccepted = entered;
    if (++m_accepted == m_awaited) m_changed.notify_one();
  }
}

void Client::NoteAnswer(int errorCode, bool isLast) {
  const std::lock_guard lock(m_mutex);
  if (errorCode != 0) m_errorCode = errorCode;
  if (isLast) m_answered = true;
  m_changed.notify_one();
}

}  // namespace QuendrixAPI::bench
