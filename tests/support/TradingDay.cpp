/*
 * Plays a broker's order book behind a scripted front. Each served function number leads to a Book
 * handler that runs under the Book's mutex, reads the request's fields and answers from the
 * orders, trades and accounts. A client's order passes Check, Enter and Queue, then trades, rests
 * or is cancelled; Trade and Cancel adjust the account and publish numbered records to the user's
 * links. The methods that a test calls take the same mutex and use the same Trade and Cancel.
 */
#include "support/TradingDay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>

#include "common/CodeTables.h"

namespace QuendrixAPI::test {
namespace {

using namespace server_code;

constexpr int kUserField = 6;

struct Account {
  BrokerFunds funds;
  std::map<std::tuple<std::string_view, char, char>, BrokerPosition> positions;  // instrument, side, hedge
  std::vector<int> localNos;
  std::vector<BrokerTrade> trades;
  int lastSequence = 0;
  int streamStart = 0;              // the number before the first record of `stream`
  std::vector<std::string> stream;  // kept under PA5457 only
};

struct Objection {
  TradingDay::Refusal code;
  const char* reason;
};

// Valued at the instrument's price, not the order's, so a lot is frozen and freed at one rate
// whatever it trades at. A price of 5000 and a multiple of 10 give 5000 * 10 * 0.1 = 5000 a lot.
double MarginOf(const BrokerOrder& order, int volume) {
  return order.instrument->price * order.instrument->multiple * TradingDay::kMarginRate * volume;
}

// The position that the order adds to or takes from.
BrokerPosition& PositionOf(Account& account, const BrokerOrder& order) {
  // Opening buys and closing sells concern the long side: a sell that closes gives false == false,
  // so true. A closing buy falls to the short side.
  const bool isLong = (order.direction == kBuy) == (order.offset == kOpen);
  const char side = isLong ? kBuy : kSell;
  const BrokerPosition empty{.instrument = order.instrument, .side = side, .hedge = order.hedge};
  // Finds the position or adds an empty one; Check can thus leave an entry without lots, which
  // ListPositions skips. The key only views the instrument's id, so that text must outlive the
  // account.
  return account.positions.try_emplace({order.instrument->id, side, order.hedge}, empty).first->second;
}

// Sets aside the funds or the position that some lots of the order need. A negative volume frees them.
void Reserve(Account& account, const BrokerOrder& order, int volume) {
  if (order.offset == kOpen) {
    account.funds.frozen += MarginOf(order, volume);
  } else {
    PositionOf(account, order).closing += volume;
  }
}

void Settle(Account& account, const BrokerOrder& order, const BrokerTrade& trade) {
  BrokerPosition& position = PositionOf(account, order);
  const double gain = (trade.price - position.averagePrice) * trade.volume;
  const int change = order.offset == kOpen ? trade.volume : -trade.volume;
  position.volume += change;
  position.margin += MarginOf(order, change);
  account.funds.margin += MarginOf(order, change);
  account.funds.fees += TradingDay::kFeePerLot * trade.volume;
  if (order.offset == kOpen) {
    // The volume already includes this trade here. With 2 lots at 100 and 1 more at 103, gain is 3
    // and the volume 3, so the average becomes 101.
    position.averagePrice += gain / position.volume;
  } else {
    // A sell closes a long position and earns when the price rose; a buy closes a short one, so
    // the sign turns.
    account.funds.closeProfit += (order.direction == kSell ? gain : -gain) * order.instrument->multiple;
  }
}

// Gives the first objection, or nothing when the order can be entered. The instrument is tested
// first because the later tests read through it.
std::optional<Objection> Check(Account& account, const BrokerOrder& order) {
  if (order.instrument == nullptr) return Objection{TradingDay::kUnknownInstrument, "unknown instrument"};
  if (order.volume <= 0) return Objection{TradingDay::kBadVolume, "bad volume"};
  if (order.price <= 0 || std::fmod(order.price, order.instrument->tick) != 0) {
    return Objection{TradingDay::kBadPrice, "bad price"};
  }
  if (order.offset == kOpen) {
    if (MarginOf(order, order.volume) <= account.funds.Available()) return std::nullopt;
    return Objection{TradingDay::kNotEnoughFunds, "not enough funds"};
  }
  const BrokerPosition& position = PositionOf(account, order);
  // Lots that resting orders are already closing do not count: 5 held with 3 closing leave 2, so
  // an order for 3 is refused.
  if (order.volume <= position.volume - position.closing) return std::nullopt;
  return Objection{TradingDay::kNotEnoughPosition, "not enough position"};
}

bool IsMarketable(const BrokerOrder& order) {
  return order.direction == kBuy ? order.price >= order.instrument->price : order.price <= order.instrument->price;
}

// Microseconds since 1970, in a cycle of about 33 minutes that keeps every number of a run within an int. A run gives
// out far fewer numbers than the microseconds it lasts, so each run begins above those of the runs before it in the
// cycle; one of an earlier cycle shares numbers with it only when both began within a few microseconds of one phase.
int NumbersFromClock() {
  // The largest start, 1999999999, plus the first trade number 9000001 is 2009000000, which leaves
  // over 138 million numbers below the int limit.
  constexpr long long kCycle = 2'000'000'000;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() % kCycle);
}

// A blank filter lets everything through.
bool Passes(const Call& call, int filterField, std::string_view value) {
  return call.fields.IsBlank(filterField) || call.fields.Text(filterField) == value;
}

}  // namespace

class TradingDay::Book {
 public:
  Book(StandInFront& front, BrokerProfile profile)
      : m_front(front),
        m_profile(std::move(profile)),
        m_numbersFrom(m_profile.numbersOnFromEarlierRuns ? NumbersFromClock() : 0) {}

  // Held around every other call, sending included, so that records leave in the order of their numbers.
  std::mutex mutex;

  void InsertOrder(const Call& call);
  void CancelOrder(const Call& call);
  void ResumeStream(const Call& call);
  void ListOrders(const Call& call);
  void ListTrades(const Call& call);
  void ListPositions(const Call& call);
  void ListFunds(const Call& call) { call.Rows({FundsRow(AccountOf(call).funds)}); }
  void TellWithdrawable(const Call& call) { call.Answer(Row("Y").Set(4, {AccountOf(call).funds.Available(), ""})); }

  BrokerOrder& Enter(BrokerOrder order);
  void Queue(BrokerOrder& order);
  void Trade(BrokerOrder& order, int volume, double price);
  void Cancel(BrokerOrder& order);
  // Local numbers run without gaps in the order of the deque, so the offset is the index. An
  // unknown number makes at() throw.
  BrokerOrder& OrderAt(int localNo) { return m_orders.at(localNo - FirstLocalNo()); }
  int OrderCount() const { return static_cast<int>(m_orders.size()); }
  const std::vector<BrokerTrade>& Trades() const { return m_trades; }

 private:
  Account& AccountOf(const std::string& user);
  Account& AccountOf(const Call& call) { return AccountOf(call.Field(kUserField)); }
  BrokerOrder* FindOrder(const Call& call, int localNo);
  int NextSequence(const BrokerOrder& order) { return ++AccountOf(order.user).lastSequence; }
  int FirstLocalNo() const { return kFirstLocalNo + m_numbersFrom; }
  void Publish(const std::string& user, const Row& record);

  StandInFront& m_front;
  // Must stay declared before m_numbersFrom, whose initializer reads it.
  const BrokerProfile m_profile;
  const int m_numbersFrom;  // added to the first number of each kind
  std::map<std::string, Account> m_accounts;
  // A deque keeps references to earlier orders valid when one is added at the end. None is
  // removed, which keeps the numbers usable as indexes.
  std::deque<BrokerOrder> m_orders;
  std::vector<BrokerTrade> m_trades;
  std::set<int> m_resumedLinks;
};

// Answers before Queue changes the status, so that the client sees the entered order first and the
// queued record after it. The record of a trade or of an immediate cancel follows.
void TradingDay::Book::InsertOrder(const Call& call) {
  BrokerOrder wanted = ReadOrderRequest(call);
  if (const auto objection = Check(AccountOf(call), wanted)) return call.Refuse(objection->code, objection->reason);

  BrokerOrder& order = Enter(std::move(wanted));
  call.Answer(InsertAnswer(order));
  Queue(order);
  Publish(order.user, OrderPush(order, NextSequence(order)));
  if (IsMarketable(order)) {
    Trade(order, order.volume, order.instrument->price);
  } else if (order.timeCondition == kImmediateOrCancel) {
    Cancel(order);
  }
}

void TradingDay::Book::CancelOrder(const Call& call) {
  constexpr int kLocalNoField = 15;
  BrokerOrder* order = FindOrder(call, call.fields.Int(kLocalNoField));
  if (order == nullptr) return call.Refuse(kUnknownOrder, "unknown order");
  if (IsFinishedStatus(order->status)) return call.Refuse(kOrderFinished, "order is finished");
  // Built before Cancel changes the order's status, and sent ahead of the record that Cancel
  // publishes.
  call.Answer(CancelAnswer(*order));
  Cancel(*order);
}

// Answers with the next number to come, replays the stored records and then opens the link to live
// ones. The lock keeps a new record from slipping in between.
void TradingDay::Book::ResumeStream(const Call& call) {
  constexpr int kPrivatePositionField = 10;
  Account& account = AccountOf(call);
  const int lastReceived = CSList(call.Field(kPrivatePositionField), ',').Int(1);
  // What the client has had is an earlier run's, which this one cannot replay, so its numbers go on from there.
  if (m_profile.numbersOnFromEarlierRuns && account.lastSequence == account.streamStart) {
    account.streamStart = account.lastSequence = std::max(account.lastSequence, lastReceived);
  }
  AnswerStreamCheck(call, m_profile, account.lastSequence + 1);
  // stream[i] carries the number streamStart + i + 1. From a start of 0 with 3 received, index 3
  // is the first one missed; resending one more gives index 2, so record 3 goes out again. An
  // index past the end sends nothing.
  const int first = lastReceived - account.streamStart - m_profile.resentBeforeAsked;
  for (int i = std::max(first, 0); i < std::ssize(account.stream); ++i) {
    call.Push(account.stream[i]);
  }
  m_resumedLinks.insert(call.link);
}

void TradingDay::Book::ListOrders(const Call& call) {
  constexpr int kNumberField = 8;
  constexpr int kExchangeField = 9;
  constexpr int kBusinessUnitField = 10;
  std::vector<Row> rows;
  const auto list = [&](const BrokerOrder* order) {
    if (order != nullptr && Passes(call, kExchangeField, order->instrument->exchange.code)) {
      rows.push_back(OrderRow(*order));
    }
  };

  // A resynchronisation names its order by business unit and local number, a client's query by the exchange's number.
  const int number = call.fields.Int(kNumberField);
  if (call.fields.IsBlank(kNumberField)) {
    for (const int localNo : AccountOf(call).localNos) list(&OrderAt(localNo));
  } else if (call.fields.IsBlank(kBusinessUnitField)) {
    // Turns the exchange's number back into the local one, the reverse of Queue: 7000003 becomes
    // 1003. Both carry the same m_numbersFrom, so it needs no correction.
    list(FindOrder(call, number - kFirstExchangeNo + kFirstLocalNo));
  } else if (Passes(call, kBusinessUnitField, kBusinessUnit)) {
    list(FindOrder(call, number));
  }
  call.Rows(std::move(rows));
}

void TradingDay::Book::ListTrades(const Call& call) {
  constexpr int kExchangeField = 13;
  constexpr int kInstrumentField = 14;
  std::vector<Row> rows;
  for (const BrokerTrade& trade : AccountOf(call).trades) {
    const BrokerOrder& order = OrderAt(trade.localNo);
    if (Passes(call, kExchangeField, order.instrument->exchange.code) &&
        Passes(call, kInstrumentField, order.instrument->id)) {
      rows.push_back(TradeRow(trade, order));
    }
  }
  call.Rows(std::move(rows));
}

void TradingDay::Book::ListPositions(const Call& call) {
  constexpr int kInstrumentField = 13;
  std::vector<Row> rows;
  for (const auto& [key, position] : AccountOf(call).positions) {
    if (position.volume > 0 && Passes(call, kInstrumentField, position.instrument->id)) {
      rows.push_back(PositionRow(position));
    }
  }
  call.Rows(std::move(rows));
}

// Numbers and stores an order and reserves for its whole volume, without any of Check's tests. The
// instrument must be set, since Reserve reads it.
BrokerOrder& TradingDay::Book::Enter(BrokerOrder order) {
  if (order.user.empty()) order.user = m_profile.user;
  order.localNo = FirstLocalNo() + OrderCount();
  Account& account = AccountOf(order.user);
  account.localNos.push_back(order.localNo);
  Reserve(account, order, order.volume);
  return m_orders.emplace_back(std::move(order));
}

void TradingDay::Book::Queue(BrokerOrder& order) {
  order.exchangeNo = order.localNo - kFirstLocalNo + kFirstExchangeNo;
  order.status = kQueued;
  ++order.version;
}

void TradingDay::Book::Trade(BrokerOrder& order, int volume, double price) {
  const BrokerTrade trade{kFirstTradeNo + m_numbersFrom + static_cast<int>(m_trades.size()), order.localNo, volume,
                          price};
  Account& account = AccountOf(order.user);
  m_trades.push_back(trade);
  account.trades.push_back(trade);
  // The reservation made in Enter is freed for these lots before Settle books them, or they would
  // go on counting as frozen or closing.
  Reserve(account, order, -volume);
  Settle(account, order, trade);

  order.traded += volume;
  order.lastPrice = price;
  order.status = order.Remaining() == 0 ? kTraded : kPartTraded;
  ++order.version;
  Publish(order.user, TradePush(trade, order, NextSequence(order)));
}

// Frees only what never traded: an order for 5 with 2 traded gives back 3 and ends as
// kPartCancelled.
void TradingDay::Book::Cancel(BrokerOrder& order) {
  Reserve(AccountOf(order.user), order, -order.Remaining());
  order.status = order.traded == 0 ? kCancelled : kPartCancelled;
  ++order.version;
  Publish(order.user, OrderChangePush(order, NextSequence(order)));
}

Account& TradingDay::Book::AccountOf(const std::string& user) {
  const auto [account, isNew] = m_accounts.try_emplace(user);
  if (isNew) account->second.funds.opening = m_profile.funds;
  return account->second;
}

BrokerOrder* TradingDay::Book::FindOrder(const Call& call, int localNo) {
  // Tested before OrderAt, which would throw for a number out of range. Another user's order is
  // treated as unknown.
  if (localNo < FirstLocalNo() || localNo - FirstLocalNo() >= OrderCount()) return nullptr;
  return OrderAt(localNo).user == call.Field(kUserField) ? &OrderAt(localNo) : nullptr;
}

void TradingDay::Book::Publish(const std::string& user, const Row& record) {
  std::string text = record.AsPush();
  for (const int link : m_front.TradeLinksOf(user)) {
    // Under PA5457 a link that has not resumed is passed over, because ResumeStream replays the
    // record to it from the stream.
    if (!m_profile.pa5457 || m_resumedLinks.contains(link)) m_front.Push(text, link);
  }
  if (m_profile.pa5457) AccountOf(user).stream.push_back(std::move(text));
}

TradingDay::TradingDay(StandInFront& front, const BrokerProfile& profile)
    : m_book(std::make_shared<Book>(front, profile)) {
  ScriptLogin(front, profile);
  const auto serve = [&](int function, void (Book::*handler)(const Call&)) {
    // These rules have no Once or Times, so a rule that a test adds later for the same function is
    // tried before them.
    front.On(function).Handle([book = m_book, handler](const Call& call) {
      const std::lock_guard lock(book->mutex);
      call.Front().MergeWrites([&] { (*book.*handler)(call); });
    });
  };
  serve(6021, &Book::InsertOrder);
  serve(6022, &Book::CancelOrder);
  serve(5457, &Book::ResumeStream);
  serve(6145, &Book::ListOrders);
  serve(6013, &Book::ListTrades);
  serve(6014, &Book::ListPositions);
  serve(6114, &Book::ListFunds);
  serve(6052, &Book::TellWithdrawable);
}

// A cancelled order may still have untraded lots, so the status is tested as well as the volume.
// An unknown number throws out of OrderAt.
void TradingDay::Fill(int localNo, std::optional<int> volume) {
  const std::lock_guard lock(m_book->mutex);
  BrokerOrder& order = m_book->OrderAt(localNo);
  const int lots = volume.value_or(order.Remaining());
  if (IsFinishedStatus(order.status) || lots <= 0 || lots > order.Remaining()) {
    throw std::invalid_argument("order " + std::to_string(localNo) + " cannot trade " + std::to_string(lots));
  }
  m_book->Trade(order, lots, order.price);
}

void TradingDay::Cancel(int localNo) {
  const std::lock_guard lock(m_book->mutex);
  BrokerOrder& order = m_book->OrderAt(localNo);
  if (IsFinishedStatus(order.status)) throw std::invalid_argument("order " + std::to_string(localNo) + " is finished");
  m_book->Cancel(order);
}

// Publishes nothing and takes no sequence number, so the record numbers show no gap. The first
// record about this order is that of a trade or a cancel.
int TradingDay::AddUnannouncedOrder(BrokerOrder order) {
  const std::lock_guard lock(m_book->mutex);
  BrokerOrder& entered = m_book->Enter(std::move(order));
  m_book->Queue(entered);
  return entered.localNo;
}

BrokerOrder TradingDay::Order(int localNo) const {
  const std::lock_guard lock(m_book->mutex);
  return m_book->OrderAt(localNo);
}

int TradingDay::OrderCount() const {
  const std::lock_guard lock(m_book->mutex);
  return m_book->OrderCount();
}

std::vector<BrokerTrade> TradingDay::Trades() const {
  const std::lock_guard lock(m_book->mutex);
  return m_book->Trades();
}

}  // namespace QuendrixAPI::test
