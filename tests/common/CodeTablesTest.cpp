#include <gmock/gmock.h>

#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

// Every row of a table as "<code><result>", in the order of the codes. NUL is shown as '~' and a blank as '_'.
std::string RowsOf(int table, char unknown) {
  const auto shown = [](char c) { return c == '\0' ? '~' : c == ' ' ? '_' : c; };
  std::string rows;
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<char>(byte);
    const char result = ConvertCode(code, static_cast<CodeTable>(table));
    if (result != unknown) rows += {shown(code), shown(result), ' '};
  }
  return rows;
}

TEST(CodeTables, HoldExactlyTheAgreedRows) {
  const std::map<int, std::string> tables = {
      {0, "00 11 "},
      {1, "00 11 "},
      {2, "_1 01 13 22 31 "},
      {3, "~_ 10 22 31 "},
      {4, "02 13 "},
      {5, "20 31 "},
      {6, "00 11 23 "},
      {7, "00 11 21 32 41 51 61 "},
      {8, "~a _a a3 b5 c0 d5 e5 f3 ga n3 p1 q5 s3 "},
      {9, ""},
      {10, "02 11 23 "},
      {11, "10 20 32 "},
      {12, "~3 _3 03 13 21 "},
      {13, "~0 _0 12 20 30 40 50 60 "},
      {15, "C1 P2 "},
      {18, "11 21 31 41 56 66 72 86 "},
      {19, "11 27 65 "},
      {20, "01 10 "},
      {21, "01 10 "},
      {22, "00 11 "},
      {23, "00 11 21 32 41 51 61 "},
      {24, "C1 P2 "},
      {26, "00 21 52 "},
  };
  for (const auto& [table, rows] : tables) {
    const char unknown = table == 19 || table == 22 || table == 23 ? ' ' : '@';
    EXPECT_EQ(RowsOf(table, unknown), rows) << "table " << table;
  }
}

TEST(CodeTables, ReadAnInstrumentStatusByItsExchange) {
  const std::tuple<const char*, const char*, char> cases[] = {
      {"11", "DCE", '0'}, {"11", "CZCE", '1'},    {"2", "INIT", '6'},  {"6", "SHFE", '6'},
      {"7", "SHFE", '@'}, {"2", "CFFEXtra", '2'}, {"159", "DCE", '2'}, {"2", "INE", '@'},
  };
  for (const auto& [status, exchange, expected] : cases) {
    EXPECT_EQ(ConvertInstrumentStatus(status, exchange), expected) << exchange << ' ' << status;
  }
}

TEST(CodeTables, ReadAConditionalOrderStatusWithItsSubStatus) {
  for (const char* row : {"0x0", "151", "203", "234", "256", "2x3", "325", "367", "378", "3x2", "dx2", "ex1", " x1"}) {
    EXPECT_EQ(ConvertConditionalOrderStatus(row[0], row[1]), row[2]) << row;
  }
}

TEST(CodeTables, GiveTextsInGbk) {
  EXPECT_EQ(GetOrderStatusText('c'), "\xC8\xAB\xB2\xBF\xB3\xC9\xBD\xBB");
  EXPECT_EQ(GetOrderStatusText('z'), "");
  EXPECT_EQ(ConvertCodeText("2", kCurrencyToApi), "USD");
  EXPECT_EQ(ConvertCodeText("HKD", kCurrencyToServer), "3");
  EXPECT_EQ(ConvertCodeText("05", kTransferCodeToApi), "204002");
  EXPECT_EQ(ConvertCodeText("4", kCurrencyToApi), "");
}

}  // namespace
}  // namespace QuendrixAPI
