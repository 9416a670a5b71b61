// Login, logout, passwords, settlement and the bank.
#include "common/Settings.h"
#include "log/InterfaceLog.h"
#include "platform/Process.h"
#include "trader/ClientRequest.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI {
namespace {

constexpr int kLoginRefused = -1;

constexpr std::string_view kBankToFuture = "01";
constexpr std::string_view kFutureToBank = "02";
constexpr std::string_view kBankBalance = "05";

std::string_view GetCAName(int index) {
  constexpr std::string_view kNames[] = {"", "SHECA", "DCDT", "QXCA", "HXDCDT", "DDDT"};
  return index >= 0 && index < std::ssize(kNames) ? kNames[index] : "";
}

constexpr InputFault kUserNamesNoDirectory = "have a user that cannot name a directory";

// The user names the directory of the stream files.
bool IsDirectoryName(std::string_view user) {
  return !user.empty() && user != "." && user != ".." && user.find_first_of("/\\") == std::string_view::npos;
}

// Why a login cannot begin now, for the log; NULL when it can.
const char* LoginBarText(SessionLink::LoginBar bar) {
  switch (bar) {
    case SessionLink::LoginBar::kNotConnected:
      return "API未连接网关";
    case SessionLink::LoginBar::kLoggedIn:
      return "现状态为已登录，无需再次登录";
    case SessionLink::LoginBar::kInFlight:
      return "ReqUserLogin: a login is under way already";
    case SessionLink::LoginBar::kNone:
      break;
  }
  return nullptr;
}

CLoginInfo IdentityOf(const UserLoginRecord& record) {
  const std::string_view product = TextOf(record.userProductInfo);
  CLoginInfo login{};
  SafeStrCopy(login.broker, TextOf(record.broker));
  SafeStrCopy(login.station, Concat({kStationHead, IsBlankString(product) ? "QXFT_API" : product}));
  SafeStrCopy(login.user, TextOf(record.user));
  SafeStrCopy(login.password, TextOf(record.password));
  return login;
}

void AddLoginFields(RequestText& text, const UserLoginRecord& record, int instanceId) {
  text.Add(record.broker).Add(Concat({kStationHead, TextOf(record.userProductInfo)}));
  text.Add(record.user).Add(record.password).Add(record.clientAddress).Add("1").Add("1");

  const std::string_view version = GetLibraryVersion();
  if (IsBlankString(TextOf(record.oneTimePassword))) {
    text.Empty(2).Add(version).Empty(9);
  } else {
    text.Add("3").Empty().Add(version).Add("2").Add(record.interfaceProductInfo).Empty(2);
    text.Add(record.oneTimePassword).Add(record.protocolInfo).Empty();
    text.Add(GetCAName(ToInt(TextOf(record.interfaceProductInfo)))).Empty();
  }
  text.Add(std::to_string(HashString(platform::ExecutablePath())) + std::to_string(instanceId));
}

int QueueLogin(ClientRequest& request, const UserLoginRecord& record, int requestId, int instanceId) {
  // The identity travels with the request: pushes of the last session may still be on their way under the old one.
  const CLoginInfo login = IdentityOf(record);
  request.Attach(login);
  RequestText text(login, kUserLogin, requestId);
  AddLoginFields(text, record, instanceId);
  return request.Queue(kTradeRoad, text);
}

int SubmitTransfer(const CContext& context, const char* operation, AnswerKey key, std::string_view tradeCode,
                   const BankFutureTransferRecord* record, int requestId) {
  return Submit<kTradeRoad>(context, operation, key, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->account, record->accountPassword).Add(record->bankPassword);
    text.Add(record->amount).Add(tradeCode).Add(record->bank);
    text.Add(context.GetReferenceTables()->GetBankAccount(TextOf(record->bank)));
  });
}

}  // namespace

int CThostFtdcTraderApi_impl::ReqUserLogin(const UserLoginRecord* record, int requestId) {
  CInterfaceLog::ReqUserLogin_log(record, requestId);
  ClientRequest request(m_context, __func__, requestId);
  if (record == nullptr) return request.Refuse(kBadInput);
  if (const char* bar = LoginBarText(m_context.BeginLogin())) {
    WriteLogText(bar);
    return kLoginRefused;
  }

  const int result = IsDirectoryName(TextOf(record->user))
                         ? QueueLogin(request, *record, requestId, m_context.GetInstanceId())
                         : request.Refuse(kBadInput, kUserNamesNoDirectory);
  if (result != 0) m_context.EndLogin();
  return result;
}

int CThostFtdcTraderApi_impl::ReqUserLogout(const UserLogoutRecord* record, int requestId) {
  CInterfaceLog::ReqUserLogout_log(record, requestId);
  return Submit<kTradeRoad>(m_context, __func__, kUserLogout, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->user).Empty().Add(m_context.GetSessionID());
  });
}

int CThostFtdcTraderApi_impl::ReqUserPasswordUpdate(const UserPasswordUpdateRecord* record, int requestId) {
  CInterfaceLog::ReqUserPasswordUpdate_log(record, requestId);
  return Submit<kTradeRoad>(m_context, __func__, kUserPasswordUpdate, record, requestId, [&](RequestText& text) {
    text.Account(record->broker, record->user, record->oldPassword).Add(record->newPassword);
  });
}

int CThostFtdcTraderApi_impl::ReqTradingAccountPasswordUpdate(const TradingAccountPasswordUpdateRecord* record,
                                                              int requestId) {
  CInterfaceLog::ReqTradingAccountPasswordUpdate_log(record, requestId);
  return Submit<kTradeRoad>(
      m_context, __func__, kTradingAccountPasswordUpdate, record, requestId, [&](RequestText& text) {
        text.Account(record->broker, record->account, record->oldPassword).Add(record->newPassword);
      });
}

int CThostFtdcTraderApi_impl::ReqSettlementInfoConfirm(const SettlementInfoConfirmRecord* record, int requestId) {
  CInterfaceLog::ReqSettlementInfoConfirm_log(record, requestId);
  return Submit<kTradeRoad>(m_context, __func__, kSettlementInfoConfirm, record, requestId,
                            [&](RequestText& text) { text.Account(record->broker, record->investor); });
}

int CThostFtdcTraderApi_impl::ReqFromBankToFutureByFuture(const BankFutureTransferRecord* record, int requestId) {
  CInterfaceLog::ReqFromBankToFutureByFuture_log(record, requestId);
  return SubmitTransfer(m_context, __func__, kFromBankToFuture, kBankToFuture, record, requestId);
}

int CThostFtdcTraderApi_impl::ReqFromFutureToBankByFuture(const BankFutureTransferRecord* record, int requestId) {
  CInterfaceLog::ReqFromFutureToBankByFuture_log(record, requestId);
  return SubmitTransfer(m_context, __func__, kFromFutureToBank, kFutureToBank, record, requestId);
}

int CThostFtdcTraderApi_impl::ReqQueryBankAccountMoneyByFuture(const QueryBankAccountMoneyByFutureRecord* record,
                                                               int requestId) {
  CInterfaceLog::ReqQueryBankAccountMoneyByFuture_log(record, requestId);
  return Submit<kTradeRoad>(m_context, __func__, kQueryBankAccountMoney, record, requestId, [&](RequestText& text) {
    text.Account(text.Login().broker, record->account, record->accountPassword).Add(record->bankPassword);
    text.Empty().Add(kBankBalance).Add(record->bank);
    text.Add(m_context.GetReferenceTables()->GetBankAccount(TextOf(record->bank)));
  });
}

}  // namespace QuendrixAPI
