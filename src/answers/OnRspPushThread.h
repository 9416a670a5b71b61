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

  // OrderPushes.cpp
  static void HandlePush16002(const Answer& push);
  static void HandlePush16004(const Answer& push);
  static void HandlePush16005(const Answer& push);
  static void HandlePush16008(const Answer& push);
  static void HandlePush16009(const Answer& push);
  static void ReportOrderActionError_16004(const Answer& push, const OrderRecord& order);
  static void ReportOrderActionError_16009(const Answer& push, const OrderRecord& order);

  // ExecOrderPushes.cpp
  static void HandlePush16012(const Answer& push);
  static void HandlePush16013(const Answer& push);
  static void ReportExecOrderActionError(const Answer& push, const ExecOrderRecord& order);

  // QuotePushes.cpp
  static void HandlePush16014(const Answer& push);

  // NoticePushes.cpp
  static void HandlePush16006(const Answer& push);
  static void HandlePush16007(const Answer& push);

  // ConditionalOrderPushes.cpp
  static void HandlePush16003(const Answer& push);
};

}  // namespace QuendrixAPI
