#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/Packet.h"
#include "common/CSList.h"

namespace QuendrixAPI::test {

// Packets that hold no request are scripted, counted and awaited under these function numbers.
enum PacketFunction {
  kHandshake = -101,
  kHeartbeat = -102,
  kHeartbeatAnswer = -103,
};

// What a client sent.
struct Request {
  // A field without the blanks around it; empty when the request has no such field.
  std::string Field(int index) const { return std::string(Trimmed(fields.Text(index))); }

  int link = 0;  // the connection it came on
  int function = 0;
  int protocol = kProtocolRaw;
  CPacketHeader header;
  std::string text;  // byte for byte; for kHandshake, the handshake body
  CSList fields;
  std::chrono::steady_clock::time_point arrival{};  // set by the front that took it
};

// Changes a packet before it is built, so that it arrives sound but wrong.
using PacketEdit = std::function<void(CPacketHeader& header, std::string& payload)>;

// The server's side of one connection's byte stream. It learns the protocol from the client's first bytes.
class FrontFraming {
 public:
  explicit FrontFraming(std::string_view connectionKey);

  // Appends the requests that the bytes complete. False when the stream is damaged.
  bool Read(std::string_view bytes, std::vector<Request>& requests);
  // Appends a packet to `output`. Throws when the payload is too long for one.
  void Write(PacketType type, std::uint32_t sequence, std::string_view payload, std::string& output);

  // Whether the first request, which is the login, has had its answer.
  bool IsLoggedIn() const { return m_loggedIn; }
  void EditNextPacket(PacketEdit edit) { m_edit = std::move(edit); }
  void CorruptNextPacket(std::size_t offset) { m_corruptOffset = offset; }

 private:
  std::optional<Request> ReadPacket(const CPacketHeader& header, std::string_view body);
  void WritePacket(CPacketHeader header, std::string payload, std::string& output);

  std::optional<int> m_protocol;
  PacketKey m_sendKey{};
  PacketKey m_receiveKey{};
  std::string m_input;
  bool m_loggedIn = false;
  PacketEdit m_edit;
  std::optional<std::size_t> m_corruptOffset;
};

// The payload of a good answer to a handshake.
std::string MakeHandshakeAnswer();

}  // namespace QuendrixAPI::test
