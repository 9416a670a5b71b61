#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

#include "comm/Heartbeat.h"
#include "comm/Packet.h"
#include "comm/ZTThread.h"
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
  // The results of a read, as the log shows them.
  enum ReadResult { kClosedByServer = -2, kBroken = -1, kNeedMore = 0, kGoOn = 1 };

  int Run() override;
  Task RunIdle();
  Task RunConnected();
  Task RunReconnecting();

  Task SelectEvents();
  Task OnQuietTick();
  Task OnReadable();
  Task Lose();
  Task Shutdown();

  ReadResult OnRead();
  ReadResult ExtractFrame(std::string_view& stream);
  ReadResult Dispatch(std::string_view record);

  CSpxSocket& m_connection;

  std::atomic<Task> m_command{kIdle};
  platform::Event m_commandGiven{platform::Event::kAutoReset};
  platform::Event m_commandTaken{platform::Event::kAutoReset};

  // The rest belongs to the thread. The buffers are left uninitialised, so their untouched pages take no memory.
  Heartbeat m_heartbeat;
  std::size_t m_frameFill = 0;
  std::array<char, 16384> m_frames;
  PayloadBuffer m_record;
};

}  // namespace QuendrixAPI
