/*
 * Runs a proxy program as a child process on a port that this object reserves. The constructor
 * builds the command for the wanted kind, starts it with its output discarded and returns once the
 * port accepts a connection; the destructor kills the child and reaps it.
 */
#include "support/ProxyProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

using Command = std::vector<std::string>;

Command SocksCommand(int port, const std::string& user, const std::string& password) {
  Command command{"microsocks", "-i", kLoopback, "-p", std::to_string(port)};
  if (!user.empty()) command.insert(command.end(), {"-u", user, "-P", password});
  return command;
}

// The stream closes on return, so the configuration is complete on disk before the proxy starts.
Command HttpCommand(int port, const std::string& user, const std::string& password, const std::string& directory) {
  const std::string path = directory + "tinyproxy.conf";
  std::ofstream configuration(path);
  configuration << "Listen " << kLoopback << "\nPort " << port << "\nTimeout 600\nMaxClients 100\n";
  if (!user.empty()) configuration << "BasicAuth " << user << " " << password << "\n";
  return {"tinyproxy", "-d", "-c", path};
}

pid_t Start(Command command) {
  // Built before the fork: in the child of a process with several threads, an allocation could
  // wait forever for a lock that another thread held.
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child > 0) return child;

  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  // A parent that died before prctl took effect would send no signal. getppid then gives another
  // process, and the child exits instead of running on.
  if (getppid() == parent) execvp(arguments[0], arguments.data());
  _exit(1);
}

bool IsListening(int port) {
  const int probe = ConnectToLoopback(port);
  return probe >= 0 && close(probe) == 0;
}

}  // namespace

ProxyProcess::ProxyProcess(Kind kind, const std::string& user, const std::string& password) {
  // We share the port with the proxy instead of handing it over, so that no other test can take it in between.
  const int on = 1;
  // Linux lets two sockets bind one port if both set this option and neither listens yet, so
  // Listen must not be called on m_port here.
  setsockopt(m_port.Descriptor(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const Command command =
      kind == kSocks5 ? SocksCommand(Port(), user, password) : HttpCommand(Port(), user, password, m_directory.Path());
  m_process = Start(command);
  if (!Eventually([this] { return IsListening(Port()); })) throw std::runtime_error(command[0] + " did not start");
}

ProxyProcess::~ProxyProcess() {
  kill(m_process, SIGKILL);
  waitpid(m_process, nullptr, 0);
}

}  // namespace QuendrixAPI::test
