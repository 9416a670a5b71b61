#pragma once

#include <atomic>

#include "comm/FrameReader.h"
#include "comm/Heartbeat.h"
#include "comm/ZTThread.h"
#include "log/RepeatedPasses.h"
#include "platform/Event.h"

namespace QuendrixAPI {

class CSpxSocket;

// The only reader of a connection's socket while the connection is up. It sorts what arrives into answers and pushed
// records, keeps the heartbeat, and reconnects when the link is lost.
class CReceiveThread final : public ZTThread {
 public:
  // What the thread does; a command names what it is to do next.
  enum Task { kIdle = 0, kConnected = 1, kEnd = 2, kReconnect = 3 };

  explicit CReceiveThread(CSpxSocket& connection);

  // Returns when the thread has taken the command; one caller at a time. Only an idle thread takes commands, and the
  // connection's abort event is what makes a busy one idle.
  void Notify(Task command);

 private:
  int Run() override;
  Task RunIdle();
  Task RunConnected();
  Task RunReconnecting();

  Task SelectEvents();
  Task OnQuietTick();
  Task OnReadable();
  Task Lose();
  Task Shutdown();

  FrameReader::Result OnRead();

  CSpxSocket& m_connection;
  // A connection that a pass of a repeated task starts writes its lines with the pass's.
  const LogHold m_logHold = LogHold::OfThisThread();

  std::atomic<Task> m_command{kIdle};
  platform::Event m_commandGiven{platform::Event::kAutoReset};
  platform::Event m_commandTaken{platform::Event::kAutoReset};

  // The rest belongs to the thread.
  Heartbeat m_heartbeat;
  FrameReader m_reader;
};

}  // namespace QuendrixAPI
