#include "comm/HandshakeBody.h"

#include "comm/Packet.h"
#include "common/LittleEndian.h"
#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {

CHandshakeBody MakeHandshakeBody(int protocol, const CCommInitRecord& config, const LocalIdentity& identity,
                                 const Credentials& credentials) {
  CHandshakeBody body{};
  body.cipher = CipherOf(protocol);
  body.compressed = CompressionOf(protocol);
  SafeStrCopy(body.identityText1, config.identityText1);
  SafeStrCopy(body.identityText2, config.identityText2);
  SafeStrCopy(body.moduleName, "QXINTER.DLL");
  StoreLittleEndian<std::int32_t>(body.clientId1, GetSettings().clientId1);
  StoreLittleEndian<std::int32_t>(body.clientId2, GetSettings().clientId2);
  SafeStrCopy(body.macText, identity.macText);
  SafeStrCopy(body.ipText, identity.ipText);
  SafeStrCopy(body.user, credentials.user);
  SafeStrCopy(body.password, credentials.password);
  return body;
}

}  // namespace QuendrixAPI
