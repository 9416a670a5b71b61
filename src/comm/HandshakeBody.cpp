#include "comm/HandshakeBody.h"

#include "comm/Packet.h"
#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

void StoreLittleEndian(std::uint8_t (&bytes)[4], int number) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(number >> 8 * i);
}

}  // namespace

CHandshakeBody MakeHandshakeBody(int protocol, const CCommInitRecord& config, const LocalIdentity& identity,
                                 const Credentials& credentials) {
  CHandshakeBody body{};
  body.cipher = CipherOf(protocol);
  body.compressed = CompressionOf(protocol);
  SafeStrCopy(body.identityText1, config.identityText1);
  SafeStrCopy(body.identityText2, config.identityText2);
  SafeStrCopy(body.moduleName, "QXINTER.DLL");
  StoreLittleEndian(body.clientId1, GetSettings().clientId1);
  StoreLittleEndian(body.clientId2, GetSettings().clientId2);
  SafeStrCopy(body.macText, identity.macText);
  SafeStrCopy(body.ipText, identity.ipText);
  SafeStrCopy(body.user, credentials.user);
  SafeStrCopy(body.password, credentials.password);
  return body;
}

}  // namespace QuendrixAPI
