#include "comm/ExtDll.h"

#include <algorithm>
#include <optional>

#include "comm/CommLog.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

constexpr char kEntryPrefix[] = "QXI_ExtDLL_";
// The last three are never called, but a library without them is not an extension.
constexpr const char* kEntryPoints[] = {"Init", "GetDllInfo", "CleanUp", "Start", "Stop", "Kill"};
constexpr int kDescriptionSize = 256;

void* FindEntry(const platform::SharedLibrary& library, const char* entry) {
  return library.Find(Concat({kEntryPrefix, entry}).c_str());
}

// Nothing when the extension throws.
template <class... Arguments>
std::optional<int> Call(const platform::SharedLibrary& library, const std::string& path, const char* entry,
                        Arguments... arguments) {
  try {
    return reinterpret_cast<int (*)(Arguments...)>(FindEntry(library, entry))(arguments...);
  } catch (...) {
    QXI_WriteLog(0, "Call %s() in %s exception.", entry, path.c_str());
    return std::nullopt;
  }
}

}  // namespace

ExtDll::ExtDll(const std::string& path, const std::string& directory, const std::string& parameter)
    : m_path(path), m_directory(directory), m_parameter(parameter), m_library(path) {}

std::unique_ptr<ExtDll> ExtDll::Load(const std::string& path, const std::string& directory,
                                     const std::string& parameter, PushCallback push, LogCallback log) {
  std::unique_ptr<ExtDll> extension(new ExtDll(path, directory, parameter));
  if (!extension->m_library.IsLoaded()) {
    QXI_WriteLog(0, "File %s 不存在, 装载失败,  扩展功能将被禁止.", path.c_str());
    return nullptr;
  }
  if (!extension->HasEntryPoints()) {
    QXI_WriteLog(0, "接口库 %s 格式不对.", path.c_str());
    return nullptr;
  }
  if (!extension->Init(push, log)) return nullptr;
  QXI_WriteLog(0, "Extended DLL [%s][%s] Loaded Successed.", path.c_str(), extension->Description().c_str());
  return extension;
}

int ExtDll::CleanUp() { return Call(m_library, m_path, "CleanUp").value_or(-1); }

bool ExtDll::HasEntryPoints() const {
  return std::all_of(std::begin(kEntryPoints), std::end(kEntryPoints),
                     [this](const char* entry) { return FindEntry(m_library, entry) != nullptr; });
}

bool ExtDll::Init(PushCallback push, LogCallback log) {
  const auto result = Call(m_library, m_path, "Init", m_directory.c_str(), m_parameter.c_str(), push, log);
  if (result && *result != 0) QXI_WriteLog(0, "Call Init() in %s return %d.", m_path.c_str(), *result);
  return result == 0;
}

std::string ExtDll::Description() {
  char text[kDescriptionSize] = {};
  return Call(m_library, m_path, "GetDllInfo", text, kDescriptionSize) == 0 ? std::string(TextOf(text)) : "";
}

}  // namespace QuendrixAPI
