#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "comm/Packet.h"

namespace QuendrixAPI {

// What a FrameReader needs of its connection.
class FrameSink {
 public:
  virtual int Number() const = 0;
  virtual bool IsFramed() const = 0;
  virtual std::optional<std::string_view> ParseBody(const CPacketHeader& header, std::string_view body,
                                                    PayloadBuffer& payload) = 0;
  virtual void QueueAnswer(std::string_view answer) = 0;
  virtual void QueuePush(std::string_view records) = 0;
  virtual bool AnswerHeartbeat(CPacketHeader header) = 0;

 protected:
  ~FrameSink() = default;
};

// Puts the bytes of a logged-in link together into packets, and sorts those into answers, pushed records and
// heartbeats. For one thread.
class FrameReader {
 public:
  // As the log shows them. A negative one ends the link.
  enum Result { kClosedByServer = -2, kBroken = -1, kNeedMore = 0, kGoOn = 1 };

  explicit FrameReader(FrameSink& connection) : m_connection(connection) {}

  // For a new link.
  void Reset() { m_fill = 0; }

  // Where the next read is to go, and what to call after it.
  std::span<char> Room();
  Result OnReceived(std::size_t count);

 private:
  Result ExtractFrame(std::string_view& stream);
  Result Dispatch(std::string_view record);

  FrameSink& m_connection;
  std::size_t m_fill = 0;
  // Left uninitialised, so that their untouched pages take no memory.
  std::array<char, 16384> m_frames;
  PayloadBuffer m_record;
};

}  // namespace QuendrixAPI
