#include "comm/Packet.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>

#include "comm/Crc16.h"
#include "comm/Des.h"
#include "comm/Lzo.h"
#include "common/LittleEndian.h"
#include "common/Secret.h"
#include "platform/Random.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kCrcSize = 2;
constexpr std::size_t kHeaderCrcOffset = kPacketHeaderSize - kCrcSize;
constexpr std::uint8_t kUnknownFlags = 0xF6;
constexpr std::uint8_t kAnswerBit = 0x80;

constinit std::atomic<std::uint32_t> g_packetSequence{0};

// A CRC is the one number that travels with its most significant byte first.
std::uint16_t LoadCrc(const char* bytes) { return __builtin_bswap16(LoadLittleEndian<std::uint16_t>(bytes)); }
void StoreCrc(char* bytes, std::uint16_t crc) { StoreLittleEndian(bytes, __builtin_bswap16(crc)); }

bool UsesDes(int cipher) { return cipher == kCipherRollingKey || cipher == kCipherSequenceXor; }

Des DesUnder(const PacketKey& key) { return Des(std::span(key).first<Des::kBlockSize>()); }

void XorWithSequence(std::span<char> body, std::uint32_t sequence) {
  for (std::size_t i = 0; i < body.size(); ++i) body[i] ^= static_cast<char>(sequence >> (i % 4 * 8));
}

// `body` has room for the padding.
void EncipherBody(const CPacketHeader& header, const PacketKey& key, std::span<char> body) {
  std::fill(body.begin() + header.storedLength, body.end(), '\0');
  if (header.cipher == kCipherSequenceXor) XorWithSequence(body, header.sequence);
  if (UsesDes(header.cipher)) DesUnder(key).Encrypt(body);
}

void DecipherBody(const CPacketHeader& header, const PacketKey& key, std::span<char> body) {
  if (UsesDes(header.cipher)) DesUnder(key).Decrypt(body);
  if (header.cipher == kCipherSequenceXor) XorWithSequence(body, header.sequence);
}

// Compresses the key field and payload where they lie, or clears the header's flag when that gains nothing.
void CompressContent(CPacketHeader& header, char* content) {
  std::array<char, LzoWorstCase(kMaxPlainLength)> compressed;
  const std::size_t plainLength = header.plainLength - kCrcSize;
  const auto length = LzoCompress({content, plainLength}, compressed);
  // The compressed copy holds the request's texts as they stand, a password too.
  if (!length || *length >= header.storedLength) {
    if (length) WipeBytes(compressed.data(), *length);
    header.compressed = 0;
    return;
  }
  std::memcpy(content, compressed.data(), *length);
  WipeBytes(compressed.data(), *length);
  // The packet ends before what is left of the plain copy, so the sender's wipe of the packet would miss it.
  if (*length < plainLength) WipeBytes(content + *length, plainLength - *length);
  header.storedLength = static_cast<std::uint16_t>(*length + kCrcSize);
}

std::string_view PutHeader(const CPacketHeader& header, PacketBuffer& output) {
  const HeaderBytes bytes = WritePacketHeader(header);
  std::copy(bytes.begin(), bytes.end(), output.begin());
  return {output.data(), kPacketHeaderSize + BodyLength(header)};
}

bool HasPayload(const CPacketHeader& header) {
  return header.plainLength > kCrcSize + SessionKeySize(header.cipher) && header.storedLength > kCrcSize;
}

bool HasLengthsInRange(const CPacketHeader& header) {
  return header.plainLength <= kMaxPlainLength && header.storedLength <= kMaxStoredLength &&
         (header.plainLength == 0) == (header.storedLength == 0);
}

}  // namespace

bool IsKnownProtocol(int protocol) {
  return protocol == kProtocolRaw || (protocol >= kProtocolPlain && protocol <= kProtocolSequenceXor) ||
         (protocol >= kProtocolPlainLzo && protocol <= kProtocolSequenceXorLzo);
}

CPacketHeader MakePacketHeader(PacketType type, int protocol, std::uint32_t sequence) {
  const bool isHeartbeat = type == kPacketHeartbeat || type == kPacketHeartbeatAnswer;
  return {.type = type,
          .marker = static_cast<std::uint8_t>(isHeartbeat ? 0 : 1),
          .cipher = CipherOf(protocol),
          .compressed = CompressionOf(protocol),
          .sequence = sequence};
}

CPacketHeader ReadPacketHeader(const char* bytes) {
  return {.type = LoadLittleEndian<std::uint8_t>(bytes),
          .flags = LoadLittleEndian<std::uint8_t>(bytes + 1),
          .reserved = LoadLittleEndian<std::uint8_t>(bytes + 2),
          .marker = LoadLittleEndian<std::uint8_t>(bytes + 3),
          .cipher = LoadLittleEndian<std::uint8_t>(bytes + 4),
          .compressed = LoadLittleEndian<std::uint8_t>(bytes + 5),
          .plainLength = LoadLittleEndian<std::uint16_t>(bytes + 6),
          .storedLength = LoadLittleEndian<std::uint16_t>(bytes + 8),
          .sequence = LoadLittleEndian<std::uint32_t>(bytes + 10),
          .crc = LoadCrc(bytes + kHeaderCrcOffset)};
}

HeaderBytes WritePacketHeader(const CPacketHeader& header) {
  HeaderBytes bytes{};
  StoreLittleEndian(&bytes[0], header.type);
  StoreLittleEndian(&bytes[1], header.flags);
  StoreLittleEndian(&bytes[2], header.reserved);
  StoreLittleEndian(&bytes[3], header.marker);
  StoreLittleEndian(&bytes[4], header.cipher);
  StoreLittleEndian(&bytes[5], header.compressed);
  StoreLittleEndian(&bytes[6], header.plainLength);
  StoreLittleEndian(&bytes[8], header.storedLength);
  StoreLittleEndian(&bytes[10], header.sequence);
  StoreCrc(&bytes[kHeaderCrcOffset], Crc16({bytes.data(), kHeaderCrcOffset}));
  return bytes;
}

bool CheckPacketHeader(const CPacketHeader& header) {
  const int requestType = header.type & ~kAnswerBit;
  return header.crc == LoadCrc(&WritePacketHeader(header)[kHeaderCrcOffset]) && requestType >= kPacketHandshake &&
         requestType <= kPacketReserved && (header.flags & kUnknownFlags) == 0 && header.reserved <= 1 &&
         header.cipher <= kCipherReserved && header.compressed <= 1 && HasLengthsInRange(header);
}

SessionKey MakeSessionKey() {
  SessionKey key{};
  std::to_chars(key.data(), key.data() + key.size(), platform::RandomBelow(8999999) + 10000000);
  return key;
}

void FoldKeyText(std::string_view text, std::span<char> key) {
  if (text.empty()) return;
  for (std::size_t i = 0; i < key.size(); ++i) {
    for (const char character : text.substr(i % text.size())) key[i] ^= character;
  }
}

std::uint32_t NextPacketSequence() { return g_packetSequence.fetch_add(1, std::memory_order_relaxed) + 1; }

std::optional<std::string_view> BuildPacket(PacketKey& sendKey, std::string_view payload, CPacketHeader header,
                                            PacketBuffer& output, SessionKey (*makeKey)()) {
  const std::size_t keySize = SessionKeySize(header.cipher);
  const std::size_t plainLength = payload.empty() ? 0 : kCrcSize + keySize + payload.size();
  if (plainLength > kMaxPlainLength) return std::nullopt;
  header.plainLength = header.storedLength = static_cast<std::uint16_t>(plainLength);
  if (payload.empty()) return PutHeader(header, output);

  PacketKey nextKey = sendKey;
  for (std::size_t i = 0; i < keySize; i += sizeof(SessionKey)) {
    std::memcpy(&nextKey[i], makeKey().data(), sizeof(SessionKey));
  }

  char* const body = &output[kPacketHeaderSize];
  char* const content = body + kCrcSize;
  std::memcpy(content, nextKey.data(), keySize);
  std::memcpy(content + keySize, payload.data(), payload.size());
  if (header.compressed != 0) CompressContent(header, content);
  StoreCrc(body, Crc16({content, header.storedLength - kCrcSize}));
  EncipherBody(header, sendKey, {body, BodyLength(header)});
  sendKey = nextKey;
  return PutHeader(header, output);
}

std::optional<std::string_view> ParsePacket(PacketKey& receiveKey, std::string_view body, const CPacketHeader& header,
                                            PayloadBuffer& output) {
  if (!HasLengthsInRange(header) || !HasPayload(header) || body.size() != BodyLength(header)) return std::nullopt;

  PacketBuffer deciphered;
  std::memcpy(deciphered.data(), body.data(), body.size());
  DecipherBody(header, receiveKey, {deciphered.data(), body.size()});
  std::string_view content(&deciphered[kCrcSize], header.storedLength - kCrcSize);
  if (LoadCrc(deciphered.data()) != Crc16(content)) return std::nullopt;

  // A peer may set the flag on a body that it left plain; the length below tells the two apart.
  if (header.compressed != 0) {
    if (const auto length = LzoDecompress(content, output)) content = {output.data(), *length};
  }
  if (content.size() + kCrcSize != header.plainLength) return std::nullopt;

  const std::size_t keySize = SessionKeySize(header.cipher);
  std::memcpy(receiveKey.data(), content.data(), keySize);
  content.remove_prefix(keySize);
  std::memmove(output.data(), content.data(), content.size());
  output[content.size()] = '\0';
  return std::string_view(output.data(), content.size());
}

}  // namespace QuendrixAPI
