#pragma once

#include <memory>
#include <string>

#include "platform/SharedLibrary.h"

namespace QuendrixAPI {

// One extension library that has been initialised. It is unloaded when the object dies.
class ExtDll {
 public:
  using PushCallback = int (*)(int connection, char* data, int length);
  using LogCallback = void (*)(const char* text);

  // Null, after a log line, when the library is missing, lacks an entry point or does not initialise.
  static std::unique_ptr<ExtDll> Load(const std::string& path, const std::string& directory,
                                      const std::string& parameter, PushCallback push, LogCallback log);

  // The extension's result, or -1 when it throws.
  int CleanUp();

 private:
  ExtDll(const std::string& path, const std::string& directory, const std::string& parameter);

  bool HasEntryPoints() const;
  bool Init(PushCallback push, LogCallback log);
  std::string Description();

  const std::string m_path;
  // The extension may keep pointers to these two.
  const std::string m_directory;
  const std::string m_parameter;
  const platform::SharedLibrary m_library;
};

}  // namespace QuendrixAPI
