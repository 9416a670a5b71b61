#pragma once

#include <string>

namespace QuendrixAPI::platform {

// A shared object, loaded for as long as this object lives. Its symbols do not mix with the host's.
class SharedLibrary {
 public:
  // A relative path is looked for beside the host program first, and then wherever the system looks.
  explicit SharedLibrary(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsLoaded() const { return m_handle != nullptr; }
  // Null when the library does not export the name.
  void* Find(const char* name) const;

 private:
  void* const m_handle;
};

}  // namespace QuendrixAPI::platform
