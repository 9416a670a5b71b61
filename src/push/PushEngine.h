#pragma once

#include <memory>
#include <string_view>

#include "common/Locks.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// Stands between the pushed records of one trader object and its push queue. Any thread may call it.
class PushEngine {
 public:
  PushEngine();
  ~PushEngine();

  int Init(PushSession& session);
  int Release();

  void SetPrivateResume(int resumeType);
  void SetPublicResume(int resumeType);

  void OnPush(std::string_view record);
  bool Store(std::string_view record, bool isPrivate);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace QuendrixAPI
