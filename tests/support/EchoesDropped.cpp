#include "support/EchoesDropped.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <thread>

namespace QuendrixAPI::test {
namespace {

// A new network's loopback is down.
bool BringLoopbackUp() {
  const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (control < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(control, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ioctl(control, SIOCSIFFLAGS, &request) == 0;
  close(control);
  return up;
}

// The setting belongs to the network of the thread that writes it.
bool DropEchoRequests() {
  const int setting = open("/proc/sys/net/ipv4/icmp_echo_ignore_all", O_WRONLY | O_CLOEXEC);
  if (setting < 0) return false;
  const bool written = write(setting, "1", 1) == 1;
  close(setting);
  return written;
}

}  // namespace

bool RunWhereEchoesAreDropped(const std::function<void()>& body) {
  bool ran = false;
  std::exception_ptr failure;
  std::thread([&] {
    // Only this thread moves: the rest of the process keeps the machine's network.
    if (unshare(CLONE_NEWNET) != 0 || !BringLoopbackUp() || !DropEchoRequests()) return;
    ran = true;
    try {
      body();
    } catch (...) {
      failure = std::current_exception();
    }
  }).join();
  if (failure) std::rethrow_exception(failure);
  return ran;
}

}  // namespace QuendrixAPI::test
