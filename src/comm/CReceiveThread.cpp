#include "comm/CReceiveThread.h"

#include "comm/CSpxSocket.h"
#include "comm/CommLog.h"
#include "common/Timing.h"
#include "platform/Spin.h"

namespace QuendrixAPI {

CReceiveThread::CReceiveThread(CSpxSocket& connection)
    : ZTThread(kReceiveThreadName), m_connection(connection), m_reader(connection) {}

void CReceiveThread::Notify(Task command) {
  m_command = command;
  m_commandGiven.Set();
  platform::WaitAny({&m_commandTaken, &FinishedEvent()}, platform::kForever);
}

int CReceiveThread::Run() {
  const LogHold::Joined joined(m_logHold);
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
  m_reader.Reset();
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
  const FrameReader::Result result = OnRead();
  if (result >= FrameReader::kNeedMore) return kConnected;
  QXI_WriteLog(1, "[%d] FD_READ readlen = %d, close socket", m_connection.Number(), result);
  return result == FrameReader::kClosedByServer ? Shutdown() : Lose();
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

// Packets come in runs, so it reads until the line has been quiet for a moment.
FrameReader::Result CReceiveThread::OnRead() {
  FrameReader::Result result = FrameReader::kNeedMore;
  int count = 0;
  const auto received = [&] {
    const std::span<char> room = m_reader.Room();
    count = m_connection.ReceiveRaw(room.data(), room.size());
    return count != 0;
  };
  while (result >= FrameReader::kNeedMore && !m_connection.AbortEvent().IsSet() && platform::SpinBriefly(received)) {
    result = count > 0 ? m_reader.OnReceived(static_cast<std::size_t>(count)) : FrameReader::kBroken;
  }
  return result;
}

}  // namespace QuendrixAPI
