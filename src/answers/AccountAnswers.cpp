// The answers about an investor's account, its statements and its notices.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

TradingAccountRecord BeginAccount(const FundInOut& amounts, const CContext& session) {
  TradingAccountRecord account{};
  CopyLoginAccount(account, session);
  account.amount22 = amounts.amount3;
  SafeStrCopy(account.tradingDay, session.GetTradingDay());
  return account;
}

auto AccountReader(const Answer& answer) {
  return [amounts = answer.message.RecordAs<FundInOut>()](const CSList& row, const CContext& session) {
    TradingAccountRecord account = BeginAccount(amounts, session);
    account.amount6 = row.Double(7);
    account.amount10 = row.Double(19);
    account.amount11 = row.Double(20);
    account.amount12 = row.Double(9) + row.Double(10);
    account.amount13 = row.Double(22);
    account.amount14 = row.Double(11);
    account.amount15 = row.Double(13) + row.Double(14);
    account.amount17 = row.Double(12);
    account.amount18 = row.Double(15);
    account.amount19 = row.Double(16);
    account.amount20 = row.Double(21);
    account.amount21 = row.Double(8);
    account.amount26 = row.Double(26);
    account.amount27 = row.Double(25);
    account.amount28 = row.Double(24);
    account.amount29 = row.Double(23) - row.Double(13) - row.Double(14);
    SafeStrCopy(account.currency, "RMB");
    account.amount34 = row.Double(49);
    account.amount35 = row.Double(44);
    account.amount36 = row.Double(52);
    account.amount37 = row.Double(51);
    account.amount38 = row.Double(54);
    account.amount39 = row.Double(53);
    account.amount40 = row.Double(50);
    account.amount41 = row.Double(40);
    return account;
  };
}

auto OldAccountReader(const Answer& answer) {
  return [amounts = answer.message.RecordAs<FundInOut>()](const CSList& row, const CContext& session) {
    TradingAccountRecord account = BeginAccount(amounts, session);
    account.amount6 = row.Double(5);
    account.amount10 = amounts.amount1;
    account.amount11 = amounts.amount2;
    account.amount12 = row.Double(6) + row.Double(7);
    account.amount14 = row.Double(22);
    account.amount15 = row.Double(8) + row.Double(9);
    account.amount17 = row.Double(16);
    account.amount18 = row.Double(18);
    account.amount19 = row.Double(17);
    account.amount20 = row.Double(13);
    account.amount21 = row.Double(12);
    account.amount26 = row.Double(27);
    account.amount27 = row.Double(26);
    account.amount28 = row.Double(25);
    account.amount29 = row.Double(24) - row.Double(8) - row.Double(9);
    return account;
  };
}

InvestorRecord ReadInvestor(const CSList& row, const CContext& session) {
  InvestorRecord investor{};
  SafeStrCopy(investor.investor, row.Text(3));
  SafeStrCopy(investor.broker, session.GetLoginInfo().broker);
  SafeStrCopy(investor.text3, row.Text(21));
  SafeStrCopy(investor.text4, row.Text(5));
  investor.code5 = 'x';
  SafeStrCopy(investor.text6, row.Text(6));
  investor.number7 = 1;
  SafeStrCopy(investor.text8, row.Text(8));
  SafeStrCopy(investor.text9, row.Text(12));
  SafeStrCopy(investor.text10, row.Text(32));
  SafeStrCopy(investor.text11, row.Text(25));
  return investor;
}

TradingCodeRecord ReadTradingCode(const CSList& row, const CContext& session) {
  TradingCodeRecord code{};
  SafeStrCopy(code.investor, row.Text(3));
  SafeStrCopy(code.broker, session.GetLoginInfo().broker);
  SafeStrCopy(code.exchange, session.TranslateExchangeCode(row.Text(4), kServerCodeToId));
  SafeStrCopy(code.tradingCode, row.Text(5));
  // An int, but clients compare it with the characters.
  code.codeState = row.Int(6) == 2 && TextOf(code.exchange) != "CFFEX" ? int{'2'} : int{'1'};
  code.hedgeFlag = ConvertCode(row.Code(8), kHedgeToApi);
  return code;
}

CFMMCTradingAccountKeyRecord ReadAccountKey(const CSList& row, const CContext& session) {
  CFMMCTradingAccountKeyRecord key{};
  SafeStrCopy(key.broker, session.GetLoginInfo().broker);
  SafeStrCopy(key.text2, row.Text(5));
  SafeStrCopy(key.account, row.Text(4));
  key.number4 = row.Int(6);
  SafeStrCopy(key.accountKey, Concat({row.Text(7), row.Text(8), row.Text(9)}));
  return key;
}

BrokerTradingParamsRecord ReadTradingParams(const CSList& row, const CContext& session) {
  BrokerTradingParamsRecord params{};
  CopyLoginAccount(params, session);
  params.code3 = '4';
  params.code4 = row.Text(5) == "T1" ? '2' : '1';
  params.code5 = '0';
  return params;
}

SettlementInfoRecord ReadStatementLine(const CSList& row, const CContext& session) {
  SettlementInfoRecord line{};
  SafeStrCopy(line.tradingDay, session.GetTradingDay());
  CopyLoginAccount(line, session);
  SafeStrCopy(line.content, Concat({row.Text(3), "\r\n"}));
  return line;
}

NoticeRecord ReadNotice(const CSList& row, const CContext& session) {
  NoticeRecord notice{};
  SafeStrCopy(notice.broker, session.GetLoginInfo().broker);
  SafeStrCopy(notice.content, row.Text(3));
  return notice;
}

TradingNoticeRecord ReadTradingNotice(const CSList& row, const CContext& session) {
  TradingNoticeRecord notice{};
  SafeStrCopy(notice.broker, session.GetLoginInfo().broker);
  notice.code2 = '1';
  SafeStrCopy(notice.investor, row.Text(3));
  SafeStrCopy(notice.text6, row.Text(8));
  notice.number7 = row.Int(9);
  SafeStrCopy(notice.content, row.Text(6));
  return notice;
}

}  // namespace

void COnRspQueryThread::HandleRspQryTradingAccount_6114(const Answer& answer) {
  DeliverRow(answer, AccountReader(answer), &TraderSpi::OnRspQryTradingAccount,
             CInterfaceLog::OnRspQryTradingAccount_log);
}

void COnRspQueryThread::HandleRspQryTradingAccount_6012(const Answer& answer) {
  DeliverIfFilled(answer, OldAccountReader(answer), &TraderSpi::OnRspQryTradingAccount,
                  CInterfaceLog::OnRspQryTradingAccount_log);
}

void COnRspQueryThread::HandleRspQryInvestor(const Answer& answer) {
  DeliverRow(answer, ReadInvestor, &TraderSpi::OnRspQryInvestor, CInterfaceLog::OnRspQryInvestor_log);
}

void COnRspQueryThread::HandleRspQryTradingCode(const Answer& answer) {
  DeliverRow(answer, ReadTradingCode, &TraderSpi::OnRspQryTradingCode, CInterfaceLog::OnRspQryTradingCode_log);
}

void COnRspQueryThread::HandleRspQryCFMMCTradingAccountKey(const Answer& answer) {
  DeliverIfFilled(answer, ReadAccountKey, &TraderSpi::OnRspQryCFMMCTradingAccountKey,
                  CInterfaceLog::OnRspQryCFMMCTradingAccountKey_log);
}

void COnRspQueryThread::HandleRspQryBrokerTradingParams(const Answer& answer) {
  DeliverRow(answer, ReadTradingParams, &TraderSpi::OnRspQryBrokerTradingParams,
             CInterfaceLog::OnRspQryBrokerTradingParams_log);
}

void COnRspQueryThread::HandleRspQrySettlementInfo(const Answer& answer) {
  DeliverRow(answer, ReadStatementLine, &TraderSpi::OnRspQrySettlementInfo, CInterfaceLog::OnRspQrySettlementInfo_log);
}

void COnRspQueryThread::HandleRspQryNotice(const Answer& answer) {
  DeliverRow(answer, ReadNotice, &TraderSpi::OnRspQryNotice, CInterfaceLog::OnRspQryNotice_log);
}

void COnRspQueryThread::HandleRspQryTradingNotice(const Answer& answer) {
  DeliverRow(answer, ReadTradingNotice, &TraderSpi::OnRspQryTradingNotice, CInterfaceLog::OnRspQryTradingNotice_log);
}

}  // namespace QuendrixAPI
