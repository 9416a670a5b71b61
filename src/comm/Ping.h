#pragma once

#include <string>
#include <string_view>

#include "platform/Address.h"
#include "platform/Event.h"

// The ICMP echo that tells a host that is down from one that only refuses the port. Without the right to a raw socket
// every ping counts as unanswered, and so does one that `abort` ends.
namespace QuendrixAPI {

// kSuccess when the host answers one of three echoes before `limit`, kErrResolve for an unknown name, else kErrFailed.
int PingHost(const std::string& host, platform::Event* abort = nullptr,
             const platform::Deadline& limit = platform::Deadline(platform::kForever));

// Each try waits g_timing.pingReply, and no try begins or waits beyond `limit`.
bool IcmpPing(const std::string& dottedAddress, int tries, platform::Event* abort = nullptr,
              const platform::Deadline& limit = platform::Deadline(platform::kForever));

enum class PingVerdict { kAnswered, kFailed, kUndecided };

// What one packet from the raw socket says about a ping of `host`.
PingVerdict JudgeIcmpPacket(std::string_view ipPacket, const platform::Ipv4Address& host);

}  // namespace QuendrixAPI
