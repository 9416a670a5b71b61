/*
 * Sets up a logged-in trader inside the fuzzer and plays the server's part for it. Answers and
 * pushes go in at one end, and Drain then runs the workers' handlers on the calling thread until
 * none has work left. The client object records its callbacks, which are checked when the session
 * is destroyed.
 */
#include "fuzz/OfflineSession.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "fuzz/CheckCallback.h"
#include "fuzz/Fuzzing.h"

namespace QuendrixAPI::test {
namespace {

// Gives the wanted key alone if the worker handles it, otherwise every handled key below 100,000.
// The scan runs once per worker type and later sessions reuse it, so the set of handled keys must
// not differ between objects of one type.
template <class Worker>
std::vector<int> KeysFor(const Worker& worker, int wanted) {
  static const std::vector<int> keys = [&worker] {
    constexpr int kKeyLimit = 100'000;
    std::vector<int> handled;
    for (int key = 0; key < kKeyLimit; ++key) {
      if (worker.Handles(key)) handled.push_back(key);
    }
    return handled;
  }();
  return worker.Handles(wanted) ? std::vector{wanted} : keys;
}

ReferenceTables StartingTables() {
  ReferenceTables tables;
  tables.AddExchange("S", {"SHFE", "F1", "sfe"});
  tables.AddExchange("Z", {"CZCE", "F2", "czce"});
  InstrumentRecord instrument{};
  SafeStrCopy(instrument.instrument, "cu1");
  SafeStrCopy(instrument.exchange, "S");
  tables.AddInstrument(instrument);
  return tables;
}

CLoginInfo Identity() {
  CLoginInfo login{};
  SafeStrCopy(login.user, OfflineSession::kUser);
  SafeStrCopy(login.station, kStationHead);
  return login;
}

}  // namespace

OfflineSession::OfflineSession(std::string_view settings) : m_tables(StartingTables()) {
  const CSList numbers(settings, ' ');
  // "8 1 3" sets pa5457, because number 0 is 8, and sysMode, because number 2 is 3. Number 1 goes
  // to SubscribePrivateTopic below.
  m_params = {.sysMode = numbers.Int(2) == 3, .pa5457 = numbers.Int(0) == 8, .frontId = 1};
  std::filesystem::create_directory(StreamDirectory());

  auto api = std::make_unique<CThostFtdcTraderApi_impl>(ApiInstance{kInstanceId, 0, ScratchDirectory(), m_queues, {}});
  api->RegisterSpi(&m_spi);
  // Each cast picks the base that belongs to the name. The bases of m_spi can lie at different
  // addresses.
  api->LoadExtApi(static_cast<CQXCosSpi*>(&m_spi), "QXCosApi");
  api->LoadExtApi(static_cast<CQXOptionSpi*>(&m_spi), "QXOptionApi");
  api->LoadExtApi(static_cast<CQXVocSpi*>(&m_spi), "QXVocApi");
  api->SubscribePrivateTopic(numbers.Int(1));
  // Taken before the move on the next line, which leaves api empty.
  m_context = &api->GetContext();
  m_instances.Add(kInstanceId, 0, std::move(api));
}

OfflineSession::~OfflineSession() {
  // The trader is taken out before the recorded callbacks are walked and its stream files deleted.
  // The directory itself stays, and the next constructor accepts it as it is.
  m_instances.Remove(kInstanceId, [](CThostFtdcTraderApi_impl& api) { api.Interrupt(); });
  for (const Callback& callback : m_spi.All()) CheckCallback(callback);
  for (const auto& file : std::filesystem::directory_iterator(StreamDirectory())) std::filesystem::remove(file);
}

std::string OfflineSession::StreamDirectory() { return ScratchDirectory() + kUser + '/'; }

void OfflineSession::LogIn() {
  CServerClock clock{};
  SafeStrCopy(clock.tradingDay, kTradingDay);
  m_context->SetConnected();
  m_context->SetLoginInfo(Identity());
  m_context->SetLoginTradingDay(kTradingDay);
  m_context->SetServerClock(clock);
  // The identity, trading day and clock are set before the session begins, and the stream opens
  // only after that.
  Require(m_context->BeginSession(m_params, m_tables), "whatever the stream files hold, the session begins");
  m_context->Stream().Open();
  Drain();
}

void OfflineSession::TradeAnswer(int key, std::string_view text, bool isLast) {
  for (const int each : KeysFor(m_tradeAnswers, key)) Post(m_queues.tradeAnswers, each, text, isLast);
}

void OfflineSession::QueryAnswer(int key, std::string_view text, bool isLast) {
  for (const int each : KeysFor(m_queryAnswers, key)) Post(m_queues.queryAnswers, each, text, isLast);
}

void OfflineSession::PushFromServer(std::string_view record) {
  m_context->Stream().Receive(record);
  m_context->Stream().FlushPushCache();
  Drain();
}

void OfflineSession::PushFromLibrary(std::string_view record) {
  m_context->GetPushEngine().OnPush(record);
  Drain();
}

// Draining after each message means that one handler's callbacks are over before the next key gets
// the same text.
void OfflineSession::Post(MessageQueue& queue, int key, std::string_view text, bool isLast) {
  CApiMessage message{.instanceId = kInstanceId, .key = key, .isLast = isLast};
  message.SetText(text);
  queue.Push(std::move(message));
  Drain();
}

// The loop ends only when all three workers find nothing in the same pass, so work that one
// handler queues for another is done too.
void OfflineSession::Drain() {
  while (m_tradeAnswers.HandleNext() || m_queryAnswers.HandleNext() || m_pushes.HandleNext()) continue;
  Require(!m_context->Stream().HasUndelivered(), "every queued push counts as delivered, or the next login would wait");
}

}  // namespace QuendrixAPI::test
