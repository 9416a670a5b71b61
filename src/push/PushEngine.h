#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Locks.h"
#include "push/PushEngineImp.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// Stands between the pushed records of one trader object and its push queue. Any thread may call it: its lock puts the
// server's records and the library's own into one order. Outside a login it ignores every call but Init.
class PushEngine {
 public:
  // Starts a login's stream, in place of an earlier login's. A numbered stream replays what the day has stored. Gives
  // why the flow path cannot keep the stream, when it cannot: the engine then goes on for the login alone.
  UnkeptStream Init(PushSession& session);
  // Ends the login, and hands on to the next login of its stream in the process what the client has had.
  int Release();
  ~PushEngine() { Release(); }

  void SetPrivateResume(int resumeType);
  void SetPublicResume(int resumeType);

  void OnPush(std::string_view record);
  // For the records that wait while orders are fetched, each once and in order from the first: fetches the order of a
  // fill that the engine does not know and that no record before it brings, so that it is fetched in the same wait.
  // Begin starts again from the first record that waits.
  void BeginLookAhead();
  void LookAhead(std::string_view record);
  // For the push thread, with every record that it has handled. From then on it counts as received.
  void AfterCallback(int topic);
  // Keeps a record of a numbered stream once the client has had it. False when nothing could be written.
  bool Store(std::string_view record, bool isPrivate);

 private:
  RecursiveMutex m_lock;                              // guards the implementation with its tables and files
  std::unique_ptr<push_engine_imp> m_implementation;  // m_lock
  StreamIdentity m_stream;                            // m_lock; of the implementation's login
};

}  // namespace QuendrixAPI
