#include "bench/Child.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace QuendrixAPI::bench {
namespace {

void Execute(std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  execv(arguments[0], arguments.data());
  std::perror(arguments[0]);
}

}  // namespace

Child::Child(const std::function<void()>& body) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
  const pid_t parent = getpid();
  m_process = fork();
  if (m_process < 0) throw std::runtime_error("cannot start a process");
  if (m_process == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    if (getppid() == parent) body();
    _exit(0);
  }
  close(ends[1]);
  m_socket = ends[0];
}

Child::Child(std::vector<std::string> command) : Child([&command] { Execute(command); }) {}

Child::~Child() {
  kill(m_process, SIGKILL);
  waitpid(m_process, nullptr, 0);
  close(m_socket);
}

void Child::WriteLine(const std::string& line) const {
  const std::string text = line + '\n';
  if (send(m_socket, text.data(), text.size(), MSG_NOSIGNAL) < 0) throw std::runtime_error("a child process is gone");
}

std::istringstream Child::ReadLine() const {
  std::string line;
  for (char next = 0; next != '\n'; line += next) {
    if (read(m_socket, &next, 1) != 1) throw std::runtime_error("a child process gave no answer");
  }
  return std::istringstream(line);
}

}  // namespace QuendrixAPI::bench
