#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "comm/ConnectionState.h"
#include "comm/ErrorCodes.h"
#include "comm/FrontAddress.h"
#include "comm/Packet.h"
#include "comm/ServerRecord.h"
#include "platform/Event.h"

// The communication layer as the engine sees it. Each call returns 0 or a code of ErrorCodes.h and logs its outcome.
namespace QuendrixAPI {

// No other call may run beside these two. The flow path is not used.
int QXI_InitSystem_B2C(int logLevel, StateCallback stateCallback, const char* flowPath);
int QXI_CleanUp_B2C();

int QXI_StartConnect_B2C(int connection);

// Any thread may stop or close a connection at any time; whatever runs on it fails promptly. On return, everything
// that the connection has pushed is in the push queue.
int QXI_StopConnect_B2C(int connection);
int QXI_Close_B2C(int connection);

// A ConnectionState, or 0 for a number that names no connection.
int QXI_GetStatus_B2C(int connection);

// Whether the front accepts a connection, all within the time-out. The connection must be started, and is left closed.
// With a login command, the front must also shake hands with the credentials of that login, and, when it must answer
// the login, answer that login too, in the login's own time-out after the login's place under the rate limits.
int QXI_TestServer_B2C(int connection, const CFrontAddress& front, int timeoutMs, std::string_view loginCommand = {},
                       bool mustAnswerLogin = false);

// How a request meets the front's rate limits, which the flow-control query of the last login announced.
struct Turn {
  using Clock = std::chrono::steady_clock;

  enum Kind {
    // Refused with kErrFlowControl unless a place is free at once, and also when the thread that sends it has waited
    // for a place since the client made it, or when it is later than its time to be sent by: such a request would go
    // out late, at a price that may be stale.
    kClient,
    // Waits for its place, as long as the connection stays ready; refused with kErrFlowControl, unsent, when that
    // place comes after its deadline.
    kLibrary,
  };

  // A request of the library's own without a deadline, or a client's that is judged by the free places alone. Not
  // explicit, so that Turn::kLibrary can stand for such a turn.
  Turn(Kind turnKind = kLibrary) : kind(turnKind) {}
  static Turn Client(Clock::time_point madeAt);
  static Turn LibraryBy(Clock::time_point deadline);
  // A client's request that must go out within `patience` of when it was made.
  Turn& Within(Clock::duration patience);

  Kind kind;
  Clock::time_point madeAt = Clock::time_point::max();
  Clock::time_point sendBy = Clock::time_point::max();    // of a client's request
  Clock::time_point deadline = Clock::time_point::max();  // of one of the library's
};

// Connects and sends the login, and then the flow-control query that the login asks for. Both count under the rate
// limits and wait for their places, as the communication layer's own login after a lost link does; a close ends the
// wait. In the client's turn, for a connection that a client's request opens, the open is refused with
// kErrFlowControl as that request would be. 0 means that the front answered; whether it accepted the login is in
// the answer.
int QXI_Open_B2C(int connection, const CFrontAddress& front, int protocolFlags, std::string_view loginCommand,
                 std::string& answer, Turn turn = Turn::kLibrary);

// A request with a request id is a client's, made at `madeAt`; the library's own leave the field empty.
Turn TurnOf(std::string_view request, Turn::Clock::time_point madeAt = Turn::Clock::time_point::max());

// One request and its answer. One thread at a time may send on a connection. A next-row request takes no place.
// Without a turn, TurnOf gives it. What the library sends to complete a client's request carries that request's id,
// and is sent in the library's turn.
int QXI_SendToServer_B2C(int connection, std::string_view request, std::string& answer,
                         std::optional<Turn> turn = std::nullopt);

// The next pushed records of any connection, each ended by a NUL. kErrTimeout when nothing came, kErrReceive when the
// exit event ended the wait.
int QXI_ReceivePushData_B2C(int& connection, std::string& records, platform::Event* exitEvent, int timeoutMs);

// Queues a record behind those that the connection has pushed so far.
int QXI_PostPushData_B2C(int connection, std::string_view record);
// How many bytes of the connection's pushed records wait to be received.
std::size_t QXI_CountWaitingPushBytes_B2C(int connection);

std::string_view QXI_GetErrorText_B2C(int code);
// Writes at most size - 1 characters and a NUL, and returns the code.
int QXI_GetErrorText_B2C(int code, char* buffer, int size);

}  // namespace QuendrixAPI
