#pragma once

// The results of the communication library's calls.
namespace QuendrixAPI {

inline constexpr int kSuccess = 0;
inline constexpr int kErrFailed = -1;
inline constexpr int kErrTimeout = -2;
inline constexpr int kErrConnect = -3;
inline constexpr int kErrSend = -4;
inline constexpr int kErrReceive = -5;
inline constexpr int kErrNoResult = -6;
inline constexpr int kErrHandshake = -11;
inline constexpr int kErrLogin = -12;
inline constexpr int kErrBadArgument = -14;
inline constexpr int kErrAlreadyInitialised = -15;
inline constexpr int kErrInitialisation = -16;
inline constexpr int kErrNotInitialised = -17;
inline constexpr int kErrStart = -18;
inline constexpr int kErrStop = -19;
inline constexpr int kErrNotConnected = -20;
inline constexpr int kErrAlreadyStarted = -21;
inline constexpr int kErrPushCallbackSet = -22;
inline constexpr int kErrCreateSocket = -23;
inline constexpr int kErrResolve = -24;
inline constexpr int kErrSocksNeedsAddress = -25;
inline constexpr int kErrSocksConnect = -26;
inline constexpr int kErrSocksSend = -27;
inline constexpr int kErrSocksReceive = -28;
inline constexpr int kErrSocksPassword = -29;
inline constexpr int kErrRefused = -30;
inline constexpr int kErrConnectTimeout = -31;
inline constexpr int kErrNoRoute = -32;
inline constexpr int kErrHttpConnect = -33;
inline constexpr int kErrHttpSend = -34;
inline constexpr int kErrHttpReceive = -35;
inline constexpr int kErrHttpPassword = -36;
inline constexpr int kErrConnectionNumber = -100;
inline constexpr int kErrFirstExitEvent = -1000;
inline constexpr int kErrSecondExitEvent = -1001;

// Only the entry layer knows these.
inline constexpr int kErrCustomerCheck = -3001;
inline constexpr int kErrMarketFlag = -3002;
inline constexpr int kErrSubscribe = -3003;
inline constexpr int kErrUnsubscribe = -3004;
inline constexpr int kErrFlowControl = -3007;

// The text of a base code. Every unknown code has the text of kErrFailed.
const char* BaseErrorText(int code);
// The text of an entry-layer code or a base code.
const char* EntryErrorText(int code);

}  // namespace QuendrixAPI
