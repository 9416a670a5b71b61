// How the trade thread begins and ends a session.
#include "log/InterfaceLog.h"
#include "trader/StartupLoader.h"
#include "trader/TradeThread.h"

namespace QuendrixAPI {
namespace {

namespace login_field {
constexpr int kSettlementConfirmed = 14;
constexpr int kOptions = 16;
constexpr int kPermissions = 17;
constexpr int kSessionNo = 41;
constexpr int kTradingDay = 43;
}  // namespace login_field

constexpr int kLoggingOption = 3;
constexpr std::size_t kOrderPermission = 4;

void StoreSessionNumbers(CContext& context, const CSList& answer) {
  context.SetSettlementConfirmed(answer.Int(login_field::kSettlementConfirmed) != 0);
  context.SetSessionID(answer.Int(login_field::kSessionNo));
  context.SetLoginTradingDay(answer.Text(login_field::kTradingDay));
}

void StorePermissions(CContext& context, const CSList& answer) {
  if (!CSList(answer.Text(login_field::kOptions), ',').IsBlank(kLoggingOption)) SetLogLevel(kApiLogLevel);
  const std::string_view permissions = answer.Text(login_field::kPermissions);
  context.SetOrderPermission(permissions.size() > kOrderPermission ? permissions[kOrderPermission] : '0');
}

bool LoadClock(CContext& context, const StartupLoader& loader, const ReferenceTables& tables) {
  CServerClock clock{};
  if (!loader.LoadExchangeClocks(tables, clock)) return false;
  context.SetServerClock(clock);
  return true;
}

// What the loads that follow the login's answer came to.
enum class SessionStart { kStarted, kFailed, kFrontLost, kStreamUnkept };

// A load that gets no answer has lost its front as surely as a link that breaks: the front is searched for again.
SessionStart FailedStart(const CContext& context, const StartupLoader& loader) {
  return context.LoginLostItsLink() || loader.Link().MissedAnAnswer() ? SessionStart::kFrontLost
                                                                      : SessionStart::kFailed;
}

SessionStart StartSession(CContext& context, const CSList& answer) {
  StorePermissions(context, answer);

  StartupLoader loader(context.TradeConnection(), context.GetLoginInfo());
  if (!loader.LoadReferenceData() || !LoadClock(context, loader, loader.Tables())) return FailedStart(context, loader);
  if (!context.BeginSession(loader.Params(), std::move(loader.Tables()))) return SessionStart::kStreamUnkept;
  if (!context.PostLoginQueries(loader.Link()) || !context.OpenSession()) return FailedStart(context, loader);
  context.Stream().Open();
  return SessionStart::kStarted;
}

SessionStart RefreshSession(CContext& context) {
  const StartupLoader loader(context.TradeConnection(), context.GetLoginInfo());
  if (LoadClock(context, loader, *context.GetReferenceTables()) && context.IsSessionOpen()) {
    return SessionStart::kStarted;
  }
  return FailedStart(context, loader);
}

// A login that cannot reach its front has lost that front, as a session does that loses its link: the client hears of
// the failed login, then of the loss, and the search for a front begins again, in this order whatever the step.
void FailLogin(const TradeJob& job, const ErrorRecord& error, bool couldNotReachFront,
               FrontTest test = FrontTest::kHandshake) {
  job.context.CloseFailedLogin();
  job.Respond(&CThostFtdcTraderSpi::OnRspUserLogin, CInterfaceLog::OnRspUserLogin_log, nullptr, error);
  if (!couldNotReachFront) return;
  job.context.LoseLoginFront(test);
  job.api.TellFrontNews();
}

// Arguments that the communication library refuses say nothing of the front.
bool CannotReachFront(const Reply& reply) { return reply.result != kErrBadArgument; }

// A front that left the login unanswered held the trade thread for the login's whole time-out, so it must answer a
// login in the search's test, on this object's own thread, before it is logged into again.
FrontTest TestAfter(const Reply& reply) {
  return reply.result == kErrLogin ? FrontTest::kLogin : FrontTest::kHandshake;
}

// The last session's pushes must reach the client, and the store, before its push engine is replaced. Other objects'
// orders cannot wait for a slow callback, so the login queues up behind those pushes and the push thread sends it back.
bool QueuedBehindOldPushes(const TradeJob& job) {
  SessionStream& stream = job.context.Stream();
  stream.Finish();
  if (!stream.HasUndelivered()) return false;
  return job.context.Queues().pushes.Push(job.message);
}

}  // namespace

void CTradeThread::HandleUserLogin(const TradeJob& job) {
  CContext& context = job.context;
  const bool isFresh = !context.IsSessionOpen();
  if (isFresh && QueuedBehindOldPushes(job)) return;

  context.SetLoginInfo(job.message.RecordAs<CLoginInfo>());
  // A login is not refused for the time it queued, as an order is: it sends no price that could be stale. It waits
  // for its place under the rate limits instead, on an open session too, as it must not fail for them.
  const Reply reply = isFresh ? context.OpenTradeChannel(job.message.text) : job.Send(Turn::kLibrary);
  if (reply.Failed()) return FailLogin(job, reply.Error(), CannotReachFront(reply), TestAfter(reply));
  if (!reply.Accepted()) {
    context.CloseSession();
    return job.Forward(reply.text);
  }

  StoreSessionNumbers(context, reply.fields);
  const SessionStart start = isFresh ? StartSession(context, reply.fields) : RefreshSession(context);
  if (start == SessionStart::kStreamUnkept) return FailLogin(job, LoginFailed(*context.Stream().WhyUnkept()), false);
  if (start != SessionStart::kStarted) return FailLogin(job, LoginFailed(), start == SessionStart::kFrontLost);
  // Before the answer goes, so that a client may log in again from its callback.
  context.EndLogin();
  job.Forward(reply.text);
}

void CTradeThread::HandleUserLogout(const TradeJob& job) {
  job.context.StopWatchingLink();
  const Reply reply = job.Send();
  if (reply.Failed()) {
    if (job.context.IsSessionOpen()) job.context.WatchLink();
    return job.client.OnRspError(reply.Error(), job.message.requestId);
  }
  job.context.CloseSession();
  job.Forward(reply.text);
}

}  // namespace QuendrixAPI
