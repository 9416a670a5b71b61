#include "platform/Process.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <climits>
#include <csignal>

namespace QuendrixAPI::platform {
namespace {

thread_local bool t_isLibraryThread = false;

}  // namespace

int ProcessId() { return getpid(); }

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const std::size_t separator = path.rfind('/');
  return separator == std::string::npos ? "./" : path.substr(0, separator + 1);
}

void BecomeLibraryThread(const char* name) {
  prctl(PR_SET_NAME, name);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  t_isLibraryThread = true;
}

bool IsLibraryThread() { return t_isLibraryThread; }

}  // namespace QuendrixAPI::platform
