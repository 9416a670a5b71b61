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

// An empty regular file at a file's name, planted there by another user who waits for what it will be given. Only root,
// who can give a file away, plants one: for other users there is none, and the tests that need one skip.
std::vector<NameSquatter> ForeignFiles();
// Why a test that needs a foreign file skips.
inline constexpr const char* kNoForeignFiles = "another user's file is planted only as root, who can give a file away";
// The user who owns another user's file.
inline constexpr unsigned kOtherUser = 65534;

}  // namespace QuendrixAPI::test
