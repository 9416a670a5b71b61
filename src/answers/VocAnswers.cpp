// The answers about strategies, transfer information, notices and product links.
#include <cstddef>

#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

CloseStrategyRecord ReadCloseStrategy(const CSList& row, const CContext& session) {
  constexpr std::size_t kFlagPlace = 4;
  const std::string_view flags = row.Text(5);
  CloseStrategyRecord strategy{};
  SafeStrCopy(strategy.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  SafeStrCopy(strategy.text2, row.Text(4));
  strategy.flag3 = flags.size() > kFlagPlace ? flags[kFlagPlace] : '\0';
  return strategy;
}

char CodeOrBlank(char code, CodeTable table) {
  const char converted = ConvertCode(code, table);
  return converted == kUnknownCode ? ' ' : converted;
}

CombStrategyRecord ReadCombStrategy(const CSList& row, const CContext& session) {
  CombStrategyRecord strategy{};
  SafeStrCopy(strategy.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  SafeStrCopy(strategy.strategyCode, row.Text(4));
  strategy.flag3 = row.Code(5);
  strategy.direction = CodeOrBlank(row.Code(6), kDirectionToApi);
  strategy.offsetFlags[0] = CodeOrBlank(row.Code(7), kOffsetToApi);
  strategy.number6 = row.Int(8);
  int field = 9;
  for (CombStrategyLegRecord& leg : strategy.legs) {
    leg.direction = CodeOrBlank(row.Code(field++), kDirectionToApi);
    leg.offsetFlag = CodeOrBlank(row.Code(field++), kOffsetToApi);
    leg.value3 = row.Double(field++);
    leg.signFlag = row.Text(field++) == "-1" ? '2' : '1';
    leg.value5 = row.Double(field++);
  }
  SafeStrCopy(strategy.text8, row.Text(29));
  return strategy;
}

// The record lists its four legs flat, so a leg is named by its members. Its mark stands behind it.
struct OptionLeg {
  char& direction;
  char& optionType;
  char& flag;
  char& offsetFlag;
  double& value1;
  double& value2;
  char& nextMark;
};

void ReadOptionLeg(const CSList& row, int first, const OptionLeg& leg) {
  leg.direction = ConvertCode(row.Code(first), kDirectionToApi);
  leg.optionType = ConvertCode(row.Code(first + 1), kStrategyOptionTypeToApi);
  leg.flag = row.Code(first + 2);
  leg.offsetFlag = ConvertCode(row.Code(first + 3), kOffsetToApi);
  leg.value1 = row.Double(first + 4);
  leg.value2 = row.Double(first + 5);
  leg.nextMark = row.Code(first + 6);
}

OptionCombStrategyRecord ReadOptionCombStrategy(const CSList& row, const CContext& session) {
  OptionCombStrategyRecord s{};
  SafeStrCopy(s.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  SafeStrCopy(s.strategyCode, row.Text(4));
  s.direction = ConvertCode(row.Code(5), kDirectionToApi);
  SafeStrCopy(s.text4, row.Text(6));
  s.number5 = row.Int(8);
  ReadOptionLeg(
      row, 9,
      {s.leg1Direction, s.leg1OptionType, s.leg1Flag, s.leg1OffsetFlag, s.leg1Value1, s.leg1Value2, s.leg2Mark});
  ReadOptionLeg(
      row, 16,
      {s.leg2Direction, s.leg2OptionType, s.leg2Flag, s.leg2OffsetFlag, s.leg2Value1, s.leg2Value2, s.leg3Mark});
  ReadOptionLeg(
      row, 23,
      {s.leg3Direction, s.leg3OptionType, s.leg3Flag, s.leg3OffsetFlag, s.leg3Value1, s.leg3Value2, s.leg4Mark});
  ReadOptionLeg(
      row, 30,
      {s.leg4Direction, s.leg4OptionType, s.leg4Flag, s.leg4OffsetFlag, s.leg4Value1, s.leg4Value2, s.closingMark});
  return s;
}

TransferInfoRecord ReadTransferInfo(const CSList& row, const CContext&) {
  TransferInfoRecord info{};
  SafeStrCopy(info.text1, row.Text(4));
  SafeStrCopy(info.text2, row.Text(5));
  SafeStrCopy(info.text3, row.Text(6));
  SafeStrCopy(info.text4, row.Text(7));
  info.amount5 = row.Double(8);
  info.amount6 = row.Double(9);
  info.amount7 = row.Double(10);
  info.amount8 = row.Double(11);
  info.amount9 = row.Double(12);
  info.amount10 = row.Double(13);
  SafeStrCopy(info.currency, ConvertCodeText(row.Text(14), kCurrencyToApi));
  return info;
}

QXTradingNoticeRecord ReadTradingNotice(const CSList& row, const CContext& session) {
  QXTradingNoticeRecord notice{};
  SafeStrCopy(notice.broker, session.GetLoginInfo().broker);
  SafeStrCopy(notice.investor, row.Text(3));
  notice.noticeKind = row.Code(4);
  SafeStrCopy(notice.text4, row.Text(5));
  SafeStrCopy(notice.content, row.Text(6));
  SafeStrCopy(notice.text6, row.Text(7));
  SafeStrCopy(notice.sendTime, row.Text(8));
  notice.sequenceNo = row.Int(9);
  notice.flag9 = row.Code(10);
  return notice;
}

// The query thread has filled all but the address, from the first answer.
auto ProductLinkReader(const Answer& answer) {
  return [&answer](const CSList& row, const CContext&) {
    constexpr std::size_t kMaxUrlLength = 1023;
    auto link = answer.message.RecordAs<UserProductUrlRecord>();
    SafeStrCopy(link.url, row.Text(7).substr(0, kMaxUrlLength));
    return link;
  };
}

}  // namespace

void COnRspQueryThread::HandleRspQryCloseStrategy(const Answer& answer) {
  DeliverRow(answer, ReadCloseStrategy, &CQXVocSpi::OnRspQryCloseStrategy, CInterfaceLog::OnRspQryCloseStrategy_log);
}

void COnRspQueryThread::HandleRspQryCombStrategy(const Answer& answer) {
  DeliverRow(answer, ReadCombStrategy, &CQXVocSpi::OnRspQryCombStrategy, CInterfaceLog::OnRspQryCombStrategy_log);
}

void COnRspQueryThread::HandleRspQryOptionCombStrategy(const Answer& answer) {
  DeliverRow(answer, ReadOptionCombStrategy, &CQXVocSpi::OnRspQryOptionCombStrategy, kNoLog);
}

void COnRspQueryThread::HandleRspQryTransferInfo(const Answer& answer) {
  DeliverIfFilled(answer, ReadTransferInfo, &CQXVocSpi::OnRspQryTransferInfo, kNoLog);
}

void COnRspQueryThread::HandleRspQryQXTradingNotice(const Answer& answer) {
  DeliverRow(answer, ReadTradingNotice, &CQXVocSpi::OnRspQryQXTradingNotice, kNoLog);
}

void COnRspQueryThread::HandleRspQryUserProductUrl(const Answer& answer) {
  DeliverRow(answer, ProductLinkReader(answer), &CQXVocSpi::OnRspQryUserProductUrl,
             CInterfaceLog::OnRspQryUserProductUrl_log);
}

}  // namespace QuendrixAPI
