#pragma once

#include <optional>
#include <string_view>

#include "comm/FrontAddress.h"

namespace QuendrixAPI {

// Has the portal library ask the name server at "<front address>/<selector>/<list name>". Gives the first gateway,
// reached through the name server's proxy. The outcome goes to the log.
std::optional<CFrontAddress> LookUpGateway(std::string_view address);

}  // namespace QuendrixAPI
