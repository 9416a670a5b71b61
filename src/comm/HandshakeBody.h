#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comm/CommInitRecord.h"
#include "comm/LocalIdentity.h"
#include "comm/LoginCommand.h"

namespace QuendrixAPI {

// The payload of the handshake packet, as it is sent.
struct CHandshakeBody {
  std::uint8_t cipher;
  std::uint8_t compressed;
  char identityText1[30];
  char identityText2[30];
  char moduleName[20];
  char clientId1[4];  // little-endian
  char clientId2[4];
  char macText[22];
  char ipText[20];
  char user[20];
  char password[20];
  char reserved[256];

  std::string_view Bytes() const { return {reinterpret_cast<const char*>(this), sizeof *this}; }
};
static_assert(sizeof(CHandshakeBody) == 428);

// In the payload of the answer, where the ciphers without a rolling key find their key.
inline constexpr std::size_t kHandshakeKeyOffset = 34;
inline constexpr std::size_t kMinHandshakeAnswerSize = 66;

CHandshakeBody MakeHandshakeBody(int protocol, const CCommInitRecord& config, const LocalIdentity& identity,
                                 const Credentials& credentials);

}  // namespace QuendrixAPI
