#include "answers/OnRspPushThread.h"

namespace QuendrixAPI {

COnRspPushThread::COnRspPushThread(MessageQueue& pushes, const TraderTable& instances)
    : CWorker("qx-push-rsp", pushes, instances,
              {
                  {kTooManyRequests, HandleRspError},
                  {kNoPermission, HandleRspError},
                  {kNotRealised, HandleRspError},
                  {kBadInput, HandleRspError},
                  {kNotLoggedIn, HandleRspError},
                  {kTopicOrder, HandlePush16002},
                  {kTopicOrderChange, HandlePush16004},
                  {kTopicTrade, HandlePush16005},
                  {kTopicNotice, HandlePush16006},
                  {kTopicForcedDisconnection, HandlePush16007},
                  {kTopicCombOrder, HandlePush16008},
                  {kTopicCombOrderChange, HandlePush16009},
                  {kTopicConditionalOrder, HandlePush16003},
                  {kTopicExecOrder, HandlePush16012},
                  {kTopicExecOrderChange, HandlePush16013},
                  {kTopicQuote, HandlePush16014},
                  {kTopicQuoteChange, HandlePush16014},
              },
              HandleDefault) {}

void COnRspPushThread::Dispatch(const Answer& push) {
  // A login has waited here for the last session's pushes. The record tells it from a push with that topic.
  if (push.message.record.has_value()) return ResumeLogin(push);
  CWorker::Dispatch(push);
  push.context.GetPushEngine().AfterCallback(push.message.key);
  push.context.Stream().OnDelivered();
}

// The login was taken when the client made it: the client's requests that have filled the queue since do not keep it
// out.
void COnRspPushThread::ResumeLogin(const Answer& login) {
  login.context.Queues().tradeRequests.PushAlways(login.message);
}

void COnRspPushThread::HandleDefault(const Answer& push) {
  if (push.context.GetSystemParams().pa5457 && push.row.Text(push_field::kKind) == "B") {
    push.context.GetPushEngine().Store(push.message.text, push.message.key == kTopicBankTransfer);
  }
}

}  // namespace QuendrixAPI
