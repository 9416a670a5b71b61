/*
 * Adds to the base functions what a session with a front needs: logged outcomes, masked answers, a
 * customer check and places under the rate limits. An open sets the key and the station prefix,
 * remembers the customer and sends the stamped login. A later request takes its place from the
 * flow control, must name that same customer, gets the MAC text and then goes to QXI_Request. The
 * channels and the flow control outlast a clean-up, which therefore resets them itself.
 */
#include "comm/QXInterB2C.h"

#include <array>
#include <optional>

#include "comm/AnswerSecrets.h"
#include "comm/FlowControl.h"
#include "comm/LoginCommand.h"
#include "comm/QXInter.h"
#include "comm/RecordFields.h"
#include "common/CSList.h"
#include "common/Locks.h"
#include "common/Settings.h"
#include "common/Strings.h"
#include "common/Timing.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxCustomerLength = 29;

// What the entry layer keeps for one connection.
struct Channel {
  // Held from setting the initial key until the open that needs it is over.
  Mutex keyLock;
  // Apart from keyLock, which is held through a whole open. This one is held for a copy or a
  // comparison, so a request can check its customer without waiting for an open.
  Mutex customerLock;
  std::string customer;  // guarded by customerLock
};

struct EntryState {
  std::array<Channel, kConnectionCount> channels;
  FlowControl flowControl;
};

// Never destroyed, because a host may exit while requests run.
EntryState& State() {
  static EntryState& state = *new EntryState;
  return state;
}

// Goes by the fixed size of the table and not by the initialised library, so it also works before
// initialisation and after a clean-up.
Channel* FindChannel(int connection) {
  return connection >= 0 && connection < kConnectionCount ? &State().channels[connection] : nullptr;
}

void SetCustomer(Channel& channel, std::string_view customer) {
  const MutexLock lock(channel.customerLock);
  channel.customer = customer.substr(0, kMaxCustomerLength);
}

bool IsCustomer(Channel& channel, std::string_view customer) {
  const MutexLock lock(channel.customerLock);
  return channel.customer == customer;
}

// The text may be a request with its password, which the log masks.
void LogText(int connection, std::string_view text) {
  WriteLogText(SecretText(Concat({"[", std::to_string(connection), "]", text})));
}

void LogAnswer(int connection, int function, std::string_view answer) {
  // Without a value there is nothing to mask, and the answer is logged as it came.
  const std::optional<std::string> masked = MaskAnswer(function, answer);
  LogText(connection, masked ? *masked : answer);
}

// Hands the result back unchanged, so that a caller can log and return in one statement.
int LogFailure(int connection, const char* operation, int result) {
  if (result != kSuccess) WriteLog("[%d]%s error:%s\n", connection, operation, EntryErrorText(result));
  return result;
}

int LogOutcome(int connection, const char* operation, int result) {
  if (result == kSuccess) WriteLog("[%d]%s success\n", connection, operation);
  return LogFailure(connection, operation, result);
}

CServerRecord MakeServerRecord(const CFrontAddress& front) {
  CServerRecord servers;
  // All slots get the same address, so whichever one is tried leads to this front.
  servers.slots.fill({front.host, front.port});
  servers.proxy = {ToProxyType(front.proxyType), front.proxyHost, front.proxyPort, front.proxyUser,
                   front.proxyPassword};
  return servers;
}

// The protocol of every session: packets with a rolling key, compressed.
int ProtocolWord(int protocolFlags) { return kProtocolRollingKeyLzo | (protocolFlags & ~kProtocolMask); }

// For a handshake: held by the caller's open until it is over.
void SetInitialKey(int connection) {
  PacketKey key{};
  FoldKeyText(GetSettings().connectionKey, key);
  QXI_SetInitialKey(connection, key);
}

int OpenAndLogIn(int connection, const CFrontAddress& front, int protocolFlags, CSList& login, std::string& answer) {
  Channel* channel = FindChannel(connection);
  if (!channel) return kErrConnectionNumber;
  const MutexLock lock(channel->keyLock);
  SetInitialKey(connection);
  QXI_SetStationPrefix(connection, GetSettings().stationPrefix);
  // Set before the login goes out and kept even when the open fails. Requests are compared with it
  // from here on.
  SetCustomer(*channel, login.Text(request_field::kCustomer));

  // Must come before the join, or the command would go out without the stamp.
  StampLoginCommand(login, QXI_GetMacText());
  const SecretText command = login.Join();
  LogText(connection, command);
  return QXI_Open(connection, MakeServerRecord(front), ProtocolWord(protocolFlags), command, answer, nullptr,
                  kUseDefaultTimeout);
}

void QueryFlowLimits(int connection, std::string_view customer) {
  std::string answer;
  const std::string query = Concat({"R|||5019||other|", customer.substr(0, kMaxCustomerLength), "||FLOWCONTROL|"});
  // Unless the query succeeds and is accepted, the limits stay as they were. The caller isn't
  // told, so a failed query does not fail the open.
  if (QXI_SendToServer_B2C(connection, query, answer) == kSuccess && IsAcceptingAnswer(answer)) {
    State().flowControl.SetLimits(FieldOf(answer, answer_field::kFlowLimits));
  }
}

// The request id decides: blank means the library's own. Without a time, a client's turn keeps the
// latest possible one.
Turn TurnOf(const CSList& request, Turn::Clock::time_point madeAt = Turn::Clock::time_point::max()) {
  return request.IsBlank(request_field::kRequestId) ? Turn(Turn::kLibrary) : Turn::Client(madeAt);
}

// kErrFlowControl for a client's request that is over a limit or late, or for one of the library's that is too late.
int TakePlace(int connection, const CSList& request, const Turn& turn) {
  // A next-row request. Compared as text, so that an empty function field does not pass for 0.
  if (request.Text(request_field::kFunction) == "0") return kSuccess;
  FlowControl& flowControl = State().flowControl;
  if (turn.kind == Turn::kClient) {
    return flowControl.Admit(connection, turn.madeAt, turn.sendBy) ? kSuccess : kErrFlowControl;
  }
  // A request of the library's that is bound to fail books nothing: other connections would wait for its place.
  if (QXI_GetStatus(connection) != kReady) return kSuccess;
  // The flow control sleeps through this function, so a connection that is lost or closed ends the
  // wait early instead of holding the thread until its place comes.
  return flowControl.WaitForPlaceBy(connection, turn.deadline, [connection](std::chrono::milliseconds time) {
    return QXI_WaitWhileReady(connection, time);
  });
}

int B2C_SendToServer(int connection, CSList& request, std::string& answer) {
  Channel* channel = FindChannel(connection);
  if (!channel) return kErrConnectionNumber;
  if (!IsCustomer(*channel, request.Text(request_field::kCustomer))) return kErrCustomerCheck;
  // Overwrites whatever the caller put there, so each request carries the MAC text of this
  // library.
  request.SetAt(QXI_GetMacText(), request_field::kMac);
  return QXI_Request(connection, request.Int(request_field::kFunction), request, answer, nullptr, kUseDefaultTimeout);
}

}  // namespace

int QXI_InitSystem_B2C(int logLevel, StateCallback stateCallback, const char* /*flowPath*/) {
  CCommInitRecord record;
  record.logLevel = logLevel;
  record.defaultTimeoutMs = static_cast<int>(g_timing.defaultTimeout.count());
  record.stateCallback = stateCallback;
  record.logCallback = [](const char* text) { WriteLogText(text); };
  // Also before the first flow-control answer: the limits that it sets count the logins that went before.
  record.loginPlace = [](const LoginWait& wait) { return State().flowControl.WaitForPlace(wait); };
  // The record must be complete by now, because the library is built from a copy of it.
  const int result = QXI_InitSystem(record);
  if (result == kSuccess) {
    WriteLog("QXI_InitSystem_B2C success!\n");
  } else {
    WriteLog("QXI_InitSystem_B2C error:%s\n", EntryErrorText(result));
  }
  return result;
}

int QXI_CleanUp_B2C() {
  const int result = QXI_CleanUp();
  // After QXI_CleanUp, which stops the connections: a login among them may still be asking the
  // flow control for its place.
  State().flowControl.SwitchOff();
  // The channels live on, and a customer left in one would still pass the check of requests after
  // the next initialisation.
  for (Channel& channel : State().channels) SetCustomer(channel, "");
  WriteLog("QXI_CleanUp_B2C success!");
  return result;
}

int QXI_StartConnect_B2C(int connection) {
  return LogOutcome(connection, "QXI_StartConnect_B2C", QXI_StartConnect(connection));
}

int QXI_StopConnect_B2C(int connection) {
  return LogOutcome(connection, "QXI_StopConnect_B2C", QXI_StopConnect(connection));
}

int QXI_Close_B2C(int connection) {
  const int result = LogOutcome(connection, "QXI_Close_B2C", QXI_Close(connection));
  if (Channel* channel = FindChannel(connection)) {
    // An open that has begun meanwhile keeps its key.
    const MutexLock lock(channel->keyLock, /*block=*/false);
    // Not locked means that an open or a server test is using the key, and replacing it would
    // spoil that handshake.
    if (lock.locked()) QXI_SetInitialKey(connection, {});
  }
  return result;
}

int QXI_GetStatus_B2C(int connection) { return QXI_GetStatus(connection); }

int QXI_TestServer_B2C(int connection, const CFrontAddress& front, int timeoutMs, std::string_view loginCommand,
                       bool mustAnswerLogin) {
  // Stands when there is a login command but no channel for the number. Without a login command,
  // QXI_TestServer checks the number itself.
  int result = kErrConnectionNumber;
  if (loginCommand.empty()) {
    result = QXI_TestServer(connection, MakeServerRecord(front), timeoutMs);
  } else if (Channel* channel = FindChannel(connection)) {
    // Held over the whole test, as over an open, since both set the initial key of the same
    // socket. The customer of the channel is left alone.
    const MutexLock lock(channel->keyLock);
    SetInitialKey(connection);
    // A login that is to be answered goes out as the login itself would.
    QXI_SetStationPrefix(connection, GetSettings().stationPrefix);
    SecretList login(loginCommand);
    StampLoginCommand(login, QXI_GetMacText());
    result = QXI_TestServer(connection, MakeServerRecord(front), timeoutMs, ProtocolWord(0), SecretText(login.Join()),
                            mustAnswerLogin);
  }
  return LogFailure(connection, "QXI_TestServer_B2C", result);
}

int QXI_Open_B2C(int connection, const CFrontAddress& front, int protocolFlags, std::string_view loginCommand,
                 std::string& answer, Turn turn) {
  SecretList login(loginCommand);
  // Cleared before the first return, so a refused open leaves no old answer behind.
  answer.clear();
  // The login itself waits for its place just before it goes out, in the library's turn.
  if (turn.kind == Turn::kClient && !State().flowControl.HasPlaceFor(connection, turn.madeAt)) return kErrFlowControl;
  if (const int error = OpenAndLogIn(connection, front, protocolFlags, login, answer)) {
    WriteLog("Open error:%s\n", EntryErrorText(error));
    return LogFailure(connection, "QXI_Open_B2C", error);
  }
  LogAnswer(connection, login.Int(request_field::kFunction), answer);
  if (GetsLoginToken(login)) QXI_SetLoginToken(connection, FieldOf(answer, answer_field::kLoginToken));
  // Runs after OpenAndLogIn has released keyLock, and the open succeeds whatever comes of it.
  if (IsFlowControlled(login)) QueryFlowLimits(connection, login.Text(request_field::kCustomer));
  return kSuccess;
}

// `sendBy` keeps its latest value, so there is no time limit until Within sets one.
Turn Turn::Client(Clock::time_point madeAt) {
  Turn turn(kClient);
  turn.madeAt = madeAt;
  return turn;
}

Turn& Turn::Within(Clock::duration patience) {
  // The latest time point stands for "not known", and adding to it would overflow. A request made
  // at second 10 with a patience of 2 seconds must go out by second 12; a turn of the library's is
  // left as it is.
  if (kind == kClient && madeAt != Clock::time_point::max()) sendBy = madeAt + patience;
  return *this;
}

Turn Turn::LibraryBy(Clock::time_point deadline) {
  Turn turn(kLibrary);
  turn.deadline = deadline;
  return turn;
}

Turn TurnOf(std::string_view request, Turn::Clock::time_point madeAt) { return TurnOf(SecretList(request), madeAt); }

int QXI_SendToServer_B2C(int connection, std::string_view request, std::string& answer, std::optional<Turn> turn) {
  LogText(connection, request);
  SecretList fields(request);
  // Judged before the split can hide it by cutting a long field.
  int result =
      request.size() > kMaxPlainLength ? kErrSend : TakePlace(connection, fields, turn.value_or(TurnOf(fields)));
  answer.clear();
  if (result == kSuccess) result = B2C_SendToServer(connection, fields, answer);
  if (result == kSuccess) LogAnswer(connection, fields.Int(request_field::kFunction), answer);
  // A refusal by the flow control is returned without an error line; the request itself has been
  // logged above.
  return result == kErrFlowControl ? result : LogFailure(connection, "QXI_SendToServer_B2C", result);
}

int QXI_ReceivePushData_B2C(int& connection, std::string& records, platform::Event* exitEvent, int timeoutMs) {
  const int result = QXI_ReceivePushData(connection, records, exitEvent, timeoutMs);
  // Nothing came, which is normal for a caller that polls, so it isn't logged as a failure.
  if (result == kErrTimeout) return result;
  if (result != kSuccess) return LogFailure(connection, "QXI_ReceivePushData_B2C", result);
  // One log line for each record: "a" and "b", each ended by a NUL, give two. The loop shortens a
  // view, and the caller's records stay whole.
  for (std::string_view rest = records; !rest.empty();) LogText(connection, TakePiece(rest, '\0'));
  return kSuccess;
}

int QXI_PostPushData_B2C(int connection, std::string_view record) { return QXI_PostPushData(connection, record); }

std::size_t QXI_CountWaitingPushBytes_B2C(int connection) { return QXI_CountWaitingPushBytes(connection); }

std::string_view QXI_GetErrorText_B2C(int code) { return EntryErrorText(code); }

int QXI_GetErrorText_B2C(int code, char* buffer, int size) {
  // A text longer than the buffer is cut to fit. The code comes back even when nothing could be
  // written.
  if (buffer && size > 0) SafeStrCopy(buffer, EntryErrorText(code), static_cast<std::size_t>(size));
  return code;
}

}  // namespace QuendrixAPI
