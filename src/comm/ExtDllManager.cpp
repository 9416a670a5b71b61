#include "comm/ExtDllManager.h"

#include <ace/Configuration.h>
#include <ace/Configuration_Import_Export.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "comm/CommLog.h"
#include "comm/ErrorCodes.h"
#include "comm/ExtDll.h"
#include "comm/PushQueue.h"
#include "common/Numbers.h"
#include "common/Strings.h"
#include "platform/Process.h"

namespace QuendrixAPI {
namespace {

constexpr char kConfigurationFile[] = "QXInterM.ini";
constexpr int kMaxExtensions = 10;
constexpr std::size_t kMaxEntryLength = 259;
constexpr std::size_t kMaxParameterLength = 255;

constinit std::mutex g_queueLock;
constinit PushQueue* g_pushQueue = nullptr;  // guarded by g_queueLock

int ExtDllPushCallback(int connection, char* data, int length) {
  if (data == nullptr || length < 0) return kErrBadArgument;
  std::string records(data, std::min(static_cast<std::size_t>(length), PushQueue::kMaxRecordsSize));
  const std::lock_guard lock(g_queueLock);
  return g_pushQueue != nullptr ? g_pushQueue->Push(connection, std::move(records)) : kErrNotInitialised;
}

void ExtDllLogCallback(const char* text) {
  if (text != nullptr) QXI_WriteLog(0, "%s", text);
}

// The entries "<path>,<parameter>" of the configuration file, in order.
std::vector<std::string> ReadEntries(const std::string& file) {
  ACE_Configuration_Heap configuration;
  if (configuration.open() != 0) return {};
  // The reader stops at a line that it does not understand, and keeps what came before. -1 means no file.
  if (ACE_Ini_ImpExp(configuration).import_config(file.c_str()) < -1) {
    QXI_WriteLog(0, "%s has a faulty line; the rest of it is ignored.", file.c_str());
  }
  ACE_Configuration_Section_Key section;
  if (configuration.open_section(configuration.root_section(), "EXTDLL", false, section) != 0) return {};

  const auto valueOf = [&](const std::string& key) {
    ACE_TString value;
    configuration.get_string_value(section, key.c_str(), value);
    return std::string(value.c_str()).substr(0, kMaxEntryLength);
  };
  const int count = std::min(ToInt(valueOf("DLLCOUNT")), kMaxExtensions);
  std::vector<std::string> entries;
  for (int number = 1; number <= count; ++number) entries.push_back(valueOf("DLL" + std::to_string(number)));
  return entries;
}

}  // namespace

ExtDllManager::ExtDllManager(PushQueue& pushQueue) : m_pushQueue(pushQueue) {}

ExtDllManager::~ExtDllManager() { UnloadAll(); }

void ExtDllManager::LoadAll() {
  {
    const std::lock_guard lock(g_queueLock);
    g_pushQueue = &m_pushQueue;
  }
  const std::string directory = platform::ExecutableDirectory();
  for (const std::string_view entry : ReadEntries(directory + kConfigurationFile)) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos) continue;
    const std::string path(Trimmed(entry.substr(0, comma)));
    const std::string parameter(Trimmed(entry.substr(comma + 1)).substr(0, kMaxParameterLength));
    if (auto extension = ExtDll::Load(path, directory, parameter, ExtDllPushCallback, ExtDllLogCallback)) {
      m_extensions.push_back(std::move(extension));
    }
  }
  QXI_WriteLog(0, "Total %zu ExtDll Loaded", m_extensions.size());
}

void ExtDllManager::UnloadAll() {
  for (std::size_t index = 0; index < m_extensions.size(); ++index) {
    if (const int result = m_extensions[index]->CleanUp()) QXI_WriteLog(0, "[%zu]CleanUp return %d", index, result);
  }
  m_extensions.clear();
  const std::lock_guard lock(g_queueLock);
  if (g_pushQueue == &m_pushQueue) g_pushQueue = nullptr;
}

}  // namespace QuendrixAPI
