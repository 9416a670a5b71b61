#include "comm/CSpxSocket.h"
#include "comm/CommLog.h"
#include "comm/HandshakeBody.h"
#include "comm/RecordFields.h"
#include "common/Secret.h"

namespace QuendrixAPI {
namespace {

// A time-out of zero sets no limit on a read.
std::chrono::milliseconds ReadLimit(int timeoutMs) {
  return timeoutMs == 0 ? platform::kForever : std::chrono::milliseconds(timeoutMs);
}

}  // namespace

void CSpxSocket::SetInitialKey(const PacketKey& key) {
  const MutexLock lock(m_settingsLock);
  m_initialKey = key;
}

void CSpxSocket::SetLoginToken(std::string_view token) {
  constexpr std::size_t kMaxTokenLength = 79;
  const MutexLock lock(m_settingsLock);
  m_loginToken = token.substr(0, kMaxTokenLength);
}

bool CSpxSocket::SetLoginParams(const CServerRecord& servers, int protocolWord, std::string_view loginCommand) {
  m_login.command = loginCommand;
  const std::optional<Credentials> credentials = ReadCredentials(loginCommand);
  if (!credentials) {
    QXI_WriteLog(0, "[%d]szLoginCmd[%s] is not a Login Command.", m_number, m_login.command.c_str());
    return false;
  }
  m_login.credentials = *credentials;
  m_login.flags = protocolWord & ~kProtocolMask;
  m_login.protocol = protocolWord & kProtocolMask;
  if (!IsKnownProtocol(m_login.protocol)) {
    QXI_WriteLog(0, "[%d]不支持的通讯协议[%d]，reset to 0.", m_number, m_login.protocol);
    m_login.protocol = kProtocolRaw;
  }
  {
    const MutexLock lock(m_settingsLock);
    m_login.initialKey = m_initialKey;
  }
  return SetServers(servers);
}

bool CSpxSocket::Handshake(int timeoutMs) {
  if (!IsFramed()) return true;
  const auto useKey = [this](const PacketKey& key) {
    const MutexLock lock(m_sendLock);
    m_sendKey = m_receiveKey = key;
  };

  useKey(m_login.initialKey);
  const CHandshakeBody body =
      MakeHandshakeBody(m_login.protocol, Config(), m_environment.identity, m_login.credentials);
  const std::optional<std::string> answer = Exchange(kPacketHandshake, body.Bytes(), timeoutMs);
  if (!answer || answer->size() < kMinHandshakeAnswerSize) return false;

  if (CipherOf(m_login.protocol) == kCipherSequenceXor) {
    PacketKey key;
    answer->copy(key.data(), key.size(), kHandshakeKeyOffset);
    useKey(key);
  }
  return true;
}

// The front counts a login as a request, and no login may fail for the limit, so it waits for its place. A close ends
// the wait.
bool CSpxSocket::WaitForLoginPlace(platform::Event* exitEvent) {
  if (!Config().loginPlace) return true;
  constexpr int kCutShort = 1;
  return Config().loginPlace([&](std::chrono::milliseconds wait) {
    const bool ended = wait.count() <= 0 || platform::WaitAny({&AbortEvent(), exitEvent}, wait) == platform::kNoEvent;
    return ended ? 0 : kCutShort;
  }) == 0;
}

bool CSpxSocket::Login(std::string& answer, int timeoutMs) {
  if (!IsFramed()) {
    PayloadBuffer buffer;
    if (!SendUnframed(m_login.command)) return false;
    const int count = Receive(buffer.data(), kMaxPlainLength, ReadLimit(timeoutMs));
    if (count <= 0) return false;
    std::string_view received(buffer.data(), static_cast<std::size_t>(count));
    answer = TakePiece(received, '\0');
    return true;
  }
  CSList command(m_login.command);
  const SecretText request = StampRequest(command);
  command.Wipe();
  const std::optional<std::string> payload = Exchange(kPacketData, request, timeoutMs);
  if (!payload || payload->find('\0') != std::string::npos) return false;
  answer = *payload;
  return true;
}

bool CSpxSocket::Relogin() {
  {
    const MutexLock lock(m_settingsLock);
    m_login.command = MakeReloginCommand(m_login.command, m_loginToken);
  }
  std::string answer;
  return Login(answer, Config().defaultTimeoutMs) && IsAcceptingAnswer(answer);
}

// Sends one packet and returns the payload of its answer. Reads no further: the rest is the receive thread's.
std::optional<std::string> CSpxSocket::Exchange(PacketType type, std::string_view payload, int timeoutMs) {
  // One time-out for the whole answer, header and body.
  const platform::Deadline deadline(ReadLimit(timeoutMs));
  const std::optional<std::uint32_t> sequence = SendPacket(type, payload);
  HeaderBytes headerBytes;
  if (!sequence || !ReceiveN(headerBytes.data(), headerBytes.size(), deadline.Remaining())) return std::nullopt;

  const CPacketHeader header = ReadPacketHeader(headerBytes.data());
  const bool isTheAnswer =
      type == kPacketHandshake
          ? header.type == kPacketHandshakeAnswer && header.sequence == *sequence
          : header.type == kPacketDataAnswer && (header.sequence == *sequence || header.sequence == 0);
  if (!isTheAnswer || !CheckPacketHeader(header)) return std::nullopt;

  std::string body(BodyLength(header), '\0');
  if (!ReceiveN(body.data(), body.size(), deadline.Remaining())) return std::nullopt;
  PayloadBuffer buffer;
  return std::optional<std::string>(ParseBody(header, body, buffer));
}

}  // namespace QuendrixAPI
