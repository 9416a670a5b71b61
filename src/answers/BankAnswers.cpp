// The answers about banks, transfers and the balance at a bank.
#include "answers/BankSerial.h"
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

ContractBankRecord ReadContractBank(const CSList& row, const CContext& session) {
  ContractBankRecord bank{};
  SafeStrCopy(bank.broker, session.GetLoginInfo().broker);
  SafeStrCopy(bank.bank, row.Text(4));
  SafeStrCopy(bank.bankName, row.Text(5));
  return bank;
}

AccountregisterRecord ReadAccountregister(const CSList& row, const CContext& session) {
  AccountregisterRecord account{};
  SafeStrCopy(account.tradingDay, session.GetTradingDay());
  SafeStrCopy(account.bank, row.Text(4));
  SafeStrCopy(account.bankAccount, row.Text(6));
  SafeStrCopy(account.broker, session.GetLoginInfo().broker);
  SafeStrCopy(account.account, row.Text(3));
  SafeStrCopy(account.currency, "RMB");
  account.code17 = row.Code(8);
  return account;
}

TransferSerialRecord ReadTransferSerial(const CSList& row, const CContext& session) {
  const std::string_view serial = BankSerialOf(row.Text(3));
  TransferSerialRecord transfer{};
  transfer.serialNumber1 = ToInt(serial);
  SafeStrCopy(transfer.text2, row.Text(8));
  SafeStrCopy(transfer.text3, row.Text(8));
  SafeStrCopy(transfer.text4, row.Text(18));
  SafeStrCopy(transfer.tradeCode, ConvertCodeText(row.Text(17), kTransferCodeToApi));
  SafeStrCopy(transfer.bank, row.Text(14));
  transfer.code9 = '1';
  SafeStrCopy(transfer.bankAccount, row.Text(6));
  SafeStrCopy(transfer.serialText, serial);
  CopyLoginAccount(transfer, session);
  SafeStrCopy(transfer.account, row.Text(4));
  transfer.serialNumber2 = ToInt(serial);
  SafeStrCopy(transfer.currency, ConvertCodeText(row.Text(19), kCurrencyToApi));
  transfer.amount = row.Double(11);
  transfer.code24 = '1';
  SafeStrCopy(transfer.text25, row.Text(7));
  return transfer;
}

// The fields that the answer and the notice of a balance share.
template <class Record>
Record ReadBalance(const Answer& answer) {
  const CSList& row = answer.row;
  const CContext& session = answer.context;
  const std::string_view serial = BankSerialOf(row.Text(3));
  Record balance{};
  SafeStrCopy(balance.tradeCode, kTradeCodeBankBalance);
  SafeStrCopy(balance.bank, row.Text(14));
  SafeStrCopy(balance.broker, session.GetLoginInfo().broker);
  SafeStrCopy(balance.tradeDate, session.GetTradingDay());
  SafeStrCopy(balance.tradeTime, row.Text(9));
  SafeStrCopy(balance.bankSerial, serial);
  SafeStrCopy(balance.tradingDay, session.GetTradingDay());
  balance.transferSerialNo = ToInt(serial);
  balance.spareChar3 = '0';
  SafeStrCopy(balance.bankAccount, row.Text(6));
  SafeStrCopy(balance.account, row.Text(4));
  balance.number21 = ToInt(serial);
  SafeStrCopy(balance.currency, "RMB");
  SafeStrCopy(balance.spareText4, row.Text(12));
  balance.spareChar5 = '1';
  balance.requestId = answer.message.requestId;
  return balance;
}

}  // namespace

void COnRspQueryThread::HandleRspQryContractBank(const Answer& answer) {
  DeliverRow(answer, ReadContractBank, &TraderSpi::OnRspQryContractBank, CInterfaceLog::OnRspQryContractBank_log);
}

void COnRspQueryThread::HandleRspQryAccountregister(const Answer& answer) {
  DeliverRow(answer, ReadAccountregister, &TraderSpi::OnRspQryAccountregister,
             CInterfaceLog::OnRspQryAccountregister_log);
}

void COnRspQueryThread::HandleRspQryTransferSerial(const Answer& answer) {
  DeliverRow(answer, ReadTransferSerial, &TraderSpi::OnRspQryTransferSerial, CInterfaceLog::OnRspQryTransferSerial_log);
}

void COnRspQueryThread::HandleRspQueryBankAccountMoneyByFuture(const Answer& answer) {
  const auto read = [&](const CSList&, const CContext&) {
    return ReadBalance<QueryBankAccountMoneyByFutureRecord>(answer);
  };
  DeliverAnswer(answer, read, &TraderSpi::OnRspQueryBankAccountMoneyByFuture,
                CInterfaceLog::OnRspQueryBankAccountMoneyByFuture_log);
  if (IsRefused(answer.row)) return;

  auto notice = ReadBalance<BankAccountMoneyNoticeRecord>(answer);
  notice.balance = answer.row.Double(11);
  notice.balance2 = notice.balance;
  answer.client.Notify(&TraderSpi::OnRtnQueryBankAccountMoneyByFuture, kNoLog, notice);
}

}  // namespace QuendrixAPI
