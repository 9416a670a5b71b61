#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/File.h"
#include "push/PushEngineImp.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// Whose day a store holds: a store of another trading day, broker or user is not resumed.
struct StoreOwner {
  std::string tradingDay;
  std::string broker;
  std::string user;
  bool fits = true;  // false when a long trading day leaves no room for the broker and the user: never resumed
};

// The trading day's private records on disk, and how far the client has come in both streams.
//
// The position is written before the record's line, and a store is only resumed when it is of the login's trading day
// broker and user and has one whole line that unscrambles for every number up to its position, or up to the number
// before it, which a kill between the two writes leaves. A line that cannot be written takes the position back to the
// last line, and no more lines follow in that login. So the next login asks the server again for what was not stored,
// and for the whole day only when the store is damaged: a record may then come twice, but none is skipped.
class PrivateStreamFile {
 public:
  explicit PrivateStreamFile(PushSession& session) : m_session(session) {}

  // Resumes the day's store or starts a new one, and tells the session where the streams stand. Without its files it
  // keeps the positions for the login alone.
  UnkeptStream Open(const StreamIdentity& stream);
  void Close();
  // Has the private stream go on after a record that an earlier login of the trader object handed on, where the store
  // ends before it. The store then keeps no more lines until the next start.
  void ResumeAfter(int handedOn);
  int GetPrivateSequence() const { return m_privateSequence; }

  void Replay(const std::function<void(std::string_view)>& onRecord) const;
  // Skips a record whose number is not above its stream's position, and passes over a private one that does not follow
  // it: the first such record of a login is logged, and their count when the login ends.
  bool Append(std::string_view record, bool isPrivate);

 private:
  // Why the day's store cannot be resumed; nothing when it was.
  std::optional<std::string> Resume(const std::string& directory);
  // Why the store cannot start afresh; nothing when it did.
  std::optional<std::string> StartAfresh(const std::string& directory);
  bool WritePosition();
  bool WriteLine(std::string_view record);
  bool PassOverBreak(int sequence);
  void LogBreaks();
  static bool CannotStore(int sequence);

  PushSession& m_session;
  platform::File m_positionFile;
  platform::File m_recordFile;
  StoreOwner m_owner;
  int m_privateSequence = 0;        // the last private record that the client has had
  int m_storedPrivateSequence = 0;  // the position in the file: its line count, or one more while a line is written
  bool m_linesStopped = false;      // a line could not be written
  long long m_passedOver = 0;       // the login's private records that did not follow on
  int m_firstPassedOver = 0;
  int m_publicSequence = 0;
  std::string m_line;  // kept for its capacity
};

}  // namespace QuendrixAPI
