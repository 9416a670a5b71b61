#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QuendrixAPI::test {

// Something other than a regular file at a file's name.
struct NameSquatter {
  std::string kind;
  std::function<void(const std::string& name)> make;
};

// A link to `elsewhere` (another user's file, which the caller makes), a dangling one to `elsewhere` + ".missing", a
// looping one, a link to a device, a FIFO, a socket left by a process that died, and a directory.
std::vector<NameSquatter> NameSquatters(const std::string& elsewhere);

// An empty regular file at a file's name, planted there by someone who waits for what it will be given, and not the
// opener's own to write: one that others may write, and, when the tests run as root, who can give a file away, another
// user's.
std::vector<NameSquatter> ForeignFiles();
// The user who owns another user's file.
inline constexpr unsigned kOtherUser = 65534;

}  // namespace QuendrixAPI::test
