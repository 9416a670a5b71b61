#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/File.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// The trading day's private records on disk, and how far the client has come in both streams.
//
// The position is written before the record's line, and a store is only resumed when it has one whole line for every
// number up to its position. So whatever a kill or a full disk leaves behind is either exact or makes the next login
// ask the server for the whole day: a record may then come twice, but none is skipped.
class PrivateStreamFile {
 public:
  explicit PrivateStreamFile(PushSession& session) : m_session(session) {}

  // Resumes the day's store or starts a new one, and tells the session where the streams stand.
  bool Open(const StreamIdentity& stream);
  void Close();

  void Replay(const std::function<void(std::string_view)>& onRecord) const;
  // Skips a record whose number is not above its stream's position.
  bool Append(std::string_view record, bool isPrivate);

 private:
  bool Resume(const std::string& directory);
  bool StartAfresh(const std::string& directory);
  bool WritePosition();
  bool WriteLine(std::string_view record);

  PushSession& m_session;
  platform::File m_positionFile;
  platform::File m_recordFile;
  std::string m_tradingDay;
  int m_privateSequence = 0;
  int m_publicSequence = 0;
  std::string m_line;  // kept for its capacity
};

}  // namespace QuendrixAPI
