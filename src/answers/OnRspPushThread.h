#pragma once

#include "answers/Answer.h"

namespace QuendrixAPI {

// Turns each pushed record into a callback, in the order in which the push engines delivered them.
class COnRspPushThread final : public TraderWorker<Answer> {
 public:
  COnRspPushThread(MessageQueue& pushes, const TraderTable& instances);

 private:
  void Dispatch(const Answer& push) override;

  // OnRspPushThread.cpp
  static void HandleDefault(const Answer& push);
  static void ResumeLogin(const Answer& login);
};

}  // namespace QuendrixAPI
