#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "comm/CommInitRecord.h"
#include "comm/ErrorCodes.h"
#include "comm/Packet.h"
#include "comm/ServerRecord.h"
#include "common/CSList.h"
#include "platform/Event.h"

// The base functions under the entry layer. They check the connection number and hand the work to that connection.
namespace QuendrixAPI {

// As a time-out: the one of the initialisation record. -1 waits without limit.
inline constexpr int kUseDefaultTimeout = -2;

// No other call may run beside these two.
int QXI_InitSystem(const CCommInitRecord& record);
int QXI_CleanUp();

int QXI_StartConnect(int connection);
int QXI_StopConnect(int connection);
int QXI_Close(int connection);
// A ConnectionState, or 0 for a number that names no connection.
int QXI_GetStatus(int connection);

int QXI_SetStationPrefix(int connection, std::string_view prefix);
int QXI_SetInitialKey(int connection, const PacketKey& key);
int QXI_SetLoginToken(int connection, std::string_view token);

// With a login command, the server must shake hands with that login's credentials too, and, when it must answer the
// login, answer it in a time-out of its own after the login's place under the rate limits.
int QXI_TestServer(int connection, const CServerRecord& servers, int timeoutMs, int protocolWord = 0,
                   std::string_view loginCommand = {}, bool mustAnswerLogin = false);
// The exit event is looked at between the steps.
int QXI_Open(int connection, const CServerRecord& servers, int protocolWord, std::string_view loginCommand,
             std::string& answer, platform::Event* exitEvent, int timeoutMs);

// These take the request split, so that an order is split once on its way out, and stamp the station into it.
int QXI_Send(int connection, CSList& request);
int QXI_Request(int connection, int function, CSList& request, std::string& answer, platform::Event* exitEvent,
                int timeoutMs);

// Sleeps; kErrNotConnected as soon as the connection is not ready.
int QXI_WaitWhileReady(int connection, std::chrono::milliseconds time);
// How many answers wait on the connection for a request to take them.
int QXI_CountWaitingAnswers(int connection);
// How many bytes of the connection's pushed records wait in the push queue.
std::size_t QXI_CountWaitingPushBytes(int connection);

int QXI_PostPushData(int connection, std::string_view records);
int QXI_ReceivePushData(int& connection, std::string& records, platform::Event* exitEvent, int timeoutMs);

// Empty before QXI_InitSystem.
std::string_view QXI_GetMacText();

// Writes at most size - 1 characters and a NUL, and returns the code.
int QXI_GetErrorText(int code, char* buffer, int size);

}  // namespace QuendrixAPI
