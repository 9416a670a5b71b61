#pragma once

#include <string>
#include <string_view>

#include "api/QXTradeAPI.h"
#include "common/CSList.h"

// The pushed records that stand for the answers to accepted requests. A cancel's answer lacks some fields, which come
// from the cached order.
namespace QuendrixAPI {

std::string OrderInsertText(const CSList& answer, std::string_view user);
std::string CombOrderInsertText(const CSList& answer);
std::string OrderActionText(const CSList& answer, std::string_view user, const OrderRecord& order);
std::string CombOrderActionText(const CSList& answer);

std::string ExecOrderInsertText(const CSList& answer, std::string_view user);
std::string ExecOrderActionText(const CSList& answer, std::string_view user, const ExecOrderRecord& order);

}  // namespace QuendrixAPI
