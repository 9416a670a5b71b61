#pragma once

#include <string>

namespace QuendrixAPI {

// What a deployment agrees with its broker, from the environment variables named below.
struct Settings {
  std::string stationPrefix = "other#QXFT_API";  // QX_STATION_PREFIX
  std::string connectionKey;                     // QX_CONNECTION_KEY
  int clientId1 = 0;                             // QX_CLIENT_ID1
  int clientId2 = 0;                             // QX_CLIENT_ID2
  std::string answerWildcard;                    // QX_ANSWER_WILDCARD
  std::string streamKey = "TOLVIRN";             // QX_STREAM_KEY
  std::string logKey = "pelvantor";              // QX_LOG_KEY
};

// Reads the environment; a variable that is unset or empty gives the default. The engine calls it when it starts,
// before any of its threads exists.
void LoadSettings();
const Settings& GetSettings();

// The project's version as four numbers, such as "1.0.0.0".
const char* GetLibraryVersion();

}  // namespace QuendrixAPI
