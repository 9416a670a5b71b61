#include "comm/Packet.h"

#include <gtest/gtest.h>
#include <nettle/des.h>

#include <random>
#include <string>

#include "comm/Crc16.h"
#include "comm/Des.h"
#include "comm/Lzo.h"

namespace QuendrixAPI::test {
namespace {

constexpr int kFramedProtocols[] = {1000, 1001, 1002, 1256, 1257, 1258};

// Three answers in a row from a separate implementation, each under the key that the one before it carries.
constexpr std::string_view kKnownAnswers[] = {
    "8309000101001d001d00010000006a4bc8332d59babeeedfd06d8ab09ef720fad4e225ec8ec24397bcf6dbba9ee15425",
    "8309000101001800180002000000fa288e0c5c51d99be9ed554c9022eef4284bbcfd0b0eb9b26cc0",
    "83090001010160002e00030000006b04f2bfdf6cba591ff144ad32a225d63c266f27f2dae823100f2a20751eac06d12f2a20751eac06d12f"
    "563deb9727f78834"};

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string Noise(std::size_t length) {
  static std::mt19937 random(1);
  std::string bytes(length, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

Des DesUnder(const std::string& key) { return Des(std::span(key).first<8>()); }

PacketKey ExampleKey() {
  PacketKey key{};
  FoldKeyText("example-key", key);
  return key;
}

// Empty when the packet is refused.
std::string Build(PacketKey& key, int protocol, std::string_view payload, std::uint32_t sequence = 0x01020304,
                  SessionKey (*makeKey)() = MakeSessionKey) {
  PacketBuffer buffer;
  const CPacketHeader header = MakePacketHeader(kPacketDataAnswer, protocol, sequence);
  return std::string(BuildPacket(key, payload, header, buffer, makeKey).value_or(""));
}

std::optional<std::string> Parse(PacketKey& key, std::string_view packet) {
  const CPacketHeader header = ReadPacketHeader(packet.data());
  if (!CheckPacketHeader(header)) return std::nullopt;
  PayloadBuffer buffer;
  const auto payload = ParsePacket(key, packet.substr(kPacketHeaderSize), header, buffer);
  if (!payload) return std::nullopt;
  EXPECT_EQ(buffer.at(payload->size()), '\0');
  return std::string(*payload);
}

// The packet with a changed header whose CRC is right.
std::string WithHeader(std::string packet, void (*change)(CPacketHeader&)) {
  CPacketHeader header = ReadPacketHeader(packet.data());
  change(header);
  return packet.replace(0, kPacketHeaderSize, WritePacketHeader(header).data(), kPacketHeaderSize);
}

// The initial permutation of DES, or its inverse.
std::string Permute(const std::string& block, bool inverse) {
  constexpr int kRowStarts[] = {57, 59, 61, 63, 56, 58, 60, 62};
  std::string result(8, '\0');
  for (int i = 0; i < 64; ++i) {
    int from = kRowStarts[i / 8] - 8 * (i % 8);
    int to = i;
    if (inverse) std::swap(from, to);
    if ((block[from / 8] & (0x80 >> from % 8)) != 0) result[to / 8] |= static_cast<char>(0x80 >> to % 8);
  }
  return result;
}

std::string EncryptWithNettle(const std::string& key, const std::string& blocks) {
  des_ctx context{};
  des_set_key(&context, reinterpret_cast<const std::uint8_t*>(key.data()));
  std::string result;
  for (std::size_t i = 0; i < blocks.size(); i += 8) {
    std::string block = Permute(blocks.substr(i, 8), true);
    auto* bytes = reinterpret_cast<std::uint8_t*>(block.data());
    des_encrypt(&context, 8, bytes, bytes);
    result += Permute(block, false);
  }
  return result;
}

TEST(Crc16, GivesTheCheckValue) {
  EXPECT_EQ(Crc16("123456789"), 0x31C3);
  EXPECT_EQ(Crc16(""), 0);
}

TEST(Des, GivesTheKnownAnswers) {
  const std::string_view cases[][3] = {{"133457799bbcdff1", "cc00ccfff0aaf0aa", "0a4cd99543423234"},
                                       {"3132333435363738", "4142434445464748", "6b2ee69ab3464345"},
                                       {"0000000000000000", "0000000000000000", "1c2087fcbbea0dc2"}};
  for (const auto& [key, plain, cipher] : cases) {
    std::string block = FromHex(plain);
    DesUnder(FromHex(key)).Encrypt(block);
    EXPECT_EQ(block, FromHex(cipher));
  }
}

TEST(Des, AgreesWithNettleOnRandomKeysAndBlocks) {
  for (std::size_t round = 0; round < 500; ++round) {
    const std::string key = Noise(8);
    const std::string plain = Noise(8 * (round % 11));
    std::string blocks = plain;
    DesUnder(key).Encrypt(blocks);
    ASSERT_EQ(blocks, EncryptWithNettle(key, plain));
    DesUnder(key).Decrypt(blocks);
    ASSERT_EQ(blocks, plain);
  }
}

TEST(Lzo, NeverWritesBeyondItsOutput) {
  const std::string plain(20000, 'x');
  std::string compressed(LzoWorstCase(plain.size()), '\0');
  compressed.resize(LzoCompress(plain, compressed).value());
  std::string tooSmall(plain.size() - 1, '\0');
  EXPECT_FALSE(LzoDecompress(compressed, tooSmall));
  EXPECT_FALSE(LzoCompress(Noise(plain.size()), tooSmall));
}

TEST(Packet, BuildsTheKnownBytes) {
  PacketKey key = ExampleKey();
  EXPECT_EQ(std::string(key.data(), key.size()), FromHex("32572f4e23533f5a771c7932572f4e23533f5a771c793257"));
  EXPECT_EQ(
      Build(key, 1001, "A|001122334455|7|Y|", 1, [] { return SessionKey{'1', '0', '0', '0', '0', '0', '0', '1'}; }),
      FromHex(kKnownAnswers[0]));
  EXPECT_EQ(Build(key, 1257, "B|||15002|abc|", 2, [] { return SessionKey{'1', '8', '9', '9', '9', '9', '9', '8'}; }),
            FromHex(kKnownAnswers[1]));

  PacketBuffer buffer;
  EXPECT_EQ(BuildPacket(key, "", MakePacketHeader(kPacketHeartbeat, 1257, 1), buffer),
            FromHex("02090000010100000000010000004a29"));
  EXPECT_EQ(std::string(key.data(), 8), "18999998");
}

TEST(Packet, ParsesTheKnownBytes) {
  std::string zeros = "A|||Y|";
  for (int i = 0; i < 40; ++i) zeros += "0|";
  PacketKey key = ExampleKey();
  EXPECT_EQ(Parse(key, FromHex(kKnownAnswers[0])), "A|001122334455|7|Y|");
  EXPECT_EQ(Parse(key, FromHex(kKnownAnswers[1])), "B|||15002|abc|");
  EXPECT_EQ(Parse(key, FromHex(kKnownAnswers[2])), zeros);
  EXPECT_EQ(std::string(key.data(), 8), "12345678");
}

TEST(Packet, XorsTheSequenceNumberIntoThePaddedBodyBeforeEnciphering) {
  PacketKey key = ExampleKey();
  std::string body = FromHex("31c3") + "123456789" + std::string(5, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] ^= "\x04\x03\x02\x01"[i % 4];
  EXPECT_EQ(Build(key, 1002, "123456789").substr(kPacketHeaderSize), EncryptWithNettle({key.data(), 8}, body));
  EXPECT_EQ(key, ExampleKey());
}

TEST(Packet, CarriesEveryPayloadUpToTheLongestAndNoLonger) {
  for (const int protocol : kFramedProtocols) {
    SCOPED_TRACE(protocol);
    const std::size_t longest = CipherOf(protocol) == kCipherRollingKey ? 8182 : 8190;
    PacketKey sendKey = ExampleKey();
    PacketKey receiveKey = sendKey;
    EXPECT_EQ(Build(sendKey, protocol, std::string(longest + 1, 'x')), "");
    for (std::size_t length = 1; length <= longest; length = length == 80 ? longest : length + 1) {
      for (const std::string& payload : {std::string(length, 'x'), Noise(length)}) {
        ASSERT_EQ(Parse(receiveKey, Build(sendKey, protocol, payload)), payload);
      }
    }
  }
}

TEST(Packet, IsCompressedOnlyWhenThatMakesItShorter) {
  PacketKey key{};
  const std::string noise = Build(key, 1257, Noise(100));
  EXPECT_EQ(noise.size(), 16U + 112U);
  EXPECT_EQ(noise.substr(5, 5), FromHex("006e006e00"));
  EXPECT_LT(Build(key, 1257, std::string(100, 'x')).size(), noise.size());
}

TEST(Packet, RefusesForeignHeaders) {
  void (*const changes[])(CPacketHeader&) = {[](CPacketHeader& header) { header.type = 5; },
                                             [](CPacketHeader& header) { header.type = 128; },
                                             [](CPacketHeader& header) { header.flags = 2; },
                                             [](CPacketHeader& header) { header.reserved = 2; },
                                             [](CPacketHeader& header) { header.cipher = 5; },
                                             [](CPacketHeader& header) { header.compressed = 2; },
                                             [](CPacketHeader& header) { header.plainLength = 0; },
                                             [](CPacketHeader& header) { header.plainLength = 8193; },
                                             [](CPacketHeader& header) { header.storedLength = 0; },
                                             [](CPacketHeader& header) { header.storedLength = 16385; }};
  for (const auto& change : changes) {
    const std::string packet = WithHeader(FromHex(kKnownAnswers[0]), change);
    EXPECT_FALSE(CheckPacketHeader(ReadPacketHeader(packet.data()))) << "change " << &change - changes;
  }
}

TEST(Packet, RefusesDamageAndKeepsTheReceiveKey) {
  PacketKey key = ExampleKey();
  const std::string payload(100, 'x');
  const std::string good = Build(key, 1257, payload, 1, [] { return SessionKey{'1', '2'}; });
  std::vector<std::string> damaged = {good.substr(0, good.size() - 8), good + Noise(8),
                                      WithHeader(good, [](CPacketHeader& header) { ++header.plainLength; }),
                                      WithHeader(good, [](CPacketHeader& header) { header.plainLength = 10; })};
  for (std::size_t i = 0; i < good.size(); ++i) damaged.emplace_back(good)[i] ^= 0x10;

  key = ExampleKey();
  for (const std::string& packet : damaged) EXPECT_FALSE(Parse(key, packet)) << "case " << &packet - damaged.data();
  EXPECT_EQ(Parse(key, good), payload);
}

TEST(Packet, AcceptsAPlainBodyThatIsFlaggedAsCompressed) {
  PacketKey key = ExampleKey();
  const auto flag = [](CPacketHeader& header) { header.compressed = 1; };
  EXPECT_EQ(Parse(key, WithHeader(FromHex(kKnownAnswers[0]), flag)), "A|001122334455|7|Y|");
}

TEST(SessionKey, IsEightDigitsAndLeavesTheHostsRandomSequenceAlone) {
  std::srand(7);
  const int expected = std::rand();
  std::srand(7);
  for (int i = 0; i < 100; ++i) {
    const int number = std::stoi(std::string(MakeSessionKey().data(), 8));
    ASSERT_GE(number, 10000000);
    ASSERT_LE(number, 18999998);
  }
  EXPECT_EQ(std::rand(), expected);
}

}  // namespace
}  // namespace QuendrixAPI::test
