#include "comm/Ping.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "comm/ErrorCodes.h"
#include "common/LittleEndian.h"
#include "common/Timing.h"
#include "platform/Socket.h"

namespace QuendrixAPI {
namespace {

using platform::IoResult;

constexpr int kPingTries = 3;
constexpr std::size_t kMaxReplySize = 4096;

constexpr std::size_t kMinIpHeaderSize = 20;
constexpr std::size_t kIpSourceOffset = 12;

constexpr char kEchoReply = 0;
constexpr char kEchoRequest = 8;
constexpr std::size_t kIcmpHeaderSize = 8;
constexpr std::size_t kChecksumOffset = 2;
constexpr std::size_t kIdentifierOffset = 4;
constexpr std::size_t kSequenceOffset = 6;
constexpr std::size_t kEchoSize = 12;

// RFC 1071, for an even number of bytes.
std::uint16_t InternetChecksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    sum += static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
  }
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

bool SendEcho(platform::Socket& socket, const platform::Ipv4Address& host, int sequence) {
  std::string echo(kEchoSize, '\0');
  echo[0] = kEchoRequest;
  StoreLittleEndian(&echo[kSequenceOffset], static_cast<std::uint16_t>(sequence));
  StoreLittleEndian(&echo[kIcmpHeaderSize], static_cast<std::uint32_t>(std::time(nullptr)));
  const std::uint16_t checksum = InternetChecksum(echo);
  StoreLittleEndian(&echo[kChecksumOffset], checksum);
  return checksum != 0 && socket.WriteTo(host, echo).count == static_cast<int>(kEchoSize);
}

PingVerdict AwaitEcho(platform::Socket& socket, const platform::Ipv4Address& host, platform::Event* abort,
                      const platform::Deadline& limit) {
  const platform::Deadline deadline(limit.RemainingWithin(g_timing.pingReply));
  PingVerdict verdict = PingVerdict::kUndecided;
  do {
    char packet[kMaxReplySize];
    IoResult step = socket.WaitReadable(deadline.Remaining(), {abort});
    if (step.status == IoResult::kDone) step = socket.Read(packet, sizeof packet);
    if (step.status == IoResult::kTimedOut) continue;
    if (step.status != IoResult::kDone) return PingVerdict::kFailed;
    verdict = JudgeIcmpPacket(std::string_view(packet, step.count), host);
  } while (verdict == PingVerdict::kUndecided && !deadline.Passed());
  return verdict;
}

}  // namespace

int PingHost(const std::string& host, platform::Event* abort, const platform::Deadline& limit) {
  const auto addresses = platform::ResolveHost(host, limit.Remaining(), abort);
  if ((abort != nullptr && abort->IsSet()) || limit.Passed()) return kErrFailed;
  if (addresses.empty()) return kErrResolve;
  return IcmpPing(platform::DottedText(addresses.front()), kPingTries, abort, limit) ? kSuccess : kErrFailed;
}

bool IcmpPing(const std::string& dottedAddress, int tries, platform::Event* abort, const platform::Deadline& limit) {
  const auto host = platform::ParseDottedAddress(dottedAddress);
  platform::Socket socket(platform::Socket::kRawIcmp);
  if (!host || socket.CreationError() != 0) return false;

  PingVerdict verdict = PingVerdict::kUndecided;
  for (int sequence = 0; sequence < tries && verdict == PingVerdict::kUndecided && !limit.Passed(); ++sequence) {
    if (!SendEcho(socket, *host, sequence)) return false;
    verdict = AwaitEcho(socket, *host, abort, limit);
  }
  return verdict == PingVerdict::kAnswered;
}

PingVerdict JudgeIcmpPacket(std::string_view ipPacket, const platform::Ipv4Address& host) {
  if (ipPacket.size() < kMinIpHeaderSize) return PingVerdict::kFailed;
  const std::size_t headerSize = std::size_t{4} * (ipPacket[0] & 0x0F);
  if (ipPacket.size() < headerSize + kIcmpHeaderSize) return PingVerdict::kFailed;
  const std::string_view icmp = ipPacket.substr(headerSize);

  // A raw socket sees all of the machine's ICMP traffic: our own request on loopback, and replies to other pings.
  if (icmp[0] == kEchoRequest) return PingVerdict::kUndecided;
  if (icmp[0] != kEchoReply) return PingVerdict::kFailed;
  platform::Ipv4Address source;
  std::copy_n(ipPacket.begin() + kIpSourceOffset, source.size(), source.begin());
  if (source != host) return PingVerdict::kUndecided;
  const bool ours = icmp[kIdentifierOffset] == 0 && icmp[kIdentifierOffset + 1] == 0;
  return ours ? PingVerdict::kAnswered : PingVerdict::kFailed;
}

}  // namespace QuendrixAPI
