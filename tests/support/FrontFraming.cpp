#include "support/FrontFraming.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace QuendrixAPI::test {
namespace {

constexpr std::size_t kNewKeyOffset = 34;
constexpr std::size_t kHandshakeAnswerSize = 66;

Request MakeRequest(std::string_view text) {
  Request request;
  request.text = text;
  request.fields.Split(text);
  request.function = request.fields.Int(3);
  return request;
}

}  // namespace

std::string MakeHandshakeAnswer() {
  std::string payload(kNewKeyOffset, '\0');
  while (payload.size() < kHandshakeAnswerSize) payload.append(MakeSessionKey().data(), sizeof(SessionKey));
  return payload;
}

FrontFraming::FrontFraming(std::string_view connectionKey) {
  FoldKeyText(connectionKey, m_sendKey);
  m_receiveKey = m_sendKey;
}

bool FrontFraming::Read(std::string_view bytes, std::vector<Request>& requests) {
  if (!m_protocol && m_input.empty() && !bytes.starts_with(kPacketHandshake)) m_protocol = kProtocolRaw;
  if (m_protocol == kProtocolRaw) {
    requests.push_back(MakeRequest(bytes));
    return true;
  }

  m_input += bytes;
  std::string_view rest = m_input;
  while (rest.size() >= kPacketHeaderSize) {
    const CPacketHeader header = ReadPacketHeader(rest.data());
    if (!CheckPacketHeader(header)) return false;
    if (rest.size() < kPacketHeaderSize + BodyLength(header)) break;
    auto request = ReadPacket(header, rest.substr(kPacketHeaderSize, BodyLength(header)));
    if (!request) return false;
    request->header = header;
    request->protocol = m_protocol.value_or(kProtocolRaw);
    requests.push_back(std::move(*request));
    rest.remove_prefix(kPacketHeaderSize + BodyLength(header));
  }
  m_input.erase(0, m_input.size() - rest.size());
  return true;
}

std::optional<Request> FrontFraming::ReadPacket(const CPacketHeader& header, std::string_view body) {
  Request request;
  if (header.type == kPacketHeartbeat || header.type == kPacketHeartbeatAnswer) {
    request.function = header.type == kPacketHeartbeat ? kHeartbeat : kHeartbeatAnswer;
    return request;
  }

  PayloadBuffer buffer;
  const auto payload = ParsePacket(m_receiveKey, body, header, buffer);
  if (!payload) return std::nullopt;
  if (header.type == kPacketData) return MakeRequest(*payload);
  if (header.type != kPacketHandshake) return std::nullopt;

  // The header's compression flag is cleared on a packet that did not shrink, so the protocol is taken from the body.
  m_protocol = kProtocolPlain + buffer[0] + 256 * buffer[1];
  request.function = kHandshake;
  request.text = *payload;
  return request;
}

void FrontFraming::Write(PacketType type, std::uint32_t sequence, std::string_view payload, std::string& output) {
  if (!m_protocol) return;
  const std::size_t start = output.size();
  if (m_protocol != kProtocolRaw) {
    WritePacket(MakePacketHeader(type, *m_protocol, sequence), std::string(payload), output);
  } else if (type == kPacketDataAnswer) {
    output += payload;
    // Records that reach the client in one read must stay apart. The login answer is always read alone.
    if (m_loggedIn) output += '\0';
  }
  if (const auto offset = std::exchange(m_corruptOffset, std::nullopt)) {
    output[std::min(start + *offset, output.size() - 1)] ^= 0x55;
  }
  if (type == kPacketDataAnswer) m_loggedIn = true;
}

void FrontFraming::WritePacket(CPacketHeader header, std::string payload, std::string& output) {
  if (m_edit) std::exchange(m_edit, nullptr)(header, payload);
  PacketBuffer buffer;
  const auto packet = BuildPacket(m_sendKey, payload, header, buffer);
  if (!packet) throw std::length_error("the stand-in front was given a text too long for a packet");
  output += *packet;

  if (header.type == kPacketHandshakeAnswer && header.cipher == kCipherSequenceXor &&
      payload.size() >= kHandshakeAnswerSize) {
    payload.copy(m_sendKey.data(), m_sendKey.size(), kNewKeyOffset);
    m_receiveKey = m_sendKey;
  }
}

}  // namespace QuendrixAPI::test
