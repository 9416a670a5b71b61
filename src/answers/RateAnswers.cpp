// The answers about margin and commission rates.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

constexpr int kProductField = 7;

// A margin row holds four rates for each hedge flag.
struct RateGroup {
  char hedgeFlag;
  int firstField;
};
constexpr RateGroup kRateGroups[] = {{'1', 9}, {'3', 13}, {'2', 17}};

template <class Record>
Record BeginRate(std::string_view instrument, const CSList& row, const CContext& session) {
  Record rate{};
  SafeStrCopy(rate.instrument, instrument);
  rate.code2 = '1';
  SafeStrCopy(rate.broker, session.GetLoginInfo().broker);
  SafeStrCopy(rate.investor, row.Text(4));
  return rate;
}

// A request without a hedge flag asks for all three.
auto MarginRateReader(const Answer& answer) {
  const char wanted = answer.message.RecordAs<QryInstrumentMarginRateRecord>().hedgeFlag;
  return [wanted](const CSList& row, const CContext& session) {
    auto rate = BeginRate<InstrumentMarginRateRecord>(InstrumentOrParts(row, 21, kProductField), row, session);
    std::vector<InstrumentMarginRateRecord> rates;
    for (const RateGroup& group : kRateGroups) {
      if (wanted != '\0' && wanted != group.hedgeFlag) continue;
      rate.hedgeFlag = group.hedgeFlag;
      rate.rate1 = row.Double(group.firstField + 1);
      rate.rate2 = row.Double(group.firstField);
      rate.rate3 = row.Double(group.firstField + 3);
      rate.rate4 = row.Double(group.firstField + 2);
      rates.push_back(rate);
    }
    return rates;
  };
}

InstrumentMarginRateRecord ReadOldMarginRate(const CSList& row, const CContext& session) {
  auto rate = BeginRate<InstrumentMarginRateRecord>(Concat({row.Text(7), row.Text(8)}), row, session);
  rate.hedgeFlag = session.HedgeFlagToApi(row.Code(9));
  rate.rate1 = row.Double(24);
  rate.rate2 = row.Double(25);
  rate.rate3 = row.Double(26);
  rate.rate4 = row.Double(27);
  return rate;
}

// The server sends the rows of every hedge flag, whichever the client asked for.
auto ExchangeMarginRateReader(const Answer& answer) {
  const auto request = answer.message.RecordAs<QryExchangeMarginRateRecord>();
  return [request](const CSList& row, const CContext& session) -> std::optional<ExchangeMarginRateRecord> {
    const bool isFiltered = request.hedgeFlag >= '1' && request.hedgeFlag <= '3';
    if (isFiltered && row.Code(8) != ConvertCode(request.hedgeFlag, kHedgeToServer)) return std::nullopt;

    ExchangeMarginRateRecord rate{};
    SafeStrCopy(rate.broker, session.GetLoginInfo().broker);
    SafeStrCopy(rate.instrument, TextOf(request.instrument));
    rate.hedgeFlag = ConvertCode(row.Code(8), kHedgeToApi);
    rate.rate1 = row.Double(15);
    rate.rate2 = row.Double(16);
    rate.rate3 = row.Double(17);
    rate.rate4 = row.Double(18);
    return rate;
  };
}

template <class Record>
Record ReadCommissionRate(const CSList& row, const CContext& session) {
  auto rate = BeginRate<Record>(InstrumentOrParts(row, 23, kProductField), row, session);
  rate.rate1 = row.Double(10);
  rate.rate2 = row.Double(9);
  rate.rate3 = row.Double(10);
  rate.rate4 = row.Double(9);
  rate.rate5 = row.Double(12);
  rate.rate6 = row.Double(11);
  return rate;
}

OptionInstrCommRateRecord ReadOptionCommissionRate(const CSList& row, const CContext& session) {
  auto rate = ReadCommissionRate<OptionInstrCommRateRecord>(row, session);
  rate.rate7 = row.Double(22);
  rate.rate8 = row.Double(21);
  return rate;
}

}  // namespace

void COnRspQueryThread::HandleRspQryInstrumentMarginRate_6130(const Answer& answer) {
  DeliverSplitRow(answer, MarginRateReader(answer), &TraderSpi::OnRspQryInstrumentMarginRate,
                  CInterfaceLog::OnRspQryInstrumentMarginRate_log, kNoLog);
}

void COnRspQueryThread::HandleRspQryInstrumentMarginRate_6127(const Answer& answer) {
  const auto callback = &TraderSpi::OnRspQryInstrumentMarginRate;
  const auto log = CInterfaceLog::OnRspQryInstrumentMarginRate_log;
  // A series goes on behind an instrument that was refused.
  if (IsRefused(answer.row))
    return answer.Respond(callback, log, nullptr, RefusalOf(answer.row), answer.message.isLast);
  DeliverRow(answer, ReadOldMarginRate, callback, log);
}

void COnRspQueryThread::HandleRspQryExchangeMarginRate(const Answer& answer) {
  DeliverRow(answer, ExchangeMarginRateReader(answer), &TraderSpi::OnRspQryExchangeMarginRate, kNoLog);
}

void COnRspQueryThread::HandleRspQryInstrumentCommissionRate(const Answer& answer) {
  DeliverRow(answer, ReadCommissionRate<InstrumentCommissionRateRecord>, &TraderSpi::OnRspQryInstrumentCommissionRate,
             CInterfaceLog::OnRspQryInstrumentCommissionRate_log);
}

void COnRspQueryThread::HandleRspQryOptionInstrCommRate(const Answer& answer) {
  DeliverRow(answer, ReadOptionCommissionRate, &TraderSpi::OnRspQryOptionInstrCommRate, kNoLog);
}

}  // namespace QuendrixAPI
