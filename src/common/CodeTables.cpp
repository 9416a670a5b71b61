#include "common/CodeTables.h"

#include <span>

namespace QuendrixAPI {
namespace {

using namespace std::string_view_literals;

// Converts each character of `from` to the one at the same place in `to`.
char Map(char code, std::string_view from, std::string_view to, char unknown = kUnknownCode) {
  const std::size_t place = from.find(code);
  return place == std::string_view::npos ? unknown : to[place];
}

char MapOffsetToServer(char code, char unknown) { return Map(code, "0123456", "0112111", unknown); }

struct TextRow {
  std::string_view from;
  std::string_view to;
};

std::string_view Lookup(std::string_view code, std::span<const TextRow> rows) {
  for (const TextRow& row : rows) {
    if (row.from == code) return row.to;
  }
  return "";
}

constexpr TextRow kCurrenciesToApi[] = {{"1", "RMB"}, {"2", "USD"}, {"3", "HKD"}};
constexpr TextRow kCurrenciesToServer[] = {{"RMB", "1"}, {"USD", "2"}, {"HKD", "3"}};
constexpr TextRow kTransferCodes[] = {{"01", "202001"}, {"02", "202002"}, {"05", "204002"}};

constexpr TextRow kOrderStatusTexts[] = {
    {"n", "等待发出"}, {"a", "已经报入"}, {"p", "部分成交"}, {"c", "全部成交"}, {"f", "等待撤除"}, {"m", "系统撤消"},
    {"q", "场内拒绝"}, {"d", "已经撤销"}, {"e", "错误委托"}, {"s", "正在申报"}, {"b", "部成部撤"},
};

constexpr TextRow kInitStatuses[] = {{"0", "0"}, {"1", "2"}, {"2", "6"}, {"3", "1"}, {"4", "1"}, {"6", "1"}};
constexpr TextRow kCzceStatuses[] = {{"1", "0"}, {"5", "1"},  {"11", "1"}, {"6", "1"}, {"4", "2"}, {"9", "2"},
                                     {"3", "3"}, {"13", "4"}, {"14", "5"}, {"7", "6"}, {"10", "6"}};
constexpr TextRow kDceStatuses[] = {{"11", "0"}, {"40", "1"}, {"16", "1"}, {"15", "2"}, {"12", "3"},
                                    {"13", "4"}, {"14", "5"}, {"17", "6"}, {"50", "6"}};
constexpr TextRow kUnchangedStatuses[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"},
                                          {"4", "4"}, {"5", "5"}, {"6", "6"}};

std::span<const TextRow> InstrumentStatusesOf(std::string_view exchange) {
  if (exchange == "INIT") return kInitStatuses;
  if (exchange == "CZCE") return kCzceStatuses;
  if (exchange == "DCE") return kDceStatuses;
  if (exchange == "SHFE" || exchange == "CFFEX") return kUnchangedStatuses;
  return {};
}

}  // namespace

char ConvertCode(char code, CodeTable table) {
  // The tables of query filters give a blank for a code they do not know.
  constexpr char kNoFilter = ' ';
  switch (table) {
    case kDirectionToApi:
    case kDirectionToServer:
      return Map(code, "01", "01");
    case kHedgeToApi:
      return Map(code, " 0123", "11321");
    case kHedgeToServer:
      return Map(code, "123\0"sv, "021 ");
    case kPositionDirectionToApi:
      return Map(code, "01", "23");
    case kPositionDirectionToServer:
      return Map(code, "23", "01");
    case kOffsetToApi:
      return Map(code, "012", "013");
    case kOffsetToServer:
      return MapOffsetToServer(code, kUnknownCode);
    case kOrderStatusToApi:
      return Map(code, "cpnsafbdeqg \0"sv, "0133335555aaa");
    case kPriceTypeToApi:
      return Map(code, "012", "213");
    case kPriceTypeToServer:
      return Map(code, "123", "002");
    case kTimeConditionToApi:
      return Map(code, "201 \0"sv, "13333");
    case kTimeConditionToServer:
      return Map(code, "123456 \0"sv, "20000000");
    case kOptionTypeToApi:
    case kStrategyOptionTypeToApi:
      return Map(code, "CP", "12");
    case kProductClassToApi:
      return Map(code, "12345687", "11116662");
    case kProductClassToServer:
      return Map(code, "126", "175", kNoFilter);
    case kExecFlagToApi:
    case kExecFlagToServer:
      return Map(code, "01", "10");
    case kStrategyDirectionToServer:
      return Map(code, "01", "01", kNoFilter);
    case kStrategyOffsetToServer:
      return MapOffsetToServer(code, kNoFilter);
    case kOrderTypeToTradeKind:
      return Map(code, "025", "012");
  }
  return kUnknownCode;
}

std::string_view ConvertCodeText(std::string_view code, TextTable table) {
  switch (table) {
    case kCurrencyToApi:
      return Lookup(code, kCurrenciesToApi);
    case kCurrencyToServer:
      return Lookup(code, kCurrenciesToServer);
    case kTransferCodeToApi:
      return Lookup(code, kTransferCodes);
  }
  return "";
}

std::string_view GetOrderStatusText(char serverStatus) { return Lookup({&serverStatus, 1}, kOrderStatusTexts); }

char ConvertInstrumentStatus(std::string_view serverStatus, std::string_view exchange) {
  constexpr std::size_t kStatusLength = 2;
  constexpr std::size_t kExchangeLength = 5;
  const std::string_view status =
      Lookup(serverStatus.substr(0, kStatusLength), InstrumentStatusesOf(exchange.substr(0, kExchangeLength)));
  return status.empty() ? kUnknownCode : status.front();
}

char ConvertHedgeFlag(char code, CodeDirection direction) {
  switch (direction) {
    case kToApi:
      return ConvertCode(code, kHedgeToApi);
    case kToServer:
      return ConvertCode(code, kHedgeToServer);
  }
  return kUnknownCode;
}

char ConvertConditionalOrderStatus(char status, char subStatus) {
  switch (status) {
    case '0':
      return '0';
    case '2':
      return Map(subStatus, "035", "346", '3');
    case '3':
      return Map(subStatus, "267", "578", '2');
    case 'd':
      return '2';
    default:
      return '1';
  }
}

}  // namespace QuendrixAPI
