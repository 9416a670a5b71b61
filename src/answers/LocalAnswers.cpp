// The queries that are answered from what the session holds.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

bool HasTradingDay(const Answer& answer) { return !IsBlankString(answer.context.GetTradingDay()); }

template <class Record>
void DeliverLocal(const Answer& answer, const std::vector<Record>& records, AnswerCallback<TraderSpi, Record> callback,
                  AnswerLog<Record> log) {
  if (!HasTradingDay(answer)) return answer.Respond(callback, log, nullptr, MakeError(1, "客户尚未登录"));
  DeliverRecords(answer, records, callback, log, log);
}

// These answers give back the request's fields as its text carries them, where an empty one is a blank.
std::string_view AsSent(std::string_view field) { return field.empty() ? " " : field; }

std::vector<BrokerTradingAlgosRecord> ListTradingAlgos(const Answer& answer) {
  const auto request = answer.message.RecordAs<QryBrokerTradingAlgosRecord>();
  const std::string_view exchange = AsSent(TextOf(request.exchange));
  const char algorithm = exchange == "DCE" ? '2' : exchange == "CZCE" ? '3' : '1';

  BrokerTradingAlgosRecord algos{};
  SafeStrCopy(algos.broker, AsSent(TextOf(request.broker)));
  SafeStrCopy(algos.exchange, exchange);
  SafeStrCopy(algos.instrument, AsSent(TextOf(request.instrument)));
  algos.algorithm1 = algorithm;
  algos.algorithm2 = algorithm;
  algos.algorithm3 = algorithm;
  return {algos};
}

std::vector<SettlementInfoConfirmRecord> ListConfirmation(const Answer& answer) {
  const auto request = answer.message.RecordAs<QrySettlementInfoConfirmRecord>();
  SettlementInfoConfirmRecord confirm{};
  SafeStrCopy(confirm.broker, AsSent(TextOf(request.broker)));
  SafeStrCopy(confirm.investor, AsSent(TextOf(request.investor)));
  SafeStrCopy(confirm.confirmDate, answer.context.GetTradingDay());
  return {confirm};
}

// The instrument narrows the list only together with an exchange.
std::vector<InstrumentRecord> ListInstruments(const Answer& answer) {
  const auto request = answer.message.RecordAs<QryInstrumentRecord>();
  const std::string_view wantedExchange = TextOf(request.exchange);
  const std::string_view wantedCode = TextOf(request.instrument);
  const auto isWanted = [&](std::string_view exchange, std::string_view code) {
    if (IsBlankString(wantedExchange)) return true;
    return EqualsIgnoringCase(exchange, wantedExchange) && (IsBlankString(wantedCode) || code == wantedCode);
  };

  const auto tables = answer.context.GetReferenceTables();
  std::vector<InstrumentRecord> instruments;
  for (const auto& [code, stored] : tables->GetInstrumentTable()) {
    const std::string exchange = tables->TranslateExchangeCode(stored.exchange, kServerCodeToId);
    if (isWanted(exchange, code)) SafeStrCopy(instruments.emplace_back(stored).exchange, exchange);
  }
  return instruments;
}

}  // namespace

void COnRspQueryThread::HandleRspQryBrokerTradingAlgos(const Answer& answer) {
  DeliverLocal(answer, ListTradingAlgos(answer), &TraderSpi::OnRspQryBrokerTradingAlgos,
               CInterfaceLog::OnRspQryBrokerTradingAlgos_log);
}

void COnRspQueryThread::HandleRspQrySettlementInfoConfirm(const Answer& answer) {
  const auto callback = &TraderSpi::OnRspQrySettlementInfoConfirm;
  if (HasTradingDay(answer) && !answer.context.IsSettlementConfirmed()) {
    return answer.Respond(callback, kNoLog, nullptr, MakeError(0, "客户尚未确认"));
  }
  DeliverLocal(answer, ListConfirmation(answer), callback, kNoLog);
}

void COnRspQueryThread::HandleRspQryInstrument(const Answer& answer) {
  DeliverLocal(answer, ListInstruments(answer), &TraderSpi::OnRspQryInstrument, CInterfaceLog::OnRspQryInstrument_log);
}

// No operation asks this today. Its text is "<request id>||<exchange>|<exchange order number>|".
void COnRspQueryThread::HandleRspQryOrder_6019(const Answer& request) {
  const auto callback = &TraderSpi::OnRspQryOrder;
  const auto log = CInterfaceLog::OnRspQryOrder_log;
  const CSList& fields = request.row;
  const CApiMessage message{.requestId = fields.Int(0)};
  const Answer answer(message, request.api);

  const COrderCache& cache = answer.context.GetOrderCache();
  std::vector<OrderRecord> orders = cache.GetOrderMap();
  if (HasTradingDay(answer) && !orders.empty() && !fields.IsBlank(2) && !fields.IsBlank(3)) {
    orders = {cache.FindBySysID(fields.Text(2), fields.Text(3))};
    if (IsBlankString(orders.front().exchange)) return answer.Respond(callback, log, nullptr, MakeError(1, "无此报单"));
  }
  DeliverLocal(answer, orders, callback, log);
}

}  // namespace QuendrixAPI
