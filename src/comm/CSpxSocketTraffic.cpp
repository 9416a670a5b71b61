#include <utility>

#include "comm/AnswerSecrets.h"
#include "comm/CSpxSocket.h"
#include "comm/CommLog.h"
#include "comm/ErrorCodes.h"
#include "comm/RecordFields.h"
#include "common/Secret.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxStationLength = 19;

// The prefix replaces the request's own station, except for what follows a second '#' there.
std::string StationOf(std::string_view prefix, std::string_view requested) {
  constexpr std::size_t kNone = std::string_view::npos;
  const std::size_t first = requested.find('#');
  if (first == kNone || prefix.find('#') == kNone || requested.size() - first <= 2) return std::string(prefix);
  const std::size_t second = requested.find('#', first + 1);
  if (second == kNone) return std::string(prefix);
  return Concat({prefix, requested.substr(second)}).substr(0, kMaxStationLength);
}

}  // namespace

void CSpxSocket::SetStationPrefix(std::string_view prefix) {
  const MutexLock lock(m_settingsLock);
  m_stationPrefix = prefix.substr(0, kMaxStationLength);
}

int CSpxSocket::Send(CSList& request) {
  const MutexLock lock(m_requestLock);
  return SendData(request);
}

int CSpxSocket::Request(int function, CSList& request, std::string& answer, platform::Event* exitEvent, int timeoutMs) {
  const MutexLock lock(m_requestLock);
  if (function != kNextRowFunction) m_answers.Clear();
  const WaitLimits limits{exitEvent, &m_notReady, std::chrono::milliseconds(timeoutMs)};
  for (bool sent = false;;) {
    // A front may send the rows of a paged answer unasked.
    if (!sent && (function != kNextRowFunction || m_answers.GetCount() == 0)) {
      m_answerCheck.Await(function);
      if (const int error = SendData(request)) return error;
      sent = true;
    }
    int tag = 0;
    if (const int error = m_answers.PopRecord(tag, answer, limits)) {
      m_answerCheck.Abandon();
      return error == kErrSecondExitEvent ? kErrReceive : error;
    }
    if (m_answerCheck.Accepts(answer)) return kSuccess;
    LogDroppedAnswer(answer);
    answer.clear();
  }
}

int CSpxSocket::SendData(CSList& request) {
  if (m_state != kReady) return kErrNotConnected;
  if (!IsOpen()) {
    QXI_WriteLog(0, "[%d]SendData on Closed Socket", m_number);
    return kErrSend;
  }
  const SecretText text = IsFramed() ? StampRequest(request) : request.Join();
  const bool sent = IsFramed() ? SendPacket(kPacketData, text).has_value() : SendUnframed(text);
  return sent ? kSuccess : kErrSend;
}

std::string CSpxSocket::StampRequest(CSList& request) {
  m_answerCheck.Expect(request);
  const MutexLock lock(m_settingsLock);
  request.SetAt(StationOf(m_stationPrefix, request.Text(request_field::kStation)), request_field::kStation);
  return request.Join();
}

// Never waits for room, because pushed fills would wait behind it. A full queue still takes what the last request
// expects; an answer to another request would only be dropped later. What the last request does not expect is dropped
// at once.
void CSpxSocket::QueueAnswer(std::string_view answer) {
  switch (m_answerCheck.Admit(answer)) {
    case AnswerCheck::Admission::kExpected:
      break;
    case AnswerCheck::Admission::kBeyond:
      return LogAnswerBeyond(answer);
    case AnswerCheck::Admission::kForeign:
      if (m_answers.GetCount() >= Config().answerQueueCapacity) return LogDroppedAnswer(answer);
      break;
  }
  m_answers.Push(0, std::string(answer));
}

// A front that repeats every answer would have a line for each: the log tells of the first of the connection, and then
// of their count at a falling pace.
void CSpxSocket::LogAnswerBeyond(std::string_view answer) {
  const FallingPace::Clock::time_point now = FallingPace::Clock::now();
  long long count = 0;
  long long seconds = 0;
  {
    const MutexLock lock(m_beyondLock);
    if (std::exchange(m_loggedBeyond, true)) {
      ++m_uncountedBeyond;
      if (!m_beyondPace.IsDue(now)) return;
      count = std::exchange(m_uncountedBeyond, 0);
      seconds = m_beyondPace.Counted(now);
    } else {
      m_beyondPace.Restart(now);
    }
  }
  if (count == 0) {
    QXI_WriteLog(0, "[%d]Dropped an answer beyond what its request expects[%s]", m_number,
                 MaskStrayAnswer(answer).c_str());
  } else {
    QXI_WriteLog(0, "[%d]Dropped %lld more answers beyond what their requests expect in %lld s", m_number, count,
                 seconds);
  }
}

void CSpxSocket::QueuePush(std::string_view records) {
  if (Config().pushQueueOn) m_environment.pushQueue.PushFromFront(m_number, records, AbortEvent());
}

void CSpxSocket::LogDroppedAnswer(std::string_view answer) const {
  QXI_WriteLog(0, "[%d]丢弃一个序号不对的应答包[%s]", m_number, MaskStrayAnswer(answer).c_str());
}

// Called when the state is not kReady, so a request that is under way is about to end.
void CSpxSocket::ForgetAnswers() {
  const MutexLock lock(m_requestLock);
  m_answers.Clear();
  m_answerCheck.Reset();
}

bool CSpxSocket::SendHeartbeat() {
  const HeaderBytes bytes =
      WritePacketHeader(MakePacketHeader(kPacketHeartbeat, m_login.protocol, m_heartbeatSequence++));
  return SendUnframed({bytes.data(), bytes.size()});
}

bool CSpxSocket::AnswerHeartbeat(CPacketHeader header) {
  header.type = kPacketHeartbeatAnswer;
  const HeaderBytes bytes = WritePacketHeader(header);
  return SendUnframed({bytes.data(), bytes.size()});
}

// Gives the packet's sequence number.
std::optional<std::uint32_t> CSpxSocket::SendPacket(PacketType type, std::string_view payload) {
  PacketBuffer buffer;
  const MutexLock lock(m_sendLock);
  const CPacketHeader header = MakePacketHeader(type, m_login.protocol, NextPacketSequence());
  const std::optional<std::string_view> packet = BuildPacket(m_sendKey, payload, header, buffer);
  const bool sent = packet && SendBuffer(*packet);
  // An unenciphered packet holds the request as it stands.
  if (packet) WipeBytes(buffer.data(), packet->size());
  if (!sent) return std::nullopt;
  return header.sequence;
}

bool CSpxSocket::SendUnframed(std::string_view bytes) {
  const MutexLock lock(m_sendLock);
  return SendBuffer(bytes);
}

bool CSpxSocket::SendBuffer(std::string_view bytes) {
  if (IsOpen()) return CSSocket::Send(bytes) > 0;
  QXI_WriteLog(0, "[%d]SendBuffer on Closed Socket", m_number);
  return false;
}

// One read: the number of bytes, 0 when none came in time, or -1.
int CSpxSocket::Receive(char* buffer, std::size_t size, std::chrono::milliseconds timeout) {
  switch (WaitReadable(timeout).status) {
    case platform::IoResult::kDone:
      return ReceiveRaw(buffer, size);
    case platform::IoResult::kTimedOut:
      QXI_WriteLog(0, "[%d]time out ", m_number);
      return 0;
    case platform::IoResult::kInterrupted:
      return -1;
    default:
      QXI_WriteLog(0, "[%d]select Socket Error ", m_number);
      return -1;
  }
}

bool CSpxSocket::ReceiveN(char* buffer, std::size_t size, std::chrono::milliseconds timeout) {
  const platform::Deadline deadline(timeout);
  for (std::size_t filled = 0; filled < size;) {
    const int count = Receive(buffer + filled, size - filled, deadline.Remaining());
    if (count <= 0) return false;
    filled += static_cast<std::size_t>(count);
  }
  return true;
}

// As Receive, without the wait.
int CSpxSocket::ReceiveRaw(char* buffer, std::size_t size) {
  const platform::IoResult read = ReadSome(buffer, size);
  if (read.status == platform::IoResult::kDone) return read.count;
  if (read.status == platform::IoResult::kTimedOut) return 0;
  QXI_WriteLog(1, "[%d]Close ExitCode %d !", m_number, read.error);
  return -1;
}

std::optional<std::string_view> CSpxSocket::ParseBody(const CPacketHeader& header, std::string_view body,
                                                      PayloadBuffer& payload) {
  return ParsePacket(m_receiveKey, body, header, payload);
}

}  // namespace QuendrixAPI
