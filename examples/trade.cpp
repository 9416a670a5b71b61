// A small trading program: it logs in, has one order filled, cancels another, shows the account and logs out.
//
// The main thread makes the requests, one step after another. The callbacks, which come on the library's threads, print
// what arrives and note it for the main thread.
#include <QXTradeAPI.h>
#include <iconv.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

using namespace QuendrixAPI;

namespace {

const char kUsage[] =
    "usage: QX_PASSWORD=... trade FRONT BROKER USER [INSTRUMENT FILL_PRICE REST_PRICE]\n"
    "\n"
    "Logs in at FRONT (tcp://host:port) and shows the account and the positions.\n"
    "With the last three arguments it first places REAL ORDERS: it buys one lot at FILL_PRICE and keeps it, then bids\n"
    "for another at REST_PRICE, which should lie below the market, and cancels that bid.\n"
    "The library's log and stream files go into the current directory.\n";

constexpr std::chrono::seconds kPatience(30);

// The codes as the stand-in front reads them. Confirm them with your broker before you trade.
constexpr char kBuy = '0';
constexpr char kOpen = '0';
constexpr char kHedgeFlag = '1';
constexpr char kLimitPrice = '2';
constexpr char kMayRest = '3';
constexpr char kAnyVolume = '1';
constexpr char kFilled = '0';
constexpr char kCancelled = '5';
constexpr char kLong = '2';

// The library's texts are GBK, which GB18030 contains. A text that was cut inside a character ends before it.
std::string Utf8(std::string gbk) {
  const iconv_t converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "?";
  std::string utf8(2 * gbk.size(), '\0');
  char* in = &gbk[0];
  char* out = &utf8[0];
  std::size_t inLeft = gbk.size();
  std::size_t outLeft = utf8.size();
  iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  return utf8.substr(0, utf8.size() - outLeft);
}

template <std::size_t Size>
void Copy(char (&field)[Size], const std::string& text) {
  if (text.size() >= Size) throw std::runtime_error("an argument is too long for its field");
  std::memcpy(field, text.c_str(), text.size() + 1);
}

double ParsePrice(const char* text) {
  char* end = nullptr;
  const double price = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(price) || price <= 0) throw std::runtime_error(text + std::string(" is no price"));
  return price;
}

class Trader final : private CThostFtdcTraderSpi {
 public:
  Trader(std::string broker, std::string user)
      : m_api(CThostFtdcTraderApi::CreateFtdcTraderApi("./")), m_broker(std::move(broker)), m_user(std::move(user)) {
    if (m_api == nullptr) throw std::runtime_error("cannot create a trader object");
    m_api->RegisterSpi(this);
  }
  // No callback comes after Release, so the members may go then.
  ~Trader() { m_api->Release(); }
  Trader(const Trader&) = delete;
  Trader& operator=(const Trader&) = delete;

  void Connect(std::string front) {
    std::printf("Connecting\n");
    m_api->RegisterFront(&front[0]);
    m_api->Init();
    Await("a front", [this] { return m_connected; });
  }

  void LogIn(const std::string& password) {
    std::printf("Logging in as %s at broker %s\n", m_user.c_str(), m_broker.c_str());
    UserLoginRecord login = {};
    Copy(login.broker, m_broker);
    Copy(login.user, m_user);
    Copy(login.password, password);
    Ask("the login", &CThostFtdcTraderApi::ReqUserLogin, login);
  }

  void Buy(const std::string& instrument, double price) {
    std::printf("Buying 1 %s at %.10g\n", instrument.c_str(), price);
    const std::string reference = PlaceOrder(instrument, price);
    if (WaitUntil([&] { return m_orders[reference].orderStatus == kFilled && m_lotsBought[reference] > 0; })) return;
    Cancel(reference);
    throw std::runtime_error("the order did not fill in time, and was cancelled");
  }

  void BidAndCancel(const std::string& instrument, double price) {
    std::printf("Bidding for 1 %s at %.10g\n", instrument.c_str(), price);
    Cancel(PlaceOrder(instrument, price));
  }

  void ShowAccount() {
    std::printf("Account\n");
    Ask("the account", &CThostFtdcTraderApi::ReqQryTradingAccount, OfInvestor<QryTradingAccountRecord>());
    std::printf("Positions\n");
    Ask("the positions", &CThostFtdcTraderApi::ReqQryInvestorPosition, OfInvestor<QryInvestorPositionRecord>());
  }

  void LogOut() {
    std::printf("Logging out\n");
    UserLogoutRecord logout = {};
    Copy(logout.broker, m_broker);
    Copy(logout.user, m_user);
    Ask("the logout", &CThostFtdcTraderApi::ReqUserLogout, logout);
  }

 private:
  // The main thread's side.

  template <class Record>
  using Request = int (CThostFtdcTraderApi::*)(const Record*, int);

  template <class Record>
  Record OfInvestor() const {
    Record record = {};
    Copy(record.broker, m_broker);
    Copy(record.investor, m_user);
    return record;
  }

  // Gives the order's reference once the exchange has the order.
  std::string PlaceOrder(const std::string& instrument, double price) {
    const std::string reference = std::to_string(std::atoll(Read(m_session).maxOrderRef) + ++m_ordersPlaced);
    auto order = OfInvestor<OrderInsertRecord>();
    Copy(order.instrument, instrument);
    Copy(order.orderRef, reference);
    order.direction = kBuy;
    order.offsetFlags[0] = kOpen;
    order.hedgeFlags[0] = kHedgeFlag;
    order.priceType = kLimitPrice;
    order.timeCondition = kMayRest;
    order.volumeCondition = kAnyVolume;
    order.limitPrice = price;
    order.volume = 1;
    Send("the order", &CThostFtdcTraderApi::ReqOrderInsert, order);
    Await("the exchange to take the order, which may still be live", [&] {
      const OrderRecord& state = m_orders[reference];
      if (state.orderStatus == kCancelled) throw std::runtime_error("the order was rejected");
      return std::atoll(state.exchangeOrderNo) != 0 || state.orderStatus == kFilled;
    });
    return reference;
  }

  void Cancel(const std::string& reference) {
    std::printf("Cancelling order %s\n", reference.c_str());
    const OrderRecord order = Read(m_orders).at(reference);
    auto cancel = OfInvestor<OrderActionRecord>();
    Copy(cancel.exchange, order.exchange);
    Copy(cancel.orderRef, reference);
    cancel.frontNo = order.frontNo;
    cancel.sessionNo = order.sessionNo;
    Send("the cancel", &CThostFtdcTraderApi::ReqOrderAction, cancel);
    Await("the cancel; the order may still be live", [&] {
      if (m_orders[reference].orderStatus == kFilled) throw std::runtime_error("the order filled before its cancel");
      return m_orders[reference].orderStatus == kCancelled;
    });
  }

  template <class Record>
  void Send(const std::string& what, Request<Record> request, const Record& record) {
    const int result = (m_api->*request)(&record, ++m_requestId);
    if (result != 0) throw std::runtime_error("the library refused " + what + " with " + std::to_string(result));
  }

  // Sends a request and waits for its last answer.
  template <class Record>
  void Ask(const std::string& what, Request<Record> request, const Record& record) {
    Send(what, request, record);
    Await(what, [this] { return m_answeredId == m_requestId; });
  }

  // False after the time-out. Throws when a callback has reported a failure.
  template <class Condition>
  bool WaitUntil(Condition condition) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool inTime = m_changed.wait_for(lock, kPatience, [&] { return !m_failure.empty() || condition(); });
    if (!m_failure.empty()) throw std::runtime_error(m_failure);
    return inTime;
  }

  template <class Condition>
  void Await(const std::string& what, Condition condition) {
    if (!WaitUntil(condition)) throw std::runtime_error("gave up waiting for " + what);
  }

  template <class Value>
  Value Read(const Value& guarded) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return guarded;
  }

  // The side of the library's threads. A callback must be quick, and must not throw.

  void OnFrontConnected() override {
    Update([this] { m_connected = true; });
  }

  void OnFrontDisconnected(int reason) override {
    Update([&] { m_failure = "disconnected, reason " + std::to_string(reason); });
  }

  void OnRspUserLogin(const RspUserLoginRecord* session, ErrorRecord* error, int requestId, bool isLast) override {
    if (session != nullptr && error->errorCode == 0) {
      std::printf("  %s, trading day %s, session %d\n", Utf8(session->systemName).c_str(), session->tradingDay,
                  session->sessionNo);
      Update([&] { m_session = *session; });
    }
    OnAnswer(error, requestId, isLast);
  }

  void OnRtnOrder(const OrderRecord* order) override {
    Update([&] {
      std::printf("  order %s: %s, %d of %d traded\n", order->orderRef, Utf8(order->statusText).c_str(),
                  order->volumeTraded, order->volume);
      // Orders of the account's other sessions come here too, and may have the same references.
      if (order->frontNo == m_session.frontNo && order->sessionNo == m_session.sessionNo) {
        m_orders[order->orderRef] = *order;
      }
    });
  }

  void OnRtnTrade(const TradeRecord* trade) override {
    std::printf("  fill %s of order %s: %d %s at %.10g\n", trade->tradeNo, trade->orderRef, trade->volume,
                trade->instrument, trade->price);
    Update([&] { m_lotsBought[trade->orderRef] += trade->volume; });
  }

  // The library passes these amounts on without interpreting them. The labels are the stand-in front's: ask your
  // broker.
  void OnRspQryTradingAccount(const TradingAccountRecord* account, ErrorRecord* error, int requestId,
                              bool isLast) override {
    if (account != nullptr) {
      std::printf("  balance %.2f, available %.2f, margin %.2f, fees %.2f\n", account->amount20, account->amount21,
                  account->amount12, account->amount17);
    }
    OnAnswer(error, requestId, isLast);
  }

  void OnRspQryInvestorPosition(const InvestorPositionRecord* position, ErrorRecord* error, int requestId,
                                bool isLast) override {
    if (position != nullptr) {
      std::printf("  %s: %s %d, cost %.2f\n", position->instrument,
                  position->positionDirection == kLong ? "long" : "short", position->volume, position->positionCost);
    }
    OnAnswer(error, requestId, isLast);
  }

  void OnRspUserLogout(const UserLogoutRecord*, ErrorRecord* error, int requestId, bool isLast) override {
    OnAnswer(error, requestId, isLast);
  }
  void OnRspOrderInsert(const OrderInsertRecord*, ErrorRecord* error, int, bool) override { NoteError(error); }
  void OnRspOrderAction(const OrderActionRecord*, ErrorRecord* error, int, bool) override { NoteError(error); }
  void OnRspError(ErrorRecord* error, int, bool) override { NoteError(error); }

  void OnAnswer(const ErrorRecord* error, int requestId, bool isLast) {
    NoteError(error);
    if (isLast) Update([&] { m_answeredId = requestId; });
  }

  void NoteError(const ErrorRecord* error) {
    if (error->errorCode == 0) return;
    Update([&] { m_failure = "error " + std::to_string(error->errorCode) + ": " + Utf8(error->errorText); });
  }

  template <class Change>
  void Update(Change change) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    change();
    m_changed.notify_one();
  }

  CThostFtdcTraderApi* const m_api;
  const std::string m_broker;
  const std::string m_user;
  int m_requestId = 0;
  int m_ordersPlaced = 0;

  std::mutex m_mutex;  // guards all below
  std::condition_variable m_changed;
  bool m_connected = false;
  int m_answeredId = 0;
  std::string m_failure;
  RspUserLoginRecord m_session = {};
  std::map<std::string, OrderRecord> m_orders;  // by reference
  std::map<std::string, int> m_lotsBought;      // by reference
};

}  // namespace

int main(int argc, char** argv) try {
  const char* password = std::getenv("QX_PASSWORD");
  const bool placesOrders = argc == 7;
  if (password == nullptr || (argc != 4 && !placesOrders)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const double fillPrice = placesOrders ? ParsePrice(argv[5]) : 0;
  const double restPrice = placesOrders ? ParsePrice(argv[6]) : 0;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  Trader trader(argv[2], argv[3]);
  trader.Connect(argv[1]);
  trader.LogIn(password);
  if (placesOrders) {
    trader.Buy(argv[4], fillPrice);
    trader.BidAndCancel(argv[4], restPrice);
  }
  trader.ShowAccount();
  trader.LogOut();
  std::printf("Done\n");
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "trade: %s\n", failure.what());
  return 1;
}
