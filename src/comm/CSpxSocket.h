#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "comm/AnswerCheck.h"
#include "comm/CCmdQueue.h"
#include "comm/CSSocket.h"
#include "comm/CommInitRecord.h"
#include "comm/ConnectionState.h"
#include "comm/FrameReader.h"
#include "comm/LocalIdentity.h"
#include "comm/LoginCommand.h"
#include "comm/Packet.h"
#include "comm/PushQueue.h"
#include "comm/ServerRecord.h"
#include "common/CSList.h"
#include "common/Locks.h"
#include "common/Secret.h"
#include "log/FallingPace.h"
#include "platform/Event.h"

namespace QuendrixAPI {

class CReceiveThread;

// What all connections share. It outlives them.
struct CommEnvironment {
  CCommInitRecord config;
  LocalIdentity identity;
  PushQueue pushQueue;
};

// One connection to a front: its state, its logged-in session and its receive thread.
//
// Start, Stop, Close, TestServer and Open take turns under the control lock. Close and Stop first set the abort event,
// which ends every wait of whoever holds that lock, of a sender and of the receive thread, and they keep it set until
// they are done. Lock order: control, request, send; the others are taken last.
class CSpxSocket final : private CSSocket, private FrameSink {
 public:
  CSpxSocket(int number, CommEnvironment& environment);
  ~CSpxSocket() override;

  int Start();
  int Stop();
  int Close();
  ConnectionState State() const { return m_state; }

  // Whether a server takes a connection within the time-out, all of its addresses and its proxy included. With a login
  // command it must also shake hands with that login's credentials in that time, and, when it must answer the login,
  // answer that login in the time-out that a login's answer has, after the login's place under the rate limits.
  int TestServer(const CServerRecord& servers, int timeoutMs, int protocolWord = 0, std::string_view loginCommand = {},
                 bool mustAnswerLogin = false);
  // Reports a single change of state, from before the call to after it.
  int Open(const CServerRecord& servers, int protocolWord, std::string_view loginCommand, std::string& answer,
           platform::Event* exitEvent, int timeoutMs);

  // These two stamp the station into the request.
  int Send(CSList& request);
  int Request(int function, CSList& request, std::string& answer, platform::Event* exitEvent, int timeoutMs);
  int CountWaitingAnswers() const { return m_answers.GetCount(); }
  // Sleeps, and returns false as soon as the connection is not ready.
  bool StaysReadyFor(std::chrono::milliseconds time) { return !m_notReady.Wait(time); }

  void SetStationPrefix(std::string_view prefix);
  // For the next Open, and the reconnects that follow it.
  void SetInitialKey(const PacketKey& key);
  void SetLoginToken(std::string_view token);

 private:
  friend class CReceiveThread;

  enum class Report { kNever, kIfChanged, kAlways };
  using SlotFlags = std::array<bool, kServerSlotCount>;

  struct LoginParams {
    SecretText command;  // holds the password
    Credentials credentials;
    int protocol = kProtocolRaw;
    int flags = 0;
    PacketKey initialKey{};
    bool testsLogin = false;  // of a server's test that sends the login too
  };

  int Number() const override { return m_number; }
  const CCommInitRecord& Config() const { return m_environment.config; }
  bool IsFramed() const override { return m_login.protocol != kProtocolRaw; }
  bool HasFlag(ProtocolFlag flag) const { return (m_login.flags & flag) != 0; }

  // CSpxSocket.cpp: the states, and the search for a server.
  void SetState(ConnectionState state, Report report = Report::kIfChanged);
  void DropLink(ConnectionState state, Report report = Report::kIfChanged);
  void EndSession(Report report);
  void BeginAbort();
  void EndAbort();
  int CheckExit(platform::Event* exitEvent);
  bool SetServers(CServerRecord servers);
  int ConnectSlot(int slot, int timeoutMs);
  int TestSlot(int slot, int timeoutMs);
  int ConnectAny(int (CSpxSocket::*connect)(int, int), SlotFlags& untried, platform::Event* exitEvent, int timeoutMs);
  int Establish(std::string& answer, platform::Event* exitEvent, int timeoutMs);
  bool Reconnect();

  // CSpxSocketLogin.cpp: the exchanges before the receive thread takes over.
  bool SetLoginParams(const CServerRecord& servers, int protocolWord, std::string_view loginCommand);
  bool Handshake(int timeoutMs);
  bool WaitForLoginPlace(platform::Event* exitEvent);
  bool Login(std::string& answer, int timeoutMs);
  bool Relogin();
  std::optional<std::string> Exchange(PacketType type, std::string_view payload, int timeoutMs);

  // CSpxSocketTraffic.cpp: requests, answers and bytes.
  int SendData(CSList& request);
  std::string StampRequest(CSList& request);
  void QueueAnswer(std::string_view answer) override;
  void QueuePush(std::string_view records) override;
  void LogDroppedAnswer(std::string_view answer) const;
  void LogAnswerBeyond(std::string_view answer);
  void ForgetAnswers();
  bool SendHeartbeat();
  bool AnswerHeartbeat(CPacketHeader header) override;
  std::optional<std::uint32_t> SendPacket(PacketType type, std::string_view payload);
  bool SendUnframed(std::string_view bytes);
  bool SendBuffer(std::string_view bytes);
  int Receive(char* buffer, std::size_t size, std::chrono::milliseconds timeout);
  bool ReceiveN(char* buffer, std::size_t size, std::chrono::milliseconds timeout);
  int ReceiveRaw(char* buffer, std::size_t size);
  std::optional<std::string_view> ParseBody(const CPacketHeader& header, std::string_view body,
                                            PayloadBuffer& payload) override;

  const int m_number;
  CommEnvironment& m_environment;

  Mutex m_controlLock;
  std::unique_ptr<CReceiveThread> m_receiveThread;  // guarded by m_controlLock

  Mutex m_abortLock;
  int m_abortCount = 0;  // guarded by m_abortLock

  Mutex m_stateLock;
  std::atomic<ConnectionState> m_state{kStopped};  // written under m_stateLock
  ConnectionState m_reportedState = kStopped;      // guarded by m_stateLock
  platform::Event m_notReady;

  // These belong to the holder of m_controlLock while the receive thread is idle, and else to that thread. A sender
  // reads the protocol, which does not change while the state is kReady or a request is under way.
  CServerRecord m_servers;
  LoginParams m_login;
  PacketKey m_receiveKey{};
  std::uint32_t m_heartbeatSequence = 1;

  // Held from a request's send to its answer, so that none reaches from one session into the next.
  Mutex m_requestLock;
  CCmdQueue m_answers;
  AnswerCheck m_answerCheck;

  Mutex m_beyondLock;
  bool m_loggedBeyond = false;      // guarded by m_beyondLock; the connection's first answer beyond was logged
  long long m_uncountedBeyond = 0;  // guarded by m_beyondLock
  FallingPace m_beyondPace;         // guarded by m_beyondLock

  // Held while a packet is built and written, because the key rolls in the order of sending.
  Mutex m_sendLock;
  PacketKey m_sendKey{};  // guarded by m_sendLock

  Mutex m_settingsLock;
  std::string m_stationPrefix;  // guarded by m_settingsLock
  PacketKey m_initialKey{};     // guarded by m_settingsLock
  std::string m_loginToken;     // guarded by m_settingsLock
};

}  // namespace QuendrixAPI
