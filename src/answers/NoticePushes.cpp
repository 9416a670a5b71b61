// The public stream: trading states, the broker's notices, bank transfers, and the server's end of a session.
#include "answers/BankSerial.h"
#include "answers/OnRspPushThread.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"
#include "push/PushFields.h"

namespace QuendrixAPI {
namespace {

constexpr int kNoticeKindField = 8;
enum NoticeKind { kMessage = 0, kEndOfDay = 1, kInstrumentStatus = 6, kExchangeStatus = 8 };

namespace status_field {
constexpr int kExchange = 11;
constexpr int kSettlementGroup = 12;
constexpr int kSegment = 13;
constexpr int kInstruments = 16;
constexpr int kTimeAndReason = 17;  // "09:00:00[1]"
constexpr int kSecondExchangeCode = 18;
constexpr int kStatus = 19;
}  // namespace status_field

namespace message_field {
constexpr int kSubject = 13;
constexpr int kContent = 16;
constexpr int kSendTime = 17;  // the time is behind the first ':'
}  // namespace message_field

constexpr int kBankSubject = 6;
constexpr int kTradingDayField = 17;

// The content of a message from the bank, split at '#'.
namespace bank_element {
constexpr int kBalanceSerial = 0;
constexpr int kTransferSerial = 1;
constexpr int kAccount = 2;
constexpr int kBankAccount = 4;
constexpr int kDate = 6;
constexpr int kTime = 7;
constexpr int kOperation = 8;
constexpr int kAmount = 9;
constexpr int kStatus = 10;
constexpr int kBank = 12;
constexpr int kAccountType = 13;
}  // namespace bank_element

enum BankOperation : char { kBankToFuture = '1', kFutureToBank = '2', kBankBalance = '5' };
// What the first element of a bank's message begins with when it is for the client.
constexpr char kBankMessageMark = '6';

void NotifyStatus(const Answer& push, const InstrumentStatusRecord& status) {
  if (status.instrumentStatus == kUnknownCode) return;
  push.client.Notify(&CThostFtdcTraderSpi::OnRtnInstrumentStatus, CInterfaceLog::OnRtnInstrumentStatus_log, status);
}

void DeliverInstrumentStatus(const Answer& push) {
  using namespace status_field;
  const CSList& row = push.row;
  const CSList timeAndReason(row.Text(kTimeAndReason), '[');

  InstrumentStatusRecord status{};
  SafeStrCopy(status.enterTime, timeAndReason.Text(0));
  status.enterReason = CSList(timeAndReason.Text(1), ']').Code(0);
  SafeStrCopy(status.settlementGroup, row.Text(kSettlementGroup));
  status.tradingSegment = row.Int(kSegment);
  SafeStrCopy(status.exchange, push.context.TranslateExchangeCode(row.Text(kExchange), kServerCodeToId));
  status.instrumentStatus = ConvertInstrumentStatus(row.Text(kStatus), status.exchange);

  const CSList instruments(row.Text(kInstruments), ',');
  for (int index = 0; index < instruments.GetCount(); ++index) {
    // Without an instrument it would read as the status of the whole exchange.
    if (instruments.IsBlank(index)) continue;
    SafeStrCopy(status.instrument, instruments.Text(index));
    NotifyStatus(push, status);
  }
}

void DeliverExchangeStatus(const Answer& push) {
  using namespace status_field;
  InstrumentStatusRecord status{};
  SafeStrCopy(status.exchange, push.context.TranslateExchangeCode(push.row.Text(kSecondExchangeCode), kSecondCodeToId));
  status.instrumentStatus = ConvertInstrumentStatus(push.row.Text(kStatus), "INIT");
  status.enterReason = '1';
  NotifyStatus(push, status);
}

template <class Notice>
Notice ReadBankNotice(const Answer& push, const CSList& elements, std::string_view tradeCode, int serialElement) {
  using namespace bank_element;
  const std::string_view serial = BankSerialOf(elements.Text(serialElement));
  Notice notice{};
  SafeStrCopy(notice.tradeCode, tradeCode);
  SafeStrCopy(notice.bank, elements.Text(kBank));
  SafeStrCopy(notice.broker, push.context.GetLoginInfo().broker);
  SafeStrCopy(notice.tradeDate, elements.Text(kDate));
  SafeStrCopy(notice.tradeTime, elements.Text(kTime));
  SafeStrCopy(notice.bankSerial, serial);
  SafeStrCopy(notice.tradingDay, elements.Text(kDate));
  notice.transferSerialNo = ToInt(serial);
  notice.number21 = notice.transferSerialNo;
  SafeStrCopy(notice.bankAccount, elements.Text(kBankAccount));
  SafeStrCopy(notice.account, elements.Text(kAccount));
  SafeStrCopy(notice.currency, "RMB");
  SafeStrCopy(notice.spareText8, push.row.Text(push_field::kInvestor));
  return notice;
}

BankFutureTransferNoticeRecord ReadTransfer(const Answer& push, const CSList& elements, std::string_view tradeCode) {
  using namespace bank_element;
  auto notice = ReadBankNotice<BankFutureTransferNoticeRecord>(push, elements, tradeCode, kTransferSerial);
  notice.amount = elements.Double(kAmount);
  SafeStrCopy(notice.remark, push.row.Text(message_field::kContent));
  notice.accountTypeFlag = elements.Code(kAccountType);
  notice.statusFlag = elements.Code(kStatus);
  return notice;
}

BankAccountMoneyNoticeRecord ReadBalance(const Answer& push, const CSList& elements) {
  using namespace bank_element;
  auto notice = ReadBankNotice<BankAccountMoneyNoticeRecord>(push, elements, kTradeCodeBankBalance, kBalanceSerial);
  notice.balance = elements.Double(kAmount);
  SafeStrCopy(notice.spareText4, push.row.Text(message_field::kContent));
  notice.spareChar5 = elements.Code(kAccountType);
  return notice;
}

void DeliverBankNotice(const Answer& push) {
  const CSList elements(push.row.Text(message_field::kContent), '#');
  if (elements.Code(0) != kBankMessageMark) return;
  switch (elements.Code(bank_element::kOperation)) {
    case kBankToFuture:
      return push.client.Notify(&CThostFtdcTraderSpi::OnRtnFromBankToFutureByFuture, kNoLog,
                                ReadTransfer(push, elements, kTradeCodeBankToFuture));
    case kFutureToBank:
      return push.client.Notify(&CThostFtdcTraderSpi::OnRtnFromFutureToBankByFuture, kNoLog,
                                ReadTransfer(push, elements, kTradeCodeFutureToBank));
    case kBankBalance:
      return push.client.Notify(&CThostFtdcTraderSpi::OnRtnQueryBankAccountMoneyByFuture, kNoLog,
                                ReadBalance(push, elements));
    default:
      return;
  }
}

// Delivers the content in pieces that fit the record, and then an empty one that marks the end.
template <class Spi, class Notice>
void DeliverInPieces(const Answer& push, PushCallback<Spi, Notice> callback, PushLog<Notice> log, Notice notice) {
  using namespace message_field;
  const CSList& row = push.row;
  const CSList time(row.Text(kSendTime), ':');
  SafeStrCopy(notice.broker, push.context.GetLoginInfo().broker);
  SafeStrCopy(notice.investor, row.Text(push_field::kInvestor));
  notice.sequenceNo = row.Int(push_field::kSerial);
  SafeStrCopy(notice.sendTime, Concat({time.Text(1), ":", time.Text(2), ":", time.Text(3)}));

  std::string_view rest = row.IsBlank(kContent) ? "" : row.Text(kContent);
  do {
    SafeStrCopy(notice.content, rest);
    rest.remove_prefix(TextOf(notice.content).size());
    push.client.Notify(callback, log, notice);
  } while (notice.content[0] != '\0');
}

void DeliverTradingNotice(const Answer& push) {
  if (push.row.Text(push_field::kInvestor) != push.context.GetLoginInfo().user) return;
  DeliverInPieces(push, &CThostFtdcTraderSpi::OnRtnTradingNotice, CInterfaceLog::OnRtnTradingNotice_log,
                  RtnTradingNoticeRecord{});

  QXTradingNoticeRecord extended{};
  extended.noticeKind = push.row.Code(kNoticeKindField);
  SafeStrCopy(extended.text4, push.row.Text(15));
  SafeStrCopy(extended.text6, push.row.Text(14));
  DeliverInPieces(push, &CQXVocSpi::OnRtnQXTradingNotice, kNoLog, extended);
}

// False when the front was not connected any more. Only a forced end has a line in the interface log.
bool EndSession(const Answer& push) {
  if (!push.context.CloseSessionForServer(push.message.key == kTopicForcedDisconnection)) return false;
  push.api.TellFrontNews();
  return true;
}

// A numbered stream repeats the change of day that began the session's own trading day.
bool BeganThisDay(const Answer& push) {
  return push.context.GetSystemParams().pa5457 && push.row.Text(kTradingDayField) == push.context.GetLoginTradingDay();
}

}  // namespace

void COnRspPushThread::HandlePush16006(const Answer& push) {
  switch (push.row.Int(kNoticeKindField)) {
    case kMessage:
      (push.row.Int(message_field::kSubject) == kBankSubject ? DeliverBankNotice : DeliverTradingNotice)(push);
      break;
    case kEndOfDay:
      if (!BeganThisDay(push) && !EndSession(push)) return;
      break;
    case kInstrumentStatus:
      DeliverInstrumentStatus(push);
      break;
    case kExchangeStatus:
      DeliverExchangeStatus(push);
      break;
    default:
      break;
  }
  if (push.context.GetSystemParams().pa5457 && !push.row.IsBlank(push_field::kSequenceList)) {
    push.context.GetPushEngine().Store(push.message.text, false);
  }
}

void COnRspPushThread::HandlePush16007(const Answer& push) { EndSession(push); }

}  // namespace QuendrixAPI
