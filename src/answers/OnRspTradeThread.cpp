#include "answers/OnRspTradeThread.h"

#include <algorithm>

#include "answers/BankSerial.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

RspUserLoginRecord ReadLogin(const CSList& row, CContext& session) {
  const CLoginInfo identity = session.GetLoginInfo();
  const CServerClock clock = session.GetServerClock();

  RspUserLoginRecord login{};
  SafeStrCopy(login.tradingDay, clock.tradingDay);
  SafeStrCopy(login.loginTime, clock.serverTime);
  SafeStrCopy(login.broker, identity.broker);
  SafeStrCopy(login.user, identity.user);
  SafeStrCopy(login.systemName, row.Text(23));
  login.frontNo = session.GetFrontID();
  login.sessionNo = session.GetSessionID();
  SafeStrCopy(login.maxOrderRef, std::to_string(std::max(1, session.UpdateMaxOrderRef())));
  SafeStrCopy(login.shfeTime, clock.shfeTime);
  SafeStrCopy(login.dceTime, clock.dceTime);
  SafeStrCopy(login.czceTime, clock.czceTime);
  SafeStrCopy(login.cffexTime, clock.cffexTime);
  return login;
}

UserLogoutRecord ReadLogout(const CSList&, const CContext& session) {
  const CLoginInfo identity = session.GetLoginInfo();
  UserLogoutRecord logout{};
  SafeStrCopy(logout.broker, identity.broker);
  SafeStrCopy(logout.user, identity.user);
  return logout;
}

SettlementInfoConfirmRecord ReadSettlementConfirm(const CSList&, const CContext& session) {
  const CLoginInfo identity = session.GetLoginInfo();
  SettlementInfoConfirmRecord confirm{};
  SafeStrCopy(confirm.broker, identity.broker);
  SafeStrCopy(confirm.investor, identity.user);
  SafeStrCopy(confirm.confirmDate, session.GetTradingDay());
  return confirm;
}

// The server does not repeat the passwords, so they come from the request. The one record made here is the one that
// DeliverRecordOf wipes.
template <class Record, class User>
auto PasswordUpdateReader(const Answer& answer, User Record::*user) {
  return [request = answer.message.KeptRecord<Record>(), user](const CSList&, const CContext& session) {
    const CLoginInfo identity = session.GetLoginInfo();
    std::optional<Record> update = Record{};
    SafeStrCopy(update->broker, identity.broker);
    SafeStrCopy((*update).*user, identity.user);
    if (request != nullptr) {
      SafeStrCopy(update->oldPassword, TextOf(request->oldPassword));
      SafeStrCopy(update->newPassword, TextOf(request->newPassword));
    }
    return update;
  };
}

auto TransferReader(const Answer& answer, std::string_view tradeCode) {
  return [tradeCode, requestId = answer.message.requestId](const CSList& row, const CContext& session) {
    const std::string_view serial = BankSerialOf(row.Text(5));
    BankFutureTransferRecord transfer{};
    SafeStrCopy(transfer.tradeCode, tradeCode);
    SafeStrCopy(transfer.broker, session.GetLoginInfo().broker);
    SafeStrCopy(transfer.account, row.Text(4));
    SafeStrCopy(transfer.bankSerial, serial);
    transfer.transferSerialNo = ToInt(serial);
    transfer.number22 = ToInt(serial);
    SafeStrCopy(transfer.bank, row.Text(7));
    SafeStrCopy(transfer.bankAccount, row.Text(8));
    SafeStrCopy(transfer.tradeDate, session.GetTradingDay());
    SafeStrCopy(transfer.tradeTime, row.Text(9));
    SafeStrCopy(transfer.remark, row.Text(10));
    transfer.amount = row.Double(11);
    transfer.requestId = requestId;
    SafeStrCopy(transfer.currency, "RMB");
    transfer.accountTypeFlag = '1';
    transfer.statusFlag = '0';
    return transfer;
  };
}

}  // namespace

COnRspTradeThread::COnRspTradeThread(MessageQueue& answers, const TraderTable& instances)
    : CWorker("qx-trade-rsp", answers, instances,
              {
                  {kTooManyRequests, HandleRspError},
                  {kNoPermission, HandleRspError},
                  {kNotRealised, HandleRspError},
                  {kBadInput, HandleRspError},
                  {kNotLoggedIn, HandleRspError},
                  {kIllegalPrice, HandleRspError},
                  {kLinkRestored, HandleFrontConnected},
                  {kLinkLost, HandleFrontDisconnected},
                  {kUserLogin, HandleRspUserLogin},
                  {kUserLogout, HandleRspUserLogout},
                  {kUserPasswordUpdate, HandleRspUserPasswordUpdate},
                  {kTradingAccountPasswordUpdate, HandleRspTradingAccountPasswordUpdate},
                  {kSettlementInfoConfirm, HandleRspSettlementInfoConfirm},
                  {kFromBankToFuture, HandleRspFromBankToFutureByFuture},
                  {kFromFutureToBank, HandleRspFromFutureToBankByFuture},

                  {kInsertConditionalOrder, HandleRspConditionalOrder},
                  {kModifyConditionalOrder, HandleRspConditionalOrder},
                  {kStateAlterConditionalOrder, HandleRspConditionalOrder},
                  {kRemoveConditionalOrder, HandleRspRemoveSelectConditionalOrder},
                  {kSelectConditionalOrder, HandleRspRemoveSelectConditionalOrder},
                  {kInsertProfitAndLossOrder, HandleRspProfitAndLossOrder},
                  {kModifyProfitAndLossOrder, HandleRspProfitAndLossOrder},
                  {kRemoveProfitAndLossOrder, HandleRspRemoveProfitAndLossOrder},

                  {kBulkCancelOrder, HandleRspBulkCancelOrder},
                  {kBulkCancelCombOrder, HandleRspBulkCancelOrder},
              }) {}

void COnRspTradeThread::HandleFrontConnected(const Answer& answer) {
  if (answer.context.IsCurrent(answer.message) && answer.context.SetConnected()) answer.api.TellFrontNews();
}

void COnRspTradeThread::HandleFrontDisconnected(const Answer& answer) {
  if (answer.context.CloseLostSession(answer.message)) answer.api.TellFrontNews();
}

void COnRspTradeThread::HandleRspUserLogin(const Answer& answer) {
  if (!IsAccepted(answer.row) && !IsRefused(answer.row)) {
    return answer.Respond(&TraderSpi::OnRspUserLogin, CInterfaceLog::OnRspUserLogin_log, nullptr, LoginFailed());
  }
  DeliverAnswer(answer, ReadLogin, &TraderSpi::OnRspUserLogin, CInterfaceLog::OnRspUserLogin_log);
}

void COnRspTradeThread::HandleRspUserLogout(const Answer& answer) {
  DeliverAnswer(answer, ReadLogout, &TraderSpi::OnRspUserLogout, CInterfaceLog::OnRspUserLogout_log);
}

void COnRspTradeThread::HandleRspUserPasswordUpdate(const Answer& answer) {
  DeliverAnswer(answer, PasswordUpdateReader(answer, &UserPasswordUpdateRecord::user),
                &TraderSpi::OnRspUserPasswordUpdate, CInterfaceLog::OnRspUserPasswordUpdate_log);
}

void COnRspTradeThread::HandleRspTradingAccountPasswordUpdate(const Answer& answer) {
  DeliverAnswer(answer, PasswordUpdateReader(answer, &TradingAccountPasswordUpdateRecord::account),
                &TraderSpi::OnRspTradingAccountPasswordUpdate, CInterfaceLog::OnRspTradingAccountPasswordUpdate_log);
}

void COnRspTradeThread::HandleRspSettlementInfoConfirm(const Answer& answer) {
  if (!IsRefused(answer.row)) answer.context.SetSettlementConfirmed(true);
  DeliverAnswer(answer, ReadSettlementConfirm, &TraderSpi::OnRspSettlementInfoConfirm,
                CInterfaceLog::OnRspSettlementInfoConfirm_log);
}

void COnRspTradeThread::HandleRspFromBankToFutureByFuture(const Answer& answer) {
  DeliverAnswer(answer, TransferReader(answer, kTradeCodeBankToFuture), &TraderSpi::OnRspFromBankToFutureByFuture,
                CInterfaceLog::OnRspFromBankToFutureByFuture_log);
}

void COnRspTradeThread::HandleRspFromFutureToBankByFuture(const Answer& answer) {
  DeliverAnswer(answer, TransferReader(answer, kTradeCodeFutureToBank), &TraderSpi::OnRspFromFutureToBankByFuture,
                CInterfaceLog::OnRspFromFutureToBankByFuture_log);
}

}  // namespace QuendrixAPI
