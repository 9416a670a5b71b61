#include "trader/AnswerTexts.h"

#include "trader/PushText.h"

namespace QuendrixAPI {

std::string OrderInsertText(const CSList& answer, std::string_view user) {
  using namespace order_field;
  return PushText(kTopicOrder)
      .Set(push_field::kInvestor, user)
      .CopyRun(kLocalOrderNo, answer, 4, 32)
      .Set(kKeepsVolumeTraded, 0)
      .Set(kErrorCode, 0)
      .CopyRun(kBusinessUnit, answer, 33, 41)
      .Text();
}

std::string CombOrderInsertText(const CSList& answer) {
  using namespace comb_order_field;
  return PushText(kTopicCombOrder)
      .CopyRun(push_field::kInvestor, answer, 4, 36)
      .Set(kErrorCode, 0)
      .CopyRun(kUserProductInfo, answer, 45, 47)
      .Text();
}

std::string OrderActionText(const CSList& answer, std::string_view user, const OrderRecord& order) {
  using namespace order_field;
  return PushText(kTopicOrderChange)
      .Set(push_field::kInvestor, user)
      .Copy(kLocalOrderNo, answer, {5, 14})
      .Set(kInstrument, TextOf(order.instrument))
      .Copy(kStatus, answer, {7, 8})
      .Copy(kVolume, answer, {9})
      .Copy(kVolumeTraded, answer, {11, 12, 10})
      .Copy(kCancelTime, answer, {13})
      .Copy(kBusinessUnit, answer, {15})
      .Set(kSettlementId, 0)
      .Copy(kActiveTime, answer, {16})
      .Set(kUserProductInfo, TextOf(order.userProductInfo))
      .Copy(50, answer, {17, 18})
      .Text();
}

std::string CombOrderActionText(const CSList& answer) {
  return PushText(kTopicCombOrderChange)
      .CopyRun(push_field::kInvestor, answer, 4, 36)
      .Set(comb_order_field::kErrorCode, 0)
      .EndAt(44)
      .Text();
}

std::string ExecOrderInsertText(const CSList& answer, std::string_view user) {
  using namespace exec_order_field;
  return PushText(kTopicExecOrder)
      .Set(push_field::kInvestor, user)
      .CopyRun(kLocalOrderNo, answer, 5, 19)
      .Copy(kOrderSequence, answer, {20})
      .CopyRun(kBusinessUnit, answer, 21, 34)
      .Text();
}

std::string ExecOrderActionText(const CSList& answer, std::string_view user, const ExecOrderRecord& order) {
  using namespace exec_order_field;
  return PushText(kTopicExecOrderChange)
      .Set(push_field::kInvestor, user)
      .CopyRun(kLocalOrderNo, answer, 5, 12)
      .CopyRun(19, answer, 13, 15)
      .Copy(kOrderSequence, answer, {16})
      .Copy(kBusinessUnit, answer, {17, 18})
      .Set(kUserProductInfo, TextOf(order.userProductInfo))
      .CopyRun(34, answer, 20, 22)
      .CopyRun(kDirection, answer, 23, 25)
      .Text();
}

}  // namespace QuendrixAPI
