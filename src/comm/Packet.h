#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The framing of everything that travels between a connection and the front. Nothing here allocates or locks.
namespace QuendrixAPI {

// The low 16 bits of a protocol word.
enum Protocol {
  kProtocolRaw = 0,
  kProtocolPlain = 1000,
  kProtocolRollingKey = 1001,
  kProtocolSequenceXor = 1002,
  kProtocolPlainLzo = 1256,
  kProtocolRollingKeyLzo = 1257,
  kProtocolSequenceXorLzo = 1258,
};

// The high 16 bits of a protocol word.
enum ProtocolFlag {
  kFlagNoReconnect = 0x10000,
  kFlagNoDelay = 0x20000,
  kFlagNonBlockingConnect = 0x40000,
};

inline constexpr int kProtocolMask = 0xFFFF;

enum Cipher : std::uint8_t {
  kCipherNone = 0,
  kCipherRollingKey = 1,
  kCipherSequenceXor = 2,
  // A peer may announce these two. They leave the body in the clear.
  kCipherTripleKey = 3,
  kCipherReserved = 4,
};

bool IsKnownProtocol(int protocol);
// For framed protocols only.
constexpr std::uint8_t CipherOf(int protocol) { return static_cast<std::uint8_t>((protocol - kProtocolPlain) % 256); }
constexpr std::uint8_t CompressionOf(int protocol) {
  return static_cast<std::uint8_t>((protocol - kProtocolPlain) / 256);
}

enum PacketType : std::uint8_t {
  kPacketHandshake = 1,
  kPacketHeartbeat = 2,
  kPacketData = 3,
  kPacketReserved = 4,
  kPacketHandshakeAnswer = 129,
  kPacketHeartbeatAnswer = 130,
  kPacketDataAnswer = 131,
  kPacketReservedAnswer = 132,
};

inline constexpr std::size_t kPacketHeaderSize = 16;
inline constexpr std::size_t kMaxPlainLength = 8192;
inline constexpr std::size_t kMaxStoredLength = 16384;

// A header with its numbers in the host's byte order.
struct CPacketHeader {
  std::uint8_t type = 0;
  std::uint8_t flags = 9;
  std::uint8_t reserved = 0;
  std::uint8_t marker = 0;
  std::uint8_t cipher = 0;
  std::uint8_t compressed = 0;
  std::uint16_t plainLength = 0;
  std::uint16_t storedLength = 0;
  std::uint32_t sequence = 0;
  std::uint16_t crc = 0;
};

using HeaderBytes = std::array<char, kPacketHeaderSize>;

// The header of a packet to be built under a framed protocol.
CPacketHeader MakePacketHeader(PacketType type, int protocol, std::uint32_t sequence);
// Reads kPacketHeaderSize bytes.
CPacketHeader ReadPacketHeader(const char* bytes);
// The header as it is sent, with its CRC computed afresh. A heartbeat and its answer are no more than this.
HeaderBytes WritePacketHeader(const CPacketHeader& header);
bool CheckPacketHeader(const CPacketHeader& header);

constexpr std::size_t PaddedLength(int cipher, std::size_t length) {
  const std::size_t unit = cipher == kCipherTripleKey                                    ? 24
                           : cipher == kCipherRollingKey || cipher == kCipherSequenceXor ? 8
                                                                                         : 1;
  return (length + unit - 1) / unit * unit;
}

// How many bytes follow the header on the wire.
constexpr std::size_t BodyLength(const CPacketHeader& header) {
  return PaddedLength(header.cipher, header.storedLength);
}

// The longest packet whose header passes CheckPacketHeader.
inline constexpr std::size_t kMaxPacketSize = kPacketHeaderSize + PaddedLength(kCipherTripleKey, kMaxStoredLength);

// A connection's initial, send or receive key. The cipher uses its first eight bytes.
using PacketKey = std::array<char, 24>;
using SessionKey = std::array<char, 8>;

constexpr std::size_t SessionKeySize(int cipher) {
  return cipher == kCipherRollingKey ? 8 : cipher == kCipherTripleKey ? 24 : 0;
}

// Eight decimal digits from the system's random source.
SessionKey MakeSessionKey();
// XORs the text into a key that the caller has zeroed.
void FoldKeyText(std::string_view text, std::span<char> key);

// The number of the next handshake or data packet of this process, from 1.
std::uint32_t NextPacketSequence();

// Leave these uninitialised: only the pages that a packet reaches then take memory.
using PacketBuffer = std::array<char, kMaxPacketSize>;
using PayloadBuffer = std::array<char, kMaxPlainLength + 1>;

// Builds the packet in `output` and rolls the send key. The header's lengths and CRC are filled in here.
// Gives nothing, and leaves the key alone, when the payload is too long for a packet.
std::optional<std::string_view> BuildPacket(PacketKey& sendKey, std::string_view payload, CPacketHeader header,
                                            PacketBuffer& output, SessionKey (*makeKey)() = MakeSessionKey);

// Gives the payload, which begins at the start of `output` and is followed by a NUL, and rolls the receive key.
// Gives nothing, and leaves the key alone, when the body is damaged or holds no payload.
std::optional<std::string_view> ParsePacket(PacketKey& receiveKey, std::string_view body, const CPacketHeader& header,
                                            PayloadBuffer& output);

}  // namespace QuendrixAPI
