#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "comm/Packet.h"
#include "support/Eventually.h"
#include "support/Loopback.h"

namespace QuendrixAPI::test {

// The least that can talk to the stand-in front, so that the front is tested apart from the library's connections.
// Its calls throw when the link is lost or a packet is damaged.
class BareClient {
 public:
  explicit BareClient(int port, int protocol = kProtocolRollingKeyLzo)
      : m_socket(ConnectToLoopback(port)), m_protocol(protocol) {
    const timeval patience{kPatience.count(), 0};
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    Send(std::string{static_cast<char>(CipherOf(protocol)), static_cast<char>(CompressionOf(protocol))},
         kPacketHandshake);
    const std::string answer = Receive();
    if (CipherOf(protocol) != kCipherSequenceXor) return;
    answer.copy(m_sendKey.data(), m_sendKey.size(), 34);
    m_receiveKey = m_sendKey;
  }
  ~BareClient() { close(m_socket); }
  BareClient(const BareClient&) = delete;
  BareClient& operator=(const BareClient&) = delete;

  void Send(std::string_view text, PacketType type = kPacketData) {
    PacketBuffer buffer;
    const auto packet = BuildPacket(m_sendKey, text, MakePacketHeader(type, m_protocol, NextPacketSequence()), buffer);
    send(m_socket, packet.value().data(), packet.value().size(), MSG_NOSIGNAL);
  }

  std::string Receive() {
    const CPacketHeader header = ReadPacketHeader(Read(kPacketHeaderSize).data());
    PayloadBuffer buffer;
    return std::string(ParsePacket(m_receiveKey, Read(BodyLength(header)), header, buffer).value());
  }

  std::string Ask(std::string_view text) {
    Send(text);
    return Receive();
  }

 private:
  std::string Read(std::size_t length) const {
    std::string bytes(length, '\0');
    if (recv(m_socket, bytes.data(), length, MSG_WAITALL) != std::ssize(bytes)) throw std::runtime_error("link lost");
    return bytes;
  }

  int m_socket;
  int m_protocol;
  PacketKey m_sendKey{};
  PacketKey m_receiveKey{};
};

}  // namespace QuendrixAPI::test
