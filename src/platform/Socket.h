#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Address.h"
#include "platform/Event.h"

namespace QuendrixAPI::platform {

// What became of one step on a socket.
struct IoResult {
  enum Status {
    kDone,
    kTimedOut,     // for a step that does not wait: it would have had to
    kInterrupted,  // one of the caller's events is set
    kPeerClosed,
    kFailed,
  };

  Status status = kDone;
  int count = 0;  // bytes read or written
  int error = 0;  // the system's error number, with kFailed
};

enum class ConnectFailure { kRefused, kTimedOut, kUnreachable, kOther };
ConnectFailure ClassifyConnectError(int error);

// An IPv4 socket that blocks only in its waits, raises no signal and is not inherited by child programs. The descriptor
// lives exactly as long as the object, and any threads may use the object at once.
class Socket {
 public:
  enum Kind { kTcp, kRawIcmp };

  explicit Socket(Kind kind = kTcp);
  ~Socket();

  // The system's error number when the socket could not be created, else 0.
  int CreationError() const { return m_creationError; }

  // With kForever the system's own limit applies, which ends in kFailed.
  IoResult Connect(const Ipv4Address& address, std::uint16_t port, std::chrono::milliseconds timeout,
                   const EventSet& events = {});
  bool SetNoDelay();
  // Tells the peer that the connection is over.
  void Shutdown();

  // kDone when the next Read or Write has something to report, be it an error. A set event wins over a ready socket.
  IoResult WaitReadable(std::chrono::milliseconds timeout, const EventSet& events = {});
  IoResult WaitWritable(std::chrono::milliseconds timeout, const EventSet& events = {});

  // These never wait.
  IoResult Read(char* buffer, std::size_t size);
  IoResult Write(std::string_view bytes);
  IoResult WriteTo(const Ipv4Address& address, std::string_view bytes);

 private:
  IoResult Wait(short readiness, std::chrono::milliseconds timeout, const EventSet& events);

  const int m_descriptor;
  const int m_creationError;
  // The descriptor through which events wake a wait on this socket, kept from one wait to the next.
  std::atomic<int> m_spareBell{-1};
};

}  // namespace QuendrixAPI::platform
