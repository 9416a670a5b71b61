#pragma once

#include <functional>

namespace QuendrixAPI::test {

// Runs `body` on a thread of its own, in a network of its own whose loopback takes connections but drops every echo
// request, as a host behind a firewall does. The threads that the body starts live in that network too, and the
// machine's own is left as it is. False, with nothing run, when the process may not make such a network. An exception
// of the body is thrown again on the caller's thread.
bool RunWhereEchoesAreDropped(const std::function<void()>& body);

}  // namespace QuendrixAPI::test
