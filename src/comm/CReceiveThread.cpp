#include "comm/CReceiveThread.h"

#include <cstring>

#include "comm/CSpxSocket.h"
#include "comm/CommLog.h"
#include "common/Timing.h"

namespace QuendrixAPI {
namespace {

// How the record begins with which the front ends a session.
constexpr std::string_view kCloseRecord = "B|||15007|";

}  // namespace

CReceiveThread::CReceiveThread(CSpxSocket& connection) : ZTThread(kReceiveThreadName), m_connection(connection) {}

void CReceiveThread::Notify(Task command) {
  m_command = command;
  m_commandGiven.Set();
  platform::WaitAny({&m_commandTaken, &FinishedEvent()}, platform::kForever);
}

int CReceiveThread::Run() {
  QXI_WriteLog(0, "ReceiveThread[%d]开始", m_connection.Number());
  for (Task task = kIdle; task != kEnd;) {
    task = task == kConnected ? RunConnected() : task == kReconnect ? RunReconnecting() : RunIdle();
  }
  QXI_WriteLog(0, "ReceiveThread[%d]正常退出", m_connection.Number());
  return 0;
}

CReceiveThread::Task CReceiveThread::RunIdle() {
  m_commandGiven.Wait(platform::kForever);
  const Task command = m_command;
  const Task next = command == kConnected ? SelectEvents() : command;
  m_commandTaken.Set();
  return next;
}

CReceiveThread::Task CReceiveThread::RunConnected() {
  const platform::IoResult wait = m_connection.WaitReadable(g_timing.connectionTick);
  switch (wait.status) {
    case platform::IoResult::kDone:
      return OnReadable();
    case platform::IoResult::kTimedOut:
      return OnQuietTick();
    case platform::IoResult::kInterrupted:
      return kIdle;
    default:
      QXI_WriteLog(1, "[%d] FD_CLOSE = %d", m_connection.Number(), wait.error);
      return Lose();
  }
}

CReceiveThread::Task CReceiveThread::RunReconnecting() {
  if (m_connection.AbortEvent().Wait(g_timing.connectionTick)) return kIdle;
  return m_connection.Reconnect() ? SelectEvents() : kReconnect;
}

// Begins to read a link that has just logged in. If a failed send has closed it already, the first wait finds that.
CReceiveThread::Task CReceiveThread::SelectEvents() {
  m_frameFill = 0;
  m_heartbeat.Reset();
  return kConnected;
}

CReceiveThread::Task CReceiveThread::OnQuietTick() {
  if (!m_connection.IsFramed()) return kConnected;
  const Heartbeat::Action action = m_heartbeat.OnQuietTick(m_connection.Config().heartbeat);
  if (action == Heartbeat::kGiveUp || (action == Heartbeat::kSend && !m_connection.SendHeartbeat())) return Lose();
  return kConnected;
}

CReceiveThread::Task CReceiveThread::OnReadable() {
  m_heartbeat.Reset();
  const ReadResult result = OnRead();
  if (result >= kNeedMore) return kConnected;
  QXI_WriteLog(1, "[%d] FD_READ readlen = %d, close socket", m_connection.Number(), result);
  return result == kClosedByServer ? Shutdown() : Lose();
}

CReceiveThread::Task CReceiveThread::Lose() {
  // A link that breaks because it is being closed is not lost, and whoever closes it sets the state.
  if (m_connection.AbortEvent().IsSet()) return kIdle;
  if (m_connection.HasFlag(kFlagNoReconnect)) return Shutdown();
  m_connection.DropLink(kReconnecting);
  return kReconnect;
}

CReceiveThread::Task CReceiveThread::Shutdown() {
  m_connection.DropLink(kStarted);
  return kIdle;
}

CReceiveThread::ReadResult CReceiveThread::OnRead() {
  const std::size_t room = m_connection.IsFramed() ? m_frames.size() - m_frameFill : kMaxPlainLength;
  const int count = m_connection.ReceiveRaw(m_frames.data() + m_frameFill, room);
  if (count <= 0) return count == 0 ? kNeedMore : kBroken;

  std::string_view stream(m_frames.data(), m_frameFill + static_cast<std::size_t>(count));
  if (!m_connection.IsFramed()) return Dispatch(stream);

  ReadResult result = kGoOn;
  while (result == kGoOn) result = ExtractFrame(stream);
  std::memmove(m_frames.data(), stream.data(), stream.size());
  m_frameFill = stream.size();
  return result;
}

// Handles the stream's first packet and takes it off, if it has arrived whole.
CReceiveThread::ReadResult CReceiveThread::ExtractFrame(std::string_view& stream) {
  if (stream.size() < kPacketHeaderSize) return kNeedMore;
  const CPacketHeader header = ReadPacketHeader(stream.data());
  const bool expected =
      header.type == kPacketDataAnswer || header.type == kPacketHeartbeat || header.type == kPacketHeartbeatAnswer;
  if (!expected || !CheckPacketHeader(header)) return kBroken;

  const std::size_t size = kPacketHeaderSize + BodyLength(header);
  if (size > m_frames.size()) {
    QXI_WriteLog(0, "[%d]收到了一个超长的数据包", m_connection.Number());
    return kBroken;
  }
  if (stream.size() < size) return kNeedMore;
  const std::string_view body = stream.substr(kPacketHeaderSize, BodyLength(header));
  stream.remove_prefix(size);

  const auto record = body.empty() ? body : m_connection.ParseBody(header, body, m_record);
  if (!record) return kBroken;
  if (header.type == kPacketDataAnswer) return Dispatch(*record);
  // A failure closes the socket, which the next wait finds; the packets that are here already still count.
  if (header.type == kPacketHeartbeat) m_connection.AnswerHeartbeat(header);
  return kGoOn;
}

CReceiveThread::ReadResult CReceiveThread::Dispatch(std::string_view record) {
  if (record.starts_with('A')) {
    m_connection.QueueAnswer(record);
    return kGoOn;
  }
  if (record.starts_with('B')) {
    m_connection.QueuePush(record);
    return record.starts_with(kCloseRecord) ? kClosedByServer : kGoOn;
  }
  QXI_WriteLog(1, "[%d] FD_READ read error package[%.*s], close socket", m_connection.Number(),
               static_cast<int>(record.size()), record.data());
  return kBroken;
}

}  // namespace QuendrixAPI
