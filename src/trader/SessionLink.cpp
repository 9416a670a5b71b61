#include "trader/SessionLink.h"

#include <algorithm>
#include <utility>

#include "common/Timing.h"
#include "log/Log.h"
#include "trader/RequestText.h"

namespace QuendrixAPI {
namespace {

// The last digit asks for a connect that is bounded by the time-out.
int ProbeTimeoutMs() { return static_cast<int>(g_timing.probeTest.count()) / 10 * 10 + 1; }

// The connect is bounded by the time-out of every other wait of a login, not left to the system's retries.
constexpr int kLoginFlags = kFlagNoDelay | kFlagNonBlockingConnect;

Reply Open(int connection, const CFrontAddress& front, std::string_view loginRequest, Turn turn) {
  Reply reply;
  reply.result = QXI_Open_B2C(connection, front, kLoginFlags, loginRequest, reply.text, turn);
  if (!reply.Failed()) reply.fields.Split(reply.text);
  return reply;
}

void CloseAndStop(int connection) {
  if (QXI_GetStatus_B2C(connection) <= kStopped) return;
  QXI_Close_B2C(connection);
  QXI_StopConnect_B2C(connection);
}

}  // namespace

SessionLink::SessionLink(const ApiInstance& instance)
    : m_instanceId(instance.id), m_slot(instance.slot), m_queues(instance.queues) {}

void SessionLink::AddFrontAddress(const CFrontAddress& front) {
  const MutexLock lock(m_mutex);
  if (std::find(m_fronts.begin(), m_fronts.end(), front) == m_fronts.end()) m_fronts.push_back(front);
  RaiseToFrontRegistered();
}

void SessionLink::SetGateway(const CFrontAddress& gateway) {
  const MutexLock lock(m_mutex);
  m_currentFront = gateway;
  m_usesNameServer = true;
  RaiseToFrontRegistered();
}

void SessionLink::RaiseToFrontRegistered() {
  if (m_state == SessionState::kNew) m_state = SessionState::kFrontRegistered;
}

bool SessionLink::UsesNameServer() const {
  const MutexLock lock(m_mutex);
  return m_usesNameServer;
}

std::vector<CFrontAddress> SessionLink::GetFrontsToSearch() const {
  const MutexLock lock(m_mutex);
  if (m_usesNameServer) return {m_currentFront};
  std::vector<CFrontAddress> fronts = m_fronts;
  const auto current = std::find(fronts.begin(), fronts.end(), m_currentFront);
  if (current != fronts.end()) std::rotate(fronts.begin(), std::next(current), fronts.end());
  return fronts;
}

CFrontAddress SessionLink::GetFrontAddress() const {
  const MutexLock lock(m_mutex);
  return m_currentFront;
}

bool SessionLink::ProbeFront(const CFrontAddress& front) {
  // Before the object's first login there are no credentials to shake hands with, and the test only connects.
  SecretText testLogin;
  bool hasFailed = false;
  bool mustAnswerLogin = false;
  {
    const MutexLock lock(m_mutex);
    if (m_backOff.IsHeldBack(front, FrontBackOff::Clock::now())) return !m_searching;
    testLogin = m_loginRequest;
    hasFailed = m_backOff.HasFailed(front);
    mustAnswerLogin = m_backOff.TestOf(front) == FrontTest::kLogin;
  }
  const MutexLock channelLock(m_queryChannelMutex);
  // A client that logged in again without waiting for us has found a front, and needs the connection for queries.
  if (!StartQueryChannel(SessionState::kConnected)) return !IsSearching();
  {
    // Beside a login of the object's own, the test's login could make a front that keeps one session for each user end
    // the new session: the front is tested at a later pass. A login that begins during the test ends it.
    const MutexLock lock(m_mutex);
    if (mustAnswerLogin && m_loginInFlight) {
      CloseAndStop(QueryConnection());
      return !m_searching;
    }
    m_loginTestUnderWay = mustAnswerLogin;
  }
  const bool answers =
      QXI_TestServer_B2C(QueryConnection(), front, ProbeTimeoutMs(), testLogin, mustAnswerLogin) == kSuccess;

  const MutexLock lock(m_mutex);
  CloseAndStop(QueryConnection());
  m_loginTestUnderWay = false;
  // A test that a login cut short tells nothing of the front: it is neither announced nor held back for it.
  if (std::exchange(m_loginTestCut, false)) return !m_searching;
  // Such a front is tested no more often than it would be logged into, lest the tests look like an attack too.
  if (!answers && hasFailed && m_searching && !IsShutDown())
    HoldBack(front, mustAnswerLogin ? "it did not answer a login in a test" : "it did not shake hands in a test");
  if (answers && m_state == SessionState::kConnected && m_searching) {
    m_currentFront = front;
    m_frontConnected = true;
    m_searching = false;
    m_untold.push_back(FrontNews::kConnected);
  }
  return !m_searching;
}

bool SessionLink::IsSearching() const {
  const MutexLock lock(m_mutex);
  return m_searching;
}

bool SessionLink::SetConnected() {
  const MutexLock lock(m_mutex);
  if (std::exchange(m_frontConnected, true)) return false;
  m_untold.push_back(FrontNews::kConnected);
  return true;
}

bool SessionLink::Start() {
  const MutexLock lock(m_mutex);
  if (m_state != SessionState::kFrontRegistered || QXI_StartConnect_B2C(m_slot) != 0) return false;
  m_state = SessionState::kConnected;
  if (m_usesNameServer) {
    m_frontConnected = true;
    m_untold.push_back(FrontNews::kConnected);
  } else {
    m_searching = true;
  }
  return true;
}

std::optional<FrontNews> SessionLink::NextFrontNews(bool holdsTurn) {
  const MutexLock lock(m_mutex);
  if (!holdsTurn && m_telling) return std::nullopt;
  m_telling = !m_untold.empty() && !IsShutDown();
  if (!m_telling) return std::nullopt;
  const FrontNews news = m_untold.front();
  m_untold.pop_front();
  return news;
}

void SessionLink::GiveBackTurn() {
  const MutexLock lock(m_mutex);
  m_telling = false;
}

SessionLink::LoginBar SessionLink::BeginLogin() {
  const MutexLock lock(m_mutex);
  if (m_state == SessionState::kLoggedIn) return LoginBar::kLoggedIn;
  if (m_state != SessionState::kConnected) return LoginBar::kNotConnected;
  if (std::exchange(m_loginInFlight, true)) return LoginBar::kInFlight;
  // The query connection is the search's, and a test's login under way there is ended before this login goes out.
  if (m_loginTestUnderWay) {
    m_loginTestCut = true;
    CloseAndStop(QueryConnection());
  }
  return LoginBar::kNone;
}

void SessionLink::EndLogin() {
  const MutexLock lock(m_mutex);
  m_loginInFlight = false;
}

Reply SessionLink::OpenTradeChannel(std::string_view loginRequest) {
  CFrontAddress front;
  {
    const MutexLock lock(m_mutex);
    // The loss that failed the last login may still be on its way to the client; it must not end this one.
    m_watch = kNotWatching;
    m_linkWasLost = false;
    front = m_loginFront = m_currentFront;
    m_loginRequest = loginRequest;
  }
  // A client's login must not fail for the rate limits, so it waits for its place.
  return Open(m_slot, front, loginRequest, Turn::kLibrary);
}

bool SessionLink::LoginLostItsLink() const { return m_linkWasLost || QXI_GetStatus_B2C(m_slot) != kReady; }

void SessionLink::WatchLink() {
  const MutexLock lock(m_mutex);
  m_watch = ++m_watchCounter;
  if (m_linkWasLost) PostLinkEvent(kLinkLost);
}

void SessionLink::StopWatchingLink() {
  const MutexLock lock(m_mutex);
  m_watch = kNotWatching;
}

bool SessionLink::OpenSession() {
  const MutexLock lock(m_mutex);
  // Watching first: a loss after the check below finds the watch set, and one before it fails the login.
  m_watch = ++m_watchCounter;
  if (LoginLostItsLink()) {
    m_watch = kNotWatching;
    return false;
  }
  m_state = SessionState::kLoggedIn;
  m_loginInFlight = false;
  m_sessionOpenedAt = FrontBackOff::Clock::now();
  // Without a session the query connection is the search's, and a test of a front may run on it, with the query
  // channel lock held. The query thread that every object shares needs both now: the test is ended, and one that has
  // not begun finds the connection stopped.
  CloseAndStop(QueryConnection());
  // A login that the client sent during a search has found a front. After a session that the server ended the client
  // logs in again without waiting for one, and hears of no front.
  if (!std::exchange(m_frontConnected, true) && std::exchange(m_searching, false)) {
    m_untold.push_back(FrontNews::kConnected);
  }
  return true;
}

void SessionLink::CloseSession() {
  const MutexLock lock(m_mutex);
  m_loginInFlight = false;
  CloseConnections();
}

bool SessionLink::CloseLostSession(const CApiMessage& linkEvent) {
  const MutexLock lock(m_mutex);
  if (!IsCurrent(linkEvent)) return false;
  m_watch = kNotWatching;
  CloseConnections(/*lost=*/true);
  if (!m_frontConnected) return false;
  LoseFront();
  return true;
}

bool SessionLink::CloseSessionForServer(bool forced) {
  const MutexLock lock(m_mutex);
  if (!std::exchange(m_frontConnected, false)) return false;
  m_watch = kNotWatching;
  CloseConnections();
  m_untold.push_back(forced ? FrontNews::kForcedOff : FrontNews::kClosedByServer);
  return true;
}

void SessionLink::CloseFailedLogin() {
  const MutexLock lock(m_mutex);
  m_loginInFlight = false;
  m_watch = kNotWatching;
  CloseConnections();
}

void SessionLink::LoseLoginFront(FrontTest test) {
  const MutexLock lock(m_mutex);
  if (IsShutDown()) return;
  HoldBack(m_loginFront, test == FrontTest::kLogin ? "a login went unanswered there" : "a login could not reach it",
           test);
  if (m_frontConnected && m_loginFront == m_currentFront) LoseFront();
}

void SessionLink::HoldBack(const CFrontAddress& front, const char* reason, FrontTest test) {
  const FrontBackOff::Duration backOff = m_backOff.Fail(front, FrontBackOff::Clock::now(), test);
  WriteLog("the front %s:%d is held back for %lld ms, as %s", front.host.c_str(), front.port,
           static_cast<long long>(backOff.count()), reason);
}

void SessionLink::LoseFront() {
  m_frontConnected = false;
  m_searching = true;
  m_untold.push_back(FrontNews::kLinkLost);
}

void SessionLink::CloseConnections(bool lost) {
  if (m_state < SessionState::kConnected) return;
  QXI_Close_B2C(m_slot);
  // Without a session the prober may have it, and a client that keeps failing to log in must not keep ending its test.
  if (IsSessionOpen()) CloseAndStop(QueryConnection());
  m_state = SessionState::kConnected;
  EndSessionAtFront(lost);
}

// A front that cuts each session soon after its login would otherwise be logged into again at once, each time, as
// often as one that fails every login would be without a back-off.
void SessionLink::EndSessionAtFront(bool lost) {
  if (!m_sessionOpenedAt) return;
  const auto lasted = FrontBackOff::Clock::now() - *std::exchange(m_sessionOpenedAt, std::nullopt);
  if (lasted > g_timing.loginBackOffMost) return m_backOff.Clear(m_loginFront);
  if (lost) HoldBack(m_loginFront, "its session was lost soon after the login");
}

void SessionLink::OnLinkLost(int connection) {
  if (connection != m_slot && !m_queryLoginAccepted) return;
  m_linkWasLost = true;
  PostLinkEvent(kLinkLost);
}

void SessionLink::PostLinkEvent(AnswerKey key) const {
  const int watch = m_watch;
  if (watch != kNotWatching) m_queues.tradeAnswers.Push({.instanceId = m_instanceId, .key = key, .requestId = watch});
}

SessionLink::QueryChannelOpening SessionLink::OpenQueryChannel(const CLoginInfo& login, Turn turn) {
  const Reply notConnected{.result = kErrNotConnected};
  if (!IsSessionOpen()) return {.obstacle = notConnected};

  const MutexLock channelLock(m_queryChannelMutex);
  if (QXI_GetStatus_B2C(QueryConnection()) == kReady) return {};
  if (!StartQueryChannel(SessionState::kLoggedIn)) return {.obstacle = notConnected};
  m_queryLoginAccepted = false;

  // The "3" in field 26 tells the server that this connection is for queries.
  Reply reply = Open(QueryConnection(), GetFrontAddress(),
                     RequestText::Internal(login, kUserLogin).Empty(18).Add("3").Text(), turn);
  m_queryLoginAccepted = reply.Accepted();
  if (reply.Accepted()) return {.obstacle = std::nullopt, .loggedIn = true};
  CloseQueryChannel();
  return {.obstacle = reply.Refused() || reply.result == kErrFlowControl ? reply : notConnected};
}

bool SessionLink::StartQueryChannel(SessionState needed) {
  const MutexLock lock(m_mutex);
  if (m_state != needed) return false;
  return QXI_GetStatus_B2C(QueryConnection()) != kStopped || QXI_StartConnect_B2C(QueryConnection()) == 0;
}

void SessionLink::CloseQueryChannel() {
  const MutexLock lock(m_mutex);
  // Without a session it is closed already, or the prober has it.
  if (IsSessionOpen()) CloseAndStop(QueryConnection());
}

void SessionLink::CloseIdleQueryChannel() {
  if (!m_lastQuery || std::chrono::steady_clock::now() - *m_lastQuery <= g_timing.queryIdle) return;
  m_lastQuery.reset();
  CloseQueryChannel();
}

void SessionLink::Shutdown() {
  const MutexLock lock(m_mutex);
  m_shutDown.Set();
  m_state = SessionState::kNew;
  m_watch = kNotWatching;
  m_frontConnected = false;
  m_searching = false;
  m_untold.clear();
  CloseAndStop(m_slot);
  CloseAndStop(QueryConnection());
}

}  // namespace QuendrixAPI
