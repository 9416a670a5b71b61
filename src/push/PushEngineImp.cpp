#include "push/PushEngineImp.h"

#include <algorithm>

#include "common/Files.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

constexpr std::string_view kDefaultFlowPath = "./hislog/";

// A user id must not lead out of the flow path.
std::string DirectoryNameOf(std::string user) {
  const char escape = user == ".." ? '.' : '/';
  std::replace(user.begin(), user.end(), escape, '_');
  return user;
}

}  // namespace

bool Deliver(PushSession& session, std::string_view record, bool isReplayed) {
  if (session.DeliverPush(record, isReplayed)) return true;
  WriteLogAt("引擎推送数据出错");
  return false;
}

std::string CreateStreamDirectory(const StreamIdentity& stream) {
  std::string directory(IsBlankString(stream.flowPath) ? kDefaultFlowPath : stream.flowPath);
  directory += DirectoryNameOf(stream.user);
  CreateDirectories(directory);
  return directory;
}

std::string WhyNotOpened(std::string_view name, const platform::File& file) {
  switch (file.GetFailure()) {
    case platform::File::Failure::kMissing:
      return Concat({name, " is missing"});
    case platform::File::Failure::kNotRegular:
      return Concat({name, " is not a regular file"});
    case platform::File::Failure::kNotOwn:
      return Concat({name, " is another user's file"});
    default:
      return Concat({name, " cannot be opened"});
  }
}

std::string WhyNotMade(std::string_view name, const platform::File& file) {
  if (file.GetFailure() == platform::File::Failure::kMissing) return Concat({name, " cannot be created"});
  return WhyNotOpened(name, file);
}

std::string LogUnusableStreamFiles(std::string_view directory, std::string_view why) {
  std::string line = Concat({"The stream files in ", directory, " cannot be used: ", why});
  WriteLogAt(line);
  return line;
}

void LogFreshStart(const StreamIdentity& stream, std::string_view reason) {
  WriteLogAt(Concat({"The stored streams of user ", stream.user, " start afresh: ", reason}));
}

}  // namespace QuendrixAPI
