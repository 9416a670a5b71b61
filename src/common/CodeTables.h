#pragma once

#include <string_view>

// Conversions between the back end's codes and the API's.
namespace QuendrixAPI {

enum CodeTable {
  kDirectionToApi = 0,
  kDirectionToServer = 1,
  kHedgeToApi = 2,
  kHedgeToServer = 3,
  kPositionDirectionToApi = 4,
  kPositionDirectionToServer = 5,
  kOffsetToApi = 6,
  kOffsetToServer = 7,
  kOrderStatusToApi = 8,
  kPriceTypeToApi = 10,
  kPriceTypeToServer = 11,
  kTimeConditionToApi = 12,
  kTimeConditionToServer = 13,
  kOptionTypeToApi = 15,
  kProductClassToApi = 18,
  kProductClassToServer = 19,
  kExecFlagToApi = 20,
  kExecFlagToServer = 21,
  kStrategyDirectionToServer = 22,
  kStrategyOffsetToServer = 23,
  kStrategyOptionTypeToApi = 24,
  kOrderTypeToTradeKind = 26,
};

enum TextTable { kCurrencyToApi = 0, kCurrencyToServer = 1, kTransferCodeToApi = 2 };

enum CodeDirection { kToApi = 0, kToServer = 1 };

// What most tables give for a code they do not know.
inline constexpr char kUnknownCode = '@';

char ConvertCode(char code, CodeTable table);
// Empty for an unknown code.
std::string_view ConvertCodeText(std::string_view code, TextTable table);
// Empty for an unknown letter.
std::string_view GetOrderStatusText(char serverStatus);
char ConvertInstrumentStatus(std::string_view serverStatus, std::string_view exchange);
char ConvertHedgeFlag(char code, CodeDirection direction);
char ConvertConditionalOrderStatus(char status, char subStatus);

// Whether the back end's status letter says that an order can trade no more.
inline bool IsFinishedStatus(char serverStatus) {
  return std::string_view("bcdeq").find(serverStatus) != std::string_view::npos;
}

}  // namespace QuendrixAPI
