#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace QuendrixAPI::platform {

// A thread with a name and a stack of a chosen size. The destructor joins it.
class Thread {
 public:
  Thread() = default;
  ~Thread() { Join(); }
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // False when the system refuses, or when the last thread has not been joined.
  bool Start(std::string name, std::size_t stackSize, std::function<void()> body);
  void Join();

 private:
  static void* Enter(void* self);

  std::string m_name;
  std::function<void()> m_body;
  std::optional<pthread_t> m_handle;
};

}  // namespace QuendrixAPI::platform
