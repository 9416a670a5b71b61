#include "platform/SharedLibrary.h"

#include <ace/OS_NS_dlfcn.h>

#include "platform/Process.h"

namespace QuendrixAPI::platform {
namespace {

void* Load(const std::string& path) {
  // Binding lazily, a symbol that is missing would end the host at its first use instead of failing the load.
  constexpr int kMode = RTLD_NOW | RTLD_LOCAL;
  // To the loader an empty path means the host program itself.
  if (path.empty()) return nullptr;
  void* beside = path.front() == '/' ? nullptr : ACE_OS::dlopen((ExecutableDirectory() + path).c_str(), kMode);
  return beside != nullptr ? beside : ACE_OS::dlopen(path.c_str(), kMode);
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& path) : m_handle(Load(path)) {}

SharedLibrary::~SharedLibrary() {
  if (IsLoaded()) ACE_OS::dlclose(m_handle);
}

void* SharedLibrary::Find(const char* name) const { return IsLoaded() ? ACE_OS::dlsym(m_handle, name) : nullptr; }

}  // namespace QuendrixAPI::platform
