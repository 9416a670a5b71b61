#include "platform/Thread.h"

#include <cerrno>
#include <utility>

#include "platform/Process.h"

namespace QuendrixAPI::platform {

bool Thread::Start(std::string name, std::size_t stackSize, std::function<void()> body) {
  if (m_handle) return false;
  m_name = std::move(name);
  m_body = std::move(body);

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackSize);
  pthread_t handle;
  int error = pthread_create(&handle, &attributes, Enter, this);
  pthread_attr_destroy(&attributes);
  // The host's thread-local variables come out of the stack, and may be too many for a small one.
  if (error == EINVAL) error = pthread_create(&handle, nullptr, Enter, this);
  if (error == 0) m_handle = handle;
  return error == 0;
}

void Thread::Join() {
  if (m_handle) pthread_join(*m_handle, nullptr);
  m_handle.reset();
}

void* Thread::Enter(void* self) {
  const Thread& thread = *static_cast<Thread*>(self);
  BecomeLibraryThread(thread.m_name.c_str());
  thread.m_body();
  return nullptr;
}

}  // namespace QuendrixAPI::platform
