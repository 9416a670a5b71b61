#pragma once

#include <string>
#include <string_view>

namespace QuendrixAPI {

// A front or name-server address with "******" for its proxy password. A mistyped address is the one most likely to
// be looked up in the log and passed around, so where the form leaves a doubt, more is hidden.
std::string MaskProxyPassword(std::string_view address);

}  // namespace QuendrixAPI
