#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "comm/ServerRecord.h"
#include "common/Locks.h"
#include "platform/Event.h"
#include "platform/Socket.h"

namespace QuendrixAPI {

// The TCP socket under a connection, direct or through a proxy.
//
// Any thread may call any operation; the owner only has to keep two connects, two sends or two reads from overlapping.
// An operation holds on to the descriptor that it began with, so none is ever closed under a thread that uses it.
//
// Close ends every wait on the present socket at once. It cannot stop a connect that has yet to begin, so an owner
// that wants another thread out sets AbortEvent, waits for that thread to leave, and only then resets the event.
class CSSocket {
 public:
  CSSocket() = default;
  virtual ~CSSocket() = default;

  // While it is set, every wait of this object ends at once.
  platform::Event& AbortEvent() { return m_abort; }

  // Makes a socket unless there is one.
  bool Create();
  void Close();
  bool IsOpen() const;
  bool SetNoDelay();

  // Each connect replaces the present socket and leaves none behind when it fails. The result is a code of
  // ErrorCodes.h: kErrFirstExitEvent after an abort, kErrBadArgument for a host that is not acceptable.

  // Waits as long as the system does.
  int Connect(const std::string& host, int port);
  // The time-out bounds the name lookup and the connect together.
  int ConnectTimeout(const std::string& host, int port, int timeoutMs);
  // Connects directly when the type is kProxyNone. The time-out bounds the TCP connect only when its last decimal
  // digit is 1; a proxy has g_timing.proxyReply for each reply, and whatever the time-out leaves of itself for all of
  // them. A time-out of zero or less sets no limit of its own.
  int ConnectProxy(const std::string& host, int port, const ProxySettings& proxy, int timeoutMs);

  // The number of bytes, 1 when there are none, or -1. A failure closes the socket; an abort, or a peer that takes
  // nothing for g_timing.defaultTimeout, is one.
  int Send(std::string_view bytes);

  // Reads exactly `size` bytes, at most 4096, and returns that number; 0 when nothing came in time (a time-out of zero
  // waits without limit); -1 after closing the socket.
  int Receive(char* buffer, std::size_t size, std::chrono::milliseconds timeout);

  // For a reader with rules of its own: these two neither log nor close. Without a socket they give kFailed.

  // kInterrupted when AbortEvent or `other` is set (an auto-reset `other` is reset by that); kFailed when the socket
  // is closed meanwhile.
  platform::IoResult WaitReadable(std::chrono::milliseconds timeout, platform::Event* other = nullptr);
  // One read that does not wait: kTimedOut when nothing is there.
  platform::IoResult ReadSome(char* buffer, std::size_t size);

 private:
  struct Link;

  std::shared_ptr<Link> CurrentLink() const;
  void CloseLink(Link& link);
  int ConnectWithin(const std::string& host, int port, std::chrono::milliseconds timeout);
  int ConnectLink(Link& link, const std::string& host, int port, std::chrono::milliseconds timeout);

  platform::Event m_abort;
  mutable Mutex m_linkLock;
  std::shared_ptr<Link> m_link;  // guarded by m_linkLock
};

}  // namespace QuendrixAPI
