// A front or name-server address, through the parser and the log's password mask.
#include <algorithm>

#include "fuzz/Fuzzing.h"
#include "log/AddressMask.h"
#include "log/InterfaceLog.h"
#include "trader/FrontAddressText.h"

namespace QuendrixAPI::test {

void Fuzz(std::string_view input) {
  const std::string address(input.substr(0, input.find('\0')));
  CInterfaceLog::RegisterFront_log(address.c_str());
  const std::string masked = MaskProxyPassword(address);
  const std::optional<CFrontAddress> front = ParseFrontAddress(address).front;
  if (!front) return;

  // The password "1" is in many a port too. A character that the address has only once can come from nowhere else.
  for (const char secret : front->proxyPassword) {
    const bool isTelling = secret != '*' && secret != ' ' && std::count(address.begin(), address.end(), secret) == 1;
    Require(!isTelling || masked.find(secret) == std::string::npos, "nothing of the proxy password is in " + masked);
  }
}

}  // namespace QuendrixAPI::test
