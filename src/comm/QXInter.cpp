/*
 * Keeps one library object behind a plain pointer and passes calls on to the socket that a
 * connection number names. QXI_InitSystem builds the environment, the sockets and the extensions;
 * QXI_CleanUp unloads the extensions, stops the sockets and then deletes the whole. Calls on a
 * socket go through With, which checks the number before the pointer. Pushed records bypass the
 * sockets here and go straight to and from the queue in the environment.
 */
#include "comm/QXInter.h"

#include <algorithm>
#include <deque>
#include <new>
#include <thread>
#include <utility>

#include "comm/CSpxSocket.h"
#include "comm/ExtDllManager.h"
#include "comm/RecordFields.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr int kMinRecordSize = 100;
constexpr int kMaxRecordSize = 724;
// Keeps a caller that polls in vain from spinning.
constexpr std::chrono::milliseconds kRefusalPause{10};

// The order of the members matters: the sockets and the extensions are built from the environment,
// so it comes first and is destroyed last. A deque builds each socket in place and never moves it
// when another is added.
struct Library {
  explicit Library(const CCommInitRecord& config) : environment{config, FindLocalIdentity(), {}} {
    for (int number = 0; number < config.connectionCount; ++number) connections.emplace_back(number, environment);
  }

  CommEnvironment environment;
  std::deque<CSpxSocket> connections;
  ExtDllManager extensions{environment.pushQueue};
};

// A plain pointer, because a host may exit while receive threads run.
Library* g_library = nullptr;

// The heartbeat rules hold together or not at all: with 30, 10 and 0 the smallest is below 1, so
// all three become 0.
CCommInitRecord Corrected(CCommInitRecord record) {
  record.logLevel = std::max(record.logLevel, 0);
  const HeartbeatRules& rules = record.heartbeat;
  if (std::min({rules.idleTime, rules.answerTime, rules.misses}) < 1) record.heartbeat = {0, 0, 0};
  return record;
}

// Before initialisation the range is the widest one, so that With can answer kErrNotInitialised
// for a plausible number. Afterwards a library of 3 connections takes 0 to 2.
bool IsConnectionNumber(int number) {
  return number >= 0 && number < (g_library ? g_library->environment.config.connectionCount : kConnectionCount);
}

// Reads g_library unchecked, so call it inside an operation of With or after a check of the
// pointer. Other values, -1 among them, pass unchanged.
int TimeoutOf(int timeoutMs) {
  return timeoutMs == kUseDefaultTimeout ? g_library->environment.config.defaultTimeoutMs : timeoutMs;
}

template <class Operation>
int With(int number, Operation operation) {
  if (!IsConnectionNumber(number)) return kErrConnectionNumber;
  if (!g_library) return kErrNotInitialised;
  return operation(g_library->connections[static_cast<std::size_t>(number)]);
}

// The setters give no result, so kSuccess says just that the number and the library were there.
template <class Setter, class Value>
int Set(int number, Setter setter, const Value& value) {
  return With(number, [&](CSpxSocket& socket) {
    (socket.*setter)(value);
    return kSuccess;
  });
}

}  // namespace

int QXI_InitSystem(const CCommInitRecord& record) {
  if (record.size < kMinRecordSize || record.size > kMaxRecordSize) return kErrBadArgument;
  if (record.connectionCount < 1 || record.connectionCount > kConnectionCount) return kErrBadArgument;
  if (g_library) return kErrAlreadyInitialised;

  const CCommInitRecord config = Corrected(record);
  // Comes before the library is built, so that the log is configured by the time the sockets and
  // extensions start.
  ConfigureCommLog(config.logLevel, config.logCallback);
  try {
    g_library = new Library(config);
  } catch (const std::bad_alloc&) {
    // The pointer is still null when the allocation fails, so this does no more than reset the
    // log.
    QXI_CleanUp();
    return kErrInitialisation;
  }
  // The pointer is set by now, so a base function called during the loading finds the library.
  g_library->extensions.LoadAll();
  return kSuccess;
}

int QXI_CleanUp() {
  if (g_library) {
    g_library->extensions.UnloadAll();
    // While the table is whole: the state callback may ask for a status.
    for (CSpxSocket& connection : g_library->connections) connection.Stop();
    // The pointer is null before the destructor runs, so a call that arrives during destruction is
    // refused rather than given a half-destroyed table.
    delete std::exchange(g_library, nullptr);
  }
  ConfigureCommLog(0, nullptr);
  return kSuccess;
}

int QXI_StartConnect(int connection) {
  // Checked here as well, because this call and QXI_StopConnect report a bad number as
  // kErrBadArgument, where With would give kErrConnectionNumber.
  if (!IsConnectionNumber(connection)) return kErrBadArgument;
  return With(connection, [](CSpxSocket& socket) { return socket.Start(); });
}

int QXI_StopConnect(int connection) {
  if (!IsConnectionNumber(connection)) return kErrBadArgument;
  return With(connection, [](CSpxSocket& socket) { return socket.Stop(); });
}

int QXI_Close(int connection) {
  return With(connection, [](CSpxSocket& socket) { return socket.Close(); });
}

int QXI_GetStatus(int connection) {
  // Error codes are negative and become 0, so a caller can't tell a bad number from a missing
  // library.
  return std::max(0, With(connection, [](const CSpxSocket& socket) { return socket.State(); }));
}

int QXI_SetStationPrefix(int connection, std::string_view prefix) {
  return Set(connection, &CSpxSocket::SetStationPrefix, prefix);
}

int QXI_SetInitialKey(int connection, const PacketKey& key) { return Set(connection, &CSpxSocket::SetInitialKey, key); }

int QXI_SetLoginToken(int connection, std::string_view token) {
  return Set(connection, &CSpxSocket::SetLoginToken, token);
}

int QXI_TestServer(int connection, const CServerRecord& servers, int timeoutMs, int protocolWord,
                   std::string_view loginCommand, bool mustAnswerLogin) {
  return With(connection, [&](CSpxSocket& socket) {
    return socket.TestServer(servers, TimeoutOf(timeoutMs), protocolWord, loginCommand, mustAnswerLogin);
  });
}

int QXI_Open(int connection, const CServerRecord& servers, int protocolWord, std::string_view loginCommand,
             std::string& answer, platform::Event* exitEvent, int timeoutMs) {
  return With(connection, [&](CSpxSocket& socket) {
    return socket.Open(servers, protocolWord, loginCommand, answer, exitEvent, TimeoutOf(timeoutMs));
  });
}

int QXI_Send(int connection, CSList& request) {
  return With(connection, [&](CSpxSocket& socket) { return socket.Send(request); });
}

int QXI_Request(int connection, int function, CSList& request, std::string& answer, platform::Event* exitEvent,
                int timeoutMs) {
  answer.clear();
  // Gives kErrFailed where With would give kErrNotInitialised. A bad number falls through to the
  // checks below.
  if (!g_library && IsConnectionNumber(connection)) return kErrFailed;
  // This function never reaches the front: the joined request goes into the push queue, and the
  // answer stays empty.
  if (function == kLocalPushFunction) return QXI_PostPushData(connection, request.Join());
  return With(connection, [&](CSpxSocket& socket) {
    return socket.Request(function, request, answer, exitEvent, TimeoutOf(timeoutMs));
  });
}

int QXI_WaitWhileReady(int connection, std::chrono::milliseconds time) {
  return With(connection, [&](CSpxSocket& socket) { return socket.StaysReadyFor(time) ? kSuccess : kErrNotConnected; });
}

int QXI_CountWaitingAnswers(int connection) {
  return With(connection, [](const CSpxSocket& socket) { return socket.CountWaitingAnswers(); });
}

std::size_t QXI_CountWaitingPushBytes(int connection) {
  // The number needs no check, as one without waiting bytes has no entry and counts 0.
  return g_library ? g_library->environment.pushQueue.CountWaitingBytes(connection) : 0;
}

int QXI_PostPushData(int connection, std::string_view records) {
  if (!IsConnectionNumber(connection)) return kErrConnectionNumber;
  if (!g_library) return kErrFailed;
  CommEnvironment& environment = g_library->environment;
  // With the push queue off, the record is not queued, and the caller still gets kSuccess.
  return environment.config.pushQueueOn ? environment.pushQueue.Push(connection, std::string(records)) : kSuccess;
}

int QXI_ReceivePushData(int& connection, std::string& records, platform::Event* exitEvent, int timeoutMs) {
  if (!g_library) return kErrFailed;
  if (g_library->environment.config.pushCallback) {
    // The refusal comes at once whatever the time-out, so the pause stands in for the wait that a
    // polling caller expects.
    std::this_thread::sleep_for(kRefusalPause);
    return kErrPushCallbackSet;
  }
  // The caller's stop event waits in the second place, and a wait that it ends is a receive that failed.
  const WaitLimits limits{nullptr, exitEvent, std::chrono::milliseconds(TimeoutOf(timeoutMs))};
  const int result = g_library->environment.pushQueue.Pop(connection, records, limits);
  return result == kErrSecondExitEvent ? kErrReceive : result;
}

std::string_view QXI_GetMacText() { return g_library ? g_library->environment.identity.macText : std::string_view(); }

int QXI_GetErrorText(int code, char* buffer, int size) {
  // Without a buffer or a positive size nothing is written, and the code is returned all the same.
  if (buffer && size > 0) SafeStrCopy(buffer, BaseErrorText(code), static_cast<std::size_t>(size));
  return code;
}

}  // namespace QuendrixAPI
