#include "common/Settings.h"

#include <cstdlib>

#include "common/Numbers.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

// Never destroyed: our threads may still run while the host exits.
Settings& CurrentSettings() {
  static auto* const settings = new Settings;
  return *settings;
}

void Read(const char* variable, std::string& setting) {
  if (const char* value = std::getenv(variable); IsNonEmpty(value)) setting = value;
}

void Read(const char* variable, int& setting) {
  if (const char* value = std::getenv(variable); IsNonEmpty(value)) setting = ToInt(value);
}

}  // namespace

void LoadSettings() {
  Settings settings;
  Read("QX_STATION_PREFIX", settings.stationPrefix);
  Read("QX_CONNECTION_KEY", settings.connectionKey);
  Read("QX_CLIENT_ID1", settings.clientId1);
  Read("QX_CLIENT_ID2", settings.clientId2);
  Read("QX_ANSWER_WILDCARD", settings.answerWildcard);
  Read("QX_STREAM_KEY", settings.streamKey);
  Read("QX_LOG_KEY", settings.logKey);
  CurrentSettings() = std::move(settings);
}

const Settings& GetSettings() { return CurrentSettings(); }

const char* GetLibraryVersion() { return QX_VERSION; }

}  // namespace QuendrixAPI
