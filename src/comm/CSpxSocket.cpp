#include "comm/CSpxSocket.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "comm/CReceiveThread.h"
#include "comm/CommLog.h"
#include "comm/ErrorCodes.h"
#include "comm/Ping.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr std::chrono::milliseconds kUsualStopTime{1000};
constexpr int kNoTimeLimit = -1;

int WrapSlot(int slot) { return (slot % kServerSlotCount + kServerSlotCount) % kServerSlotCount; }

// A time-out of zero or less sets no limit.
std::chrono::milliseconds LimitOf(int timeoutMs) {
  return timeoutMs > 0 ? std::chrono::milliseconds(timeoutMs) : platform::kForever;
}

// At least a millisecond, as zero would mean no limit.
int MillisecondsLeft(const platform::Deadline& deadline) {
  return static_cast<int>(std::max<std::int64_t>(1, deadline.RemainingWithin(std::chrono::hours(1)).count()));
}

// What is left of a time-out, with the last digit that asks for a bounded connect kept.
int SameKindOfTimeout(int timeoutMs, int leftMs) {
  constexpr int kBoundedDigit = 1;
  if (timeoutMs % 10 != kBoundedDigit) return leftMs;
  return leftMs / 10 * 10 + kBoundedDigit;
}

}  // namespace

CSpxSocket::CSpxSocket(int number, CommEnvironment& environment)
    : m_number(number), m_environment(environment), m_answers("数据队列" + std::to_string(number)) {
  m_notReady.Set();
}

CSpxSocket::~CSpxSocket() { Stop(); }

int CSpxSocket::Start() {
  // Asked before the lock as well, which an Open may hold for long.
  if (m_state != kStopped) return kErrAlreadyStarted;
  const MutexLock control(m_controlLock);
  if (m_receiveThread) return kErrAlreadyStarted;
  auto thread = std::make_unique<CReceiveThread>(*this);
  if (!thread->Start()) return kErrStart;
  m_receiveThread = std::move(thread);
  SetState(kStarted);
  return kSuccess;
}

int CSpxSocket::Stop() {
  BeginAbort();
  const MutexLock control(m_controlLock);
  if (m_receiveThread) EndSession(Report::kIfChanged);
  EndAbort();
  if (!m_receiveThread) return kErrStop;

  m_receiveThread->Notify(CReceiveThread::kEnd);
  if (!m_receiveThread->Wait(kUsualStopTime)) QXI_WriteLog(0, "stop %s timeout", m_receiveThread->GetName());
  m_receiveThread->Join();
  m_receiveThread.reset();
  SetState(kStopped);
  return kSuccess;
}

int CSpxSocket::Close() {
  BeginAbort();
  const MutexLock control(m_controlLock);
  if (m_receiveThread) EndSession(Report::kIfChanged);
  EndAbort();
  return m_receiveThread ? kSuccess : kErrFailed;
}

int CSpxSocket::TestServer(const CServerRecord& servers, int timeoutMs, int protocolWord, std::string_view loginCommand,
                           bool mustAnswerLogin) {
  const MutexLock control(m_controlLock);
  if (!m_receiveThread) return kErrStart;
  EndSession(Report::kIfChanged);
  const bool set = loginCommand.empty() ? SetServers(servers) : SetLoginParams(servers, protocolWord, loginCommand);
  if (!set) return kErrBadArgument;
  m_login.testsLogin = mustAnswerLogin && !loginCommand.empty();
  SlotFlags untried{true, true, true};
  const int result = ConnectAny(&CSpxSocket::TestSlot, untried, nullptr, timeoutMs);
  CSSocket::Close();
  // The credentials of the handshake are not kept beyond it.
  m_login = {};
  return result;
}

int CSpxSocket::Open(const CServerRecord& servers, int protocolWord, std::string_view loginCommand, std::string& answer,
                     platform::Event* exitEvent, int timeoutMs) {
  const MutexLock control(m_controlLock);
  if (!m_receiveThread) {
    SetState(kStopped, Report::kAlways);
    return kErrStart;
  }
  EndSession(Report::kNever);
  const int result =
      SetLoginParams(servers, protocolWord, loginCommand) ? Establish(answer, exitEvent, timeoutMs) : kErrBadArgument;
  if (result != kSuccess) {
    DropLink(kStarted, Report::kAlways);
    return result;
  }
  // Reported before the receive thread begins, which may have a loss to report at once.
  SetState(kReady, Report::kAlways);
  m_receiveThread->Notify(CReceiveThread::kConnected);
  return kSuccess;
}

void CSpxSocket::SetState(ConnectionState state, Report report) {
  const MutexLock lock(m_stateLock);
  // A sender that sees kReady must not find the event still set.
  if (state == kReady) m_notReady.Reset();
  m_state = state;
  if (report == Report::kAlways || (report == Report::kIfChanged && state != m_reportedState)) {
    const ConnectionState oldState = std::exchange(m_reportedState, state);
    if (Config().stateCallback) Config().stateCallback(m_number, oldState, state);
  }
  if (state != kReady) m_notReady.Set();
}

void CSpxSocket::DropLink(ConnectionState state, Report report) {
  CSSocket::Close();
  SetState(state, report);
}

// On return the receive thread is idle, no request is under way, and nothing is left of the session.
void CSpxSocket::EndSession(Report report) {
  BeginAbort();
  m_receiveThread->Notify(CReceiveThread::kIdle);
  DropLink(kStarted, report);
  ForgetAnswers();
  m_login = {};
  EndAbort();
}

void CSpxSocket::BeginAbort() {
  const MutexLock lock(m_abortLock);
  if (++m_abortCount == 1) AbortEvent().Set();
}

// Called under the control lock, so that the lock's next holder is not aborted by a Close that is over.
void CSpxSocket::EndAbort() {
  const MutexLock lock(m_abortLock);
  if (--m_abortCount == 0) AbortEvent().Reset();
}

int CSpxSocket::CheckExit(platform::Event* exitEvent) {
  return AbortEvent().IsSet() || (exitEvent && exitEvent->IsSet()) ? kErrFirstExitEvent : kSuccess;
}

bool CSpxSocket::SetServers(CServerRecord servers) {
  ProxySettings& proxy = servers.proxy;
  if (proxy.host.empty()) proxy.type = kProxyNone;
  proxy.user = std::string(Trimmed(proxy.user));
  proxy.password = Trimmed(proxy.password);
  if (proxy.type == kProxySocks5 && !proxy.user.empty()) proxy.type = kProxySocks5WithUser;
  if (proxy.type != kProxyNone && !IsAcceptableHost(proxy.host)) return false;

  bool anyHost = false;
  for (const CServerSlot& slot : servers.slots) {
    if (!IsAcceptableHost(slot.host)) return false;
    anyHost = anyHost || !slot.host.empty();
  }
  if (!anyHost) {
    QXI_WriteLog(0, "[%d]没有一个可以使用的服务器的ip地址.", m_number);
    return false;
  }
  servers.currentSlot = WrapSlot(servers.currentSlot);
  m_servers = std::move(servers);
  return true;
}

int CSpxSocket::ConnectSlot(int slot, int timeoutMs) {
  // A last digit of 1 is what asks for a connect that the time-out bounds.
  if (HasFlag(kFlagNonBlockingConnect) && timeoutMs != kNoTimeLimit) timeoutMs = timeoutMs / 10 * 10 + 1;
  const CServerSlot& server = m_servers.slots[slot];
  if (server.host.empty()) return kErrConnect;
  const int result = ConnectProxy(server.host, server.port, m_servers.proxy, timeoutMs);
  if (result == kSuccess && HasFlag(kFlagNoDelay)) SetNoDelay();
  return result;
}

// The connect comes first, so that a front behind a firewall that drops echoes passes, and the time-out bounds the
// whole test. The ping only tells a host that is up but did not take the connection from one that is down, so it is
// left out where the code is settled already, and gets what the connect left of the time-out. A test with a login's
// credentials shakes hands in what is left, as a front that takes connections but never shakes hands fails every
// login. One that must answer the login as well has the login's own time-out for its answer, after the login's place
// under the rate limits, which the front counts it against: a front that answers logins more slowly than a test lasts,
// but in time for a login, must not be held back for good. A close ends the wait.
int CSpxSocket::TestSlot(int slot, int timeoutMs) {
  const platform::Deadline limit(LimitOf(timeoutMs));
  const int result = ConnectSlot(slot, timeoutMs);
  if (result == kSuccess) {
    if (IsFramed() && !Handshake(MillisecondsLeft(limit))) return kErrHandshake;
    std::string answer;
    if (!m_login.testsLogin) return kSuccess;
    return WaitForLoginPlace(nullptr) && Login(answer, Config().defaultTimeoutMs) ? kSuccess : kErrLogin;
  }
  if (result == kErrRefused || m_servers.proxy.type != kProxyNone) return result;
  return PingHost(m_servers.slots[slot].host, &AbortEvent(), limit) == kSuccess ? kErrRefused : result;
}

// The time-out holds for all the tries together: a front's three addresses, alike as they usually are, cost no more
// than one.
int CSpxSocket::ConnectAny(int (CSpxSocket::*connect)(int, int), SlotFlags& untried, platform::Event* exitEvent,
                           int timeoutMs) {
  const platform::Deadline whole(LimitOf(timeoutMs));
  int result = kErrConnect;
  for (int step = 0; step < kServerSlotCount; ++step) {
    const int slot = WrapSlot(m_servers.currentSlot + step);
    if (!std::exchange(untried[slot], false) || m_servers.slots[slot].host.empty()) continue;
    result = (this->*connect)(slot, timeoutMs > 0 ? SameKindOfTimeout(timeoutMs, MillisecondsLeft(whole)) : timeoutMs);
    if (result == kSuccess) {
      m_servers.currentSlot = slot;
      break;
    }
    if (const int exit = CheckExit(exitEvent)) return exit;
    if (whole.Passed()) break;
  }
  return result;
}

// Tries the servers until one shakes hands, and logs in there. Each step waits at most the time-out, and the whole
// login no longer than its three handshake tries would: a proxy that answers each connection just in time must not
// stretch it by a connect for each try.
int CSpxSocket::Establish(std::string& answer, platform::Event* exitEvent, int timeoutMs) {
  const platform::Deadline whole(LimitOf(timeoutMs > 0 ? kServerSlotCount * timeoutMs : timeoutMs));
  const auto stepTimeout = [&] { return timeoutMs > 0 ? std::min(timeoutMs, MillisecondsLeft(whole)) : timeoutMs; };
  SlotFlags untried{true, true, true};
  while (true) {
    if (const int error = ConnectAny(&CSpxSocket::ConnectSlot, untried, exitEvent, stepTimeout())) return error;
    if (const int exit = CheckExit(exitEvent)) return exit;
    SetState(kHandshaking, Report::kNever);
    const bool greeted = Handshake(stepTimeout());
    if (const int exit = CheckExit(exitEvent)) return exit;
    if (greeted) break;
    if (untried == SlotFlags{} || whole.Passed()) return kErrHandshake;
    DropLink(kStarted, Report::kNever);
  }
  SetState(kLoggingIn, Report::kNever);
  // The wait for the login's place under the rate limits is the library's own, and not counted.
  const int loginTimeoutMs = stepTimeout();
  const bool answered = WaitForLoginPlace(exitEvent) && Login(answer, loginTimeoutMs);
  if (const int exit = CheckExit(exitEvent)) return exit;
  return answered ? kSuccess : kErrLogin;
}

bool CSpxSocket::Reconnect() {
  SetState(kReconnecting, Report::kAlways);
  ForgetAnswers();
  m_servers.currentSlot = WrapSlot(m_servers.currentSlot + 1);
  // Zero leaves the limit to the system, but would become one millisecond for a bounded connect.
  const int connectTimeoutMs = HasFlag(kFlagNonBlockingConnect) ? Config().defaultTimeoutMs : 0;
  if (ConnectSlot(m_servers.currentSlot, connectTimeoutMs) != kSuccess) return false;
  if (!Handshake(Config().defaultTimeoutMs) || !WaitForLoginPlace(nullptr) || !Relogin()) {
    CSSocket::Close();
    return false;
  }
  SetState(kReady);
  return true;
}

}  // namespace QuendrixAPI
