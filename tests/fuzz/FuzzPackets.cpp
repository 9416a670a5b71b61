// The bytes that a logged-in link receives, through reassembly, parsing and dispatch into the queues. The first section
// is "<mode> <bytes per read>". In mode "raw" the link has no framing. In mode "sealed" each further section describes
// a packet, which gets its cipher and its CRCs here. In any other mode the sections are the bytes on the wire.
#include <algorithm>
#include <tuple>

#include "comm/AnswerCheck.h"
#include "comm/AnswerSecrets.h"
#include "comm/ErrorCodes.h"
#include "comm/FrameReader.h"
#include "comm/PushQueue.h"
#include "fuzz/Fuzzing.h"
#include "platform/Event.h"

namespace QuendrixAPI::test {
namespace {

constexpr int kConnection = 7;
constexpr WaitLimits kNoWait{.timeout = std::chrono::milliseconds(0)};

// Keeps what comes out of the queues.
class Link final : public FrameSink {
 public:
  explicit Link(bool framed) : m_framed(framed) { m_answerCheck.Expect(CSList("R|mac|1|6021|")); }

  const std::vector<std::string>& Received() const { return m_received; }

  int Number() const override { return kConnection; }
  bool IsFramed() const override { return m_framed; }

  std::optional<std::string_view> ParseBody(const CPacketHeader& header, std::string_view body,
                                            PayloadBuffer& payload) override {
    return ParsePacket(m_key, body, header, payload);
  }

  void QueueAnswer(std::string_view answer) override {
    m_answers.Push(0, std::string(answer));
    std::string row;
    for (int tag = 0; m_answers.PopRecord(tag, row, kNoWait) == kSuccess;) {
      m_received.push_back(m_answerCheck.Accepts(row) ? row : MaskStrayAnswer(row));
    }
  }

  void QueuePush(std::string_view records) override {
    m_pushes.PushFromFront(kConnection, records, m_neverStopped);
    std::ptrdiff_t queued = 0;
    std::string item;
    for (int connection = 0; m_pushes.Pop(connection, item, kNoWait) == kSuccess;) {
      Require(connection == kConnection, "pushed records keep their connection");
      queued += std::count(item.begin(), item.end(), '\0');
      m_received.push_back(item);
    }
    while (!records.empty()) queued -= TakePiece(records, '\0').empty() ? 0 : 1;
    Require(queued == 0, "each pushed record is queued once");
  }

  bool AnswerHeartbeat(CPacketHeader header) override {
    m_received.push_back(std::to_string(header.sequence));
    return true;
  }

 private:
  const bool m_framed;
  PacketKey m_key{};
  AnswerCheck m_answerCheck;
  CCmdQueue m_answers{"answers"};
  PushQueue m_pushes;
  platform::Event m_neverStopped;  // each item is popped at once, so the queue never waits for room
  std::vector<std::string> m_received;
};

// "<type> <cipher> <compressed> <copies of the payload> <false length>", a new line and the payload. With a false
// length the header claims that the payload, as it stands, unpacks to so many bytes.
std::string Seal(std::string_view description, PacketKey& key) {
  const CSList numbers(TakePiece(description, '\n'), ' ');
  const auto byte = [&numbers](int index) { return static_cast<std::uint8_t>(numbers.Int(index)); };
  std::string payload;
  for (int copy = 0; copy < byte(3) && payload.size() + description.size() <= kMaxPlainLength; ++copy) {
    payload += description;
  }

  PacketBuffer buffer;
  const CPacketHeader wanted{.type = byte(0), .cipher = byte(1), .compressed = byte(2), .sequence = 0x01020304};
  const auto makeKey = [] { return SessionKey{'1', '2', '3', '4', '5', '6', '7', '8'}; };
  std::string packet(BuildPacket(key, payload, wanted, buffer, makeKey).value_or(""));
  if (packet.empty() || numbers.Int(4) == 0) return packet;

  CPacketHeader header = ReadPacketHeader(packet.data());
  header.compressed = 1;
  header.plainLength = static_cast<std::uint16_t>(numbers.Int(4));
  return packet.replace(0, kPacketHeaderSize, WritePacketHeader(header).data(), kPacketHeaderSize);
}

auto Read(std::string_view wire, bool framed, std::size_t bytesPerRead) {
  Link link(framed);
  FrameReader reader(link);
  FrameReader::Result result = FrameReader::kNeedMore;
  while (!wire.empty() && result >= FrameReader::kNeedMore) {
    const std::span<char> room = reader.Room();
    Require(!room.empty(), "a link that is not broken can be read");
    const std::size_t count = wire.copy(room.data(), std::min(room.size(), bytesPerRead));
    wire.remove_prefix(count);
    result = reader.OnReceived(count);
  }
  return std::tuple(result, link.Received());
}

}  // namespace

void Fuzz(std::string_view input) {
  const std::vector<std::string_view> sections = SectionsOf(input);
  const CSList settings(sections[0], ' ');
  const bool sealed = settings.Text(0) == "sealed";
  const bool framed = settings.Text(0) != "raw";

  std::string wire;
  PacketKey key{};
  for (std::size_t i = 1; i < sections.size(); ++i) wire += sealed ? Seal(sections[i], key) : std::string(sections[i]);

  const auto inPieces = Read(wire, framed, static_cast<std::size_t>(std::max(1, settings.Int(1))));
  Require(!framed || inPieces == Read(wire, framed, wire.size()), "it does not matter where the reads end");
}

}  // namespace QuendrixAPI::test
