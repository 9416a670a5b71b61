// The status of conditional and profit-and-loss orders, for the extension that placed them.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "answers/OnRspPushThread.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

constexpr int kNumberField = 5;
constexpr int kUserField = 6;
constexpr int kInvestorField = 7;
constexpr int kKindField = 8;
constexpr int kEventField = 9;
constexpr int kPlanEventField = 10;
constexpr int kStatusField = 11;
constexpr int kAskKindField = 12;
constexpr int kMessageField = 13;
constexpr int kOrderListField = 14;

constexpr char kQuestion = '2';
constexpr char kStatusReport = '3';

// Reads a text from the left, whatever the host's locale. Each step says whether it matched.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : m_rest(text) {}

  bool Skip(std::string_view literal) {
    if (!m_rest.starts_with(literal)) return false;
    m_rest.remove_prefix(literal.size());
    return true;
  }

  bool SkipBlanks() {
    m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t"), m_rest.size()));
    return true;
  }

  template <class Number>
  bool Read(Number& number) {
    SkipBlanks();
    Skip("+");
    Number value{};
    const auto result = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return false;
    m_rest.remove_prefix(static_cast<std::size_t>(result.ptr - m_rest.data()));
    number = value;
    return true;
  }

  template <std::size_t N>
  bool ReadUpTo(char separator, char (&text)[N]) {
    const std::string_view piece = m_rest.substr(0, m_rest.find(separator));
    SafeStrCopy(text, piece);
    m_rest.remove_prefix(piece.size());
    return !piece.empty();
  }

 private:
  std::string_view m_rest;
};

template <class Record>
Record OfUser(const CSList& row, const CContext& session) {
  Record record{};
  SafeStrCopy(record.broker, session.GetLoginInfo().broker);
  SafeStrCopy(record.user, row.Text(kUserField));
  SafeStrCopy(record.investor, row.Text(kInvestorField));
  return record;
}

template <class Record>
Record OfConditionalOrder(const CSList& row, const CContext& session) {
  auto record = OfUser<Record>(row, session);
  record.conditionalOrderNo = row.Int(kNumberField);
  record.eventNo = row.Int(kEventField);
  SafeStrCopy(record.message, row.Text(kMessageField));
  return record;
}

COSAskSelectRecord ReadQuestion(const CSList& row, const CContext& session) {
  auto question = OfConditionalOrder<COSAskSelectRecord>(row, session);
  question.askKind = row.Code(kAskKindField);
  return question;
}

// Such as "ZSZY#zs:1 zy:2#text#3500.5#7#3480#3520". What follows the first mismatch stays zero.
void ReadPlan(std::string_view text, PLStatusRecord& plan) {
  Scanner scan(text);
  const auto after = [&scan](std::string_view label, auto& number) { return scan.Skip(label) && scan.Read(number); };
  if (!after("ZSZY#zs:", plan.stopLossMark) || !scan.SkipBlanks() || !after("zy:", plan.takeProfitMark)) return;
  if (!scan.Skip("#") || !scan.ReadUpTo('#', plan.message)) return;
  long long unused = 0;
  if (after("#", plan.firstPlanPrice) && after("#", unused) && after("#", plan.secondPlanPrice)) {
    after("#", plan.thirdPlanPrice);
  }
}

PLStatusRecord ReadPlanStatus(const CSList& row, const CContext& session) {
  auto plan = OfUser<PLStatusRecord>(row, session);
  plan.plOrderNo = row.Int(kNumberField);
  plan.eventNo = row.Int(kPlanEventField);
  plan.status = row.Code(kStatusField);
  ReadPlan(row.Text(kMessageField), plan);
  return plan;
}

// Where a list describes the order that a conditional order has placed.
struct OrderElements {
  int localNo, exchange, instrument, status, offset, hedge, direction, price, volume, clientId;
};

constexpr OrderElements kReportedOrder = {0, 1, 3, 5, 9, 11, 7, 14, 13, 19};
constexpr OrderElements kGeneratedOrder = {7, 9, 10, 8, 12, 13, 11, 14, 15, 17};

void ReadPlacedOrder(const CSList& list, const OrderElements& at, const CContext& session, COSStatusRecord& status) {
  SafeStrCopy(status.orderLocalNo, list.Text(at.localNo));
  SafeStrCopy(status.orderExchange, session.TranslateExchangeCode(list.Text(at.exchange), kServerCodeToId));
  SafeStrCopy(status.orderInstrument, list.Text(at.instrument));
  status.orderStatus = ConvertCode(list.Code(at.status), kOrderStatusToApi);
  status.orderOffsetFlag = ConvertCode(list.Code(at.offset), kOffsetToApi);
  status.orderHedgeFlag = ConvertCode(list.Code(at.hedge), kHedgeToApi);
  status.orderDirection = ConvertCode(list.Code(at.direction), kDirectionToApi);
  status.orderPrice = list.Double(at.price);
  status.orderVolume = list.Int(at.volume);
  SafeStrCopy(status.orderTradingDay, session.GetTradingDay());
  SafeStrCopy(status.orderClientId, list.Text(at.clientId));
}

// What only the report of an order carries.
void ReadOrderProgress(const CSList& list, COSStatusRecord& status) {
  constexpr std::size_t kCurrencyLength = 3;
  status.orderVolumeTraded = list.Int(15);
  status.orderStopPrice = list.Double(16);
  status.orderVolumeRemaining = list.Int(17);
  SafeStrCopy(status.orderBusinessUnit, list.Text(18));
  SafeStrCopy(status.orderInsertTime, list.Text(21));
  SafeStrCopy(status.orderCancelTime, list.Text(22));
  SafeStrCopy(status.orderUser, list.Text(24));
  SafeStrCopy(status.orderTime, list.Text(25));
  SafeStrCopy(status.orderExchangeNo, list.Text(27));
  SafeStrCopy(status.orderCurrency, list.Text(28).substr(0, kCurrencyLength));
}

bool MessageHas(const CSList& row, std::string_view text) {
  return row.Text(kMessageField).find(text) != std::string_view::npos;
}

COSStatusRecord ReadStatus(const CSList& row, const CContext& session) {
  auto status = OfConditionalOrder<COSStatusRecord>(row, session);
  status.status = row.Code(kStatusField);
  const CSList list(row.Text(kOrderListField), ',');
  if (MessageHas(row, "WTHB")) {
    ReadPlacedOrder(list, kReportedOrder, session, status);
    ReadOrderProgress(list, status);
  } else if (MessageHas(row, "SCTJD")) {
    ReadPlacedOrder(list, kGeneratedOrder, session, status);
  }
  return status;
}

}  // namespace

void COnRspPushThread::HandlePush16003(const Answer& push) {
  const CSList& row = push.row;
  const char kind = row.Code(kKindField);
  if (kind == kQuestion) {
    push.client.Notify(&CQXCosSpi::OnRtnCOSAskSelect, CInterfaceLog::OnRtnCOSAskSelect_log,
                       ReadQuestion(row, push.context));
  } else if (kind == kStatusReport && MessageHas(row, "#")) {
    push.client.Notify(&CQXCosSpi::OnRtnPLStatus, CInterfaceLog::OnRtnPLStatus_log, ReadPlanStatus(row, push.context));
  } else if (kind == kStatusReport) {
    push.client.Notify(&CQXCosSpi::OnRtnCOSStatus, CInterfaceLog::OnRtnCOSStatus_log, ReadStatus(row, push.context));
  }
}

}  // namespace QuendrixAPI
