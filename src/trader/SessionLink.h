#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ApiEngineBase/ApiInstance.h"
#include "ApiEngineBase/ConnectionSlots.h"
#include "common/Locks.h"
#include "platform/Event.h"
#include "trader/Channel.h"
#include "trader/FrontBackOff.h"

namespace QuendrixAPI {

enum class SessionState : char { kNew = '0', kFrontRegistered = '1', kConnected = '2', kLoggedIn = '3' };

// A change of the front that the client is to hear of.
enum class FrontNews : char {
  kConnected,
  kLinkLost,        // and a search for a front follows
  kClosedByServer,  // the session was ended; no search follows
  kForcedOff,       // the same, on the back end's forced disconnection
};

// A trader object's fronts, its two connections and the state of the session on them. Five threads can end a session,
// so every change of state is one step under one lock, with the connections closed inside it.
class SessionLink {
 public:
  explicit SessionLink(const ApiInstance& instance);

  int GetInstanceId() const { return m_instanceId; }
  EngineQueues& Queues() const { return m_queues; }
  int TradeConnection() const { return m_slot; }
  int QueryConnection() const { return QueryConnectionOf(m_slot); }
  SessionState GetSessionState() const { return m_state; }
  bool IsSessionOpen() const { return m_state == SessionState::kLoggedIn; }

  // Fronts
  void AddFrontAddress(const CFrontAddress& front);
  // The gateway that a name server named takes the place of the registered fronts.
  void SetGateway(const CFrontAddress& gateway);
  bool UsesNameServer() const;
  // The fronts in the order that a search for one tries them: from the one after the current front, round the list.
  std::vector<CFrontAddress> GetFrontsToSearch() const;
  CFrontAddress GetFrontAddress() const;
  // One step of the search for a front: tests a front on the query connection. When it answers, it becomes the current
  // front and counts as connected. True once the search is over, whoever ended it. A front that a login could not
  // reach is passed over while it is held back. Once the object has logged in, every front must shake hands in its test
  // with the credentials of the last login, and one that left a login unanswered must answer that login there too, but
  // never while a login of the object is in flight: such a test waits for a later pass, and a login ends one under way.
  bool ProbeFront(const CFrontAddress& front);
  bool IsSearching() const;
  // Counts the current front as connected; false when it did already.
  bool SetConnected();

  // Starts the trade connection and enters kConnected. A name server's gateway counts as connected at once; registered
  // fronts are searched.
  bool Start();

  // The client hears of its front one change at a time, in the order of the changes: each change above and below that
  // the client is to hear of waits in a queue, and one thread at a time takes the turn to tell them. NextFrontNews
  // gives the next one to whoever holds the turn, or takes the turn when no thread holds it; when it gives none, the
  // caller holds no turn.
  std::optional<FrontNews> NextFrontNews(bool holdsTurn);
  // Gives the turn back before all is told; the caller then sees to it that another thread takes it.
  void GiveBackTurn();

  // Login. One login at a time: BeginLogin takes the turn, and EndLogin, OpenSession or a close gives it back.
  enum class LoginBar { kNone, kNotConnected, kLoggedIn, kInFlight };
  LoginBar BeginLogin();
  void EndLogin();
  Reply OpenTradeChannel(std::string_view loginRequest);
  // Whether the link of the login that runs was lost, or is not ready, since its channel opened.
  bool LoginLostItsLink() const;
  // From now on a lost link is reported. The server may hang up behind a refused login or a logout, and that is not.
  void WatchLink();
  void StopWatchingLink();
  // Enters kLoggedIn and watches the link; false when the link was lost while the login ran.
  bool OpenSession();

  // Each of these closes both connections and falls back to kConnected. The last two return whether the client is
  // to hear of a disconnection.
  void CloseSession();
  bool CloseLostSession(const CApiMessage& linkEvent);
  bool CloseSessionForServer(bool forced);
  // For a failed login, before the client hears of it.
  void CloseFailedLogin();
  // For a login that could not reach its front, or lost its link or an answer before the session opened, once the
  // client has heard of it: that front is held back from the search, and is lost if it is still the current one and
  // counted as connected. A front that a search found meanwhile stays. The test names what the front must do in the
  // search's test before it is announced again.
  void LoseLoginFront(FrontTest test);

  // These take none of our locks, so the communication library's threads may call them.
  void OnLinkLost(int connection);
  void OnLinkRestored() const { PostLinkEvent(kLinkRestored); }
  // False for an event of a session that is over.
  bool IsCurrent(const CApiMessage& linkEvent) const { return linkEvent.requestId == m_watch; }

  // What opening the query connection for a request came to.
  struct QueryChannelOpening {
    std::optional<Reply> obstacle;  // the reply that stands in the request's way, if any
    bool loggedIn = false;          // the login went out now, in the request's turn under the rate limits
  };
  // The query connection, for the query thread only. The front counts the login as a request: it waits for its place,
  // but for a client's request it is refused unless a place is free at once.
  QueryChannelOpening OpenQueryChannel(const CLoginInfo& login, Turn turn);
  // The query thread is done with the connection for now: its idle time counts from the end of the last answer.
  void EndQuery(std::chrono::steady_clock::time_point lastAnswer) { m_lastQuery = lastAnswer; }
  void CloseIdleQueryChannel();

  // Stops both connections for good, which ends every wait on them.
  void Shutdown();
  bool IsShutDown() const { return m_shutDown.IsSet(); }
  // Sleeps; false when Shutdown cut it short.
  bool Pause(std::chrono::milliseconds duration) { return !m_shutDown.Wait(duration); }

 private:
  static constexpr int kNotWatching = 0;

  void RaiseToFrontRegistered();
  // Under m_mutex: one more failure in a row at the front, with a line in the log.
  void HoldBack(const CFrontAddress& front, const char* reason, FrontTest test = FrontTest::kHandshake);
  void LoseFront();
  void PostLinkEvent(AnswerKey key) const;
  bool StartQueryChannel(SessionState needed);
  void CloseQueryChannel();
  void CloseConnections(bool lost = false);
  // Under m_mutex, as a session ends: one that lasted longer than the longest back-off clears its front's back-off, and
  // one that was lost sooner holds the front back as a failed login does.
  void EndSessionAtFront(bool lost);

  const int m_instanceId;
  const int m_slot;
  EngineQueues& m_queues;

  // Held while the prober tests on the query connection or the query thread logs it in. Taken before m_mutex. A session
  // that opens ends the prober's test, so that the query thread does not wait for it.
  Mutex m_queryChannelMutex;
  std::optional<std::chrono::steady_clock::time_point> m_lastQuery;  // of the query thread alone

  // The connection's state cannot tell: the communication library reconnects by itself, without what was pushed
  // meanwhile.
  std::atomic<bool> m_linkWasLost = false;
  // A server that hangs up on a refused query login has not ended the session.
  std::atomic<bool> m_queryLoginAccepted = false;

  mutable Mutex m_mutex;
  std::vector<CFrontAddress> m_fronts;  // guarded by m_mutex
  CFrontAddress m_currentFront;         // guarded by m_mutex
  bool m_usesNameServer = false;        // guarded by m_mutex
  bool m_frontConnected = false;        // guarded by m_mutex
  bool m_searching = false;             // guarded by m_mutex
  std::deque<FrontNews> m_untold;       // guarded by m_mutex
  bool m_telling = false;               // guarded by m_mutex
  bool m_loginInFlight = false;         // guarded by m_mutex
  bool m_loginTestUnderWay = false;     // guarded by m_mutex; a search's test that sends the login
  bool m_loginTestCut = false;          // guarded by m_mutex; that test was ended by a login of the object's own
  CFrontAddress m_loginFront;           // guarded by m_mutex; where the last login went
  SecretText m_loginRequest;            // guarded by m_mutex; its text, for the search's tests
  FrontBackOff m_backOff;               // guarded by m_mutex
  std::optional<FrontBackOff::Clock::time_point> m_sessionOpenedAt;  // guarded by m_mutex
  int m_watchCounter = 0;                                            // guarded by m_mutex
  std::atomic<int> m_watch = kNotWatching;                           // written under m_mutex; link events carry it
  std::atomic<SessionState> m_state = SessionState::kNew;            // written under m_mutex
  platform::Event m_shutDown;                                        // set under m_mutex
};

}  // namespace QuendrixAPI
