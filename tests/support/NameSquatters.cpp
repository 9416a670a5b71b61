/*
 * Makes lists of named actions, each of which puts something unexpected at a path: links, special
 * files, a directory, or files of another user. Nothing is created until a test calls an action
 * with a name.
 */
#include "support/NameSquatters.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace QuendrixAPI::test {
namespace {

namespace fs = std::filesystem;

void BindSocket(const std::string& name) {
  const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The strict bound leaves room for the closing zero, which the zeroed address already holds.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  name.copy(address.sun_path, name.size());
  ASSERT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Closing does not remove the name, so the socket file stays with nobody behind it.
  close(descriptor);
}

void Plant(const std::string& name, mode_t mode) {
  std::ofstream{name};
  // Sets the mode explicitly, because the umask would cut the one given at creation: 0666 under
  // umask 022 becomes 0644.
  ASSERT_EQ(chmod(name.c_str(), mode), 0);
}

}  // namespace

std::vector<NameSquatter> ForeignFiles() {
  if (geteuid() != 0) return {};
  const auto plant = [](mode_t mode) {
    // The mode is captured by value, as the action outlives the call that made it.
    return [mode](const std::string& name) {
      Plant(name, mode);
      ASSERT_EQ(chown(name.c_str(), kOtherUser, kOtherUser), 0);
    };
  };
  return {{"another user's file", plant(0644)}, {"another user's file that others may write", plant(0666)}};
}

std::vector<NameSquatter> NameSquatters(const std::string& elsewhere) {
  return {
      {"link to a file", [elsewhere](const std::string& name) { fs::create_symlink(elsewhere, name); }},
      {"dangling link", [elsewhere](const std::string& name) { fs::create_symlink(elsewhere + ".missing", name); }},
      {"looping link", [](const std::string& name) { fs::create_symlink(name, name); }},
      {"link to /dev/null", [](const std::string& name) { fs::create_symlink("/dev/null", name); }},
      {"FIFO", [](const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }},
      {"socket", BindSocket},
      {"directory", [](const std::string& name) { fs::create_directory(name); }},
  };
}

}  // namespace QuendrixAPI::test
