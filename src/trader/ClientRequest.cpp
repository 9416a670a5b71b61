#include "trader/ClientRequest.h"

namespace QuendrixAPI {
namespace {

constexpr double kLowestLegalPrice = -0.00001;

std::string RefusalText(RefusalKind kind, std::string_view operation, InputFault fault) {
  switch (kind) {
    case kTooManyRequests:
      return Concat(
          {"The request instruction of function ", operation, " over the max quantity of unhandled requests!"});
    case kNoPermission:
      return "The investor does not have permission to order!";
    case kNotRealised:
      return Concat({"Function ", operation, " has not been realized!"});
    case kBadInput:
      return Concat({"The input parameters of function ", operation, " ", fault.empty() ? "is NULL" : fault, "!"});
    case kNotLoggedIn:
      return "The investor does not have logined yet!";
    case kIllegalPrice:
      return Concat({"Function ", operation, " has illegal price!"});
    case kUnknownExerciseKind:
      break;
  }
  return {};
}

}  // namespace

int PostErrorRsp(const CContext& context, std::string_view operation, int requestId, RefusalKind kind,
                 InputFault fault) {
  context.Queues().tradeAnswers.Push({.instanceId = context.GetInstanceId(),
                                      .key = kind,
                                      .requestId = requestId,
                                      .text = RefusalText(kind, operation, fault)});
  return -kind;
}

bool IsIllegalPrice(double price) { return price == kNoValue || price < kLowestLegalPrice; }

bool IsNewReference(CContext& context, TextArg reference) {
  return ToInt(Trimmed(reference)) > context.UpdateMaxOrderRef();
}

int ClientRequest::Queue(Road road, const RequestText& text) {
  if (const auto kind = text.Refusal()) return Refuse(*kind, text.Fault());
  MessageQueue& queue = road == kTradeRoad ? m_context.Queues().tradeRequests : m_context.Queues().queryRequests;
  const bool queued = queue.Push({.instanceId = m_context.GetInstanceId(),
                                  .key = text.Key(),
                                  .requestId = m_requestId,
                                  .text = text.Text(),
                                  .record = std::move(m_record),
                                  .madeAt = std::chrono::steady_clock::now()});
  return queued ? 0 : Refuse(kTooManyRequests);
}

}  // namespace QuendrixAPI
