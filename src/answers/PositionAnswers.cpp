// The answers about what an investor holds.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "log/InterfaceLog.h"

namespace QuendrixAPI {
namespace {

using TraderSpi = CThostFtdcTraderSpi;

// Among its positions the server lists a sum of the bought and one of the sold.
bool IsSubtotal(const CSList& row) { return row.Text(4) == "买小计" || row.Text(4) == "卖小计"; }

// One operand is widened before the addition, so two large volumes cannot overflow int: 2000000000
// and 500000000 add up to 2500000000 and are then clamped.
int SumOf(const CSList& row, int first, int second) {
  return ClampToInt(static_cast<long long>(row.Int(first)) + row.Int(second));
}

// Splits a position into today's part and the rest. With 3 and 2 in fields 9 and 7, and 1 and 1 in
// fields 20 and 21, the total is 5, today 2 and earlier 3. Nothing here keeps the earlier part
// from going below zero when today's exceeds the total.
struct PositionVolumes {
  explicit PositionVolumes(const CSList& row)
      : total(SumOf(row, 9, 7)),
        today(SumOf(row, 20, 21)),
        earlier(ClampToInt(static_cast<long long>(total) - today)) {}

  // Members are initialised in the order of declaration, and the earlier volume is computed from
  // the other two, so it must stay last.
  int total;
  int today;
  int earlier;
};

// A subtotal gives no record. Passed on, it would count the same holdings a second time for a
// client that adds up its positions.
std::optional<InvestorPositionRecord> ReadPosition(const CSList& row, const CContext& session) {
  if (IsSubtotal(row)) return std::nullopt;
  const PositionVolumes volumes(row);
  // An instrument unknown to the session has multiple 0, which makes both costs below 0 while the
  // volumes stay right.
  const int multiple = MultipleOf(row.Text(5), session);

  InvestorPositionRecord position{};
  SafeStrCopy(position.instrument, row.Text(5));
  CopyLoginAccount(position, session);
  position.positionDirection = ConvertCode(row.Code(24), kPositionDirectionToApi);
  position.hedgeFlag = session.HedgeFlagToApi(row.Code(6));
  position.positionCode = '1';
  position.previousVolume = volumes.earlier;
  position.volume = volumes.total;
  // The product begins with a double, so volume times multiple is not formed in int and cannot
  // overflow. With 3500.0 in field 22, a total of 5 and a multiple of 10, the cost is 175000. The
  // open cost is formed alike from field 23.
  position.positionCost = row.Double(22) * volumes.total * multiple;
  position.amount19 = row.Double(27);
  position.amount26 = row.Double(15);
  SafeStrCopy(position.tradingDay, session.GetTradingDay());
  position.openCost = row.Double(23) * volumes.total * multiple;
  position.todayVolume = volumes.today;
  return position;
}

// What the detail query and the open-position query take from a row alike.
InvestorPositionDetailRecord ReadOpeningTrade(const CSList& row, const CContext& session) {
  InvestorPositionDetailRecord detail{};
  SafeStrCopy(detail.broker, session.GetLoginInfo().broker);
  SafeStrCopy(detail.investor, row.Text(7));
  detail.hedgeFlag = session.HedgeFlagToApi(row.Code(15));
  detail.direction = ConvertCode(row.Code(14), kDirectionToApi);
  SafeStrCopy(detail.openDate, row.Text(4));
  detail.volume = row.Int(16);
  detail.openPrice = row.Double(18);
  // Blanks around the word and its case do not matter, so " Ordinary " gives '0'. Everything else,
  // an empty field included, gives '4'.
  detail.tradeType = EqualsIgnoringCase(Trimmed(row.Text(22)), "ordinary") ? '0' : '4';
  SafeStrCopy(detail.exchange, session.TranslateExchangeCode(row.Text(9), kServerCodeToId));
  detail.amount19 = row.Double(19);
  detail.amount20 = row.Double(20);
  return detail;
}

InvestorPositionDetailRecord ReadDetail(const CSList& row, const CContext& session) {
  InvestorPositionDetailRecord detail = ReadOpeningTrade(row, session);
  // Field 30 if it is filled, otherwise fields 12 and 13 joined: "cu" and "2501" become "cu2501".
  SafeStrCopy(detail.instrument, InstrumentOrParts(row, 30, 12));
  // A position opened today has its trade number in field 24, an older one in field 5. The
  // comparison uses the open date that ReadOpeningTrade has stored, so that call must come first.
  SafeStrCopy(detail.tradeNo, row.Text(TextOf(detail.openDate) == session.GetTradingDay() ? 24 : 5));
  SafeStrCopy(detail.tradingDay, row.Text(3));
  detail.number11 = row.Int(5);
  SafeStrCopy(detail.relatedInstrument, row.Text(26));
  detail.amount23 = row.Double(28);
  detail.amount24 = row.Double(27);
  return detail;
}

// Builds on the detail record, so the two record types must stay convertible. Unlike ReadDetail,
// it takes the trade number from field 5 whatever the open date, and the trading day from the
// session instead of the row.
InvestorOpenPositionRecord ReadOpenPosition(const CSList& row, const CContext& session) {
  InvestorOpenPositionRecord position = ReadOpeningTrade(row, session);
  SafeStrCopy(position.instrument, row.Text(25));
  SafeStrCopy(position.tradeNo, row.Text(5));
  SafeStrCopy(position.tradingDay, session.GetTradingDay());
  position.amount23 = row.Double(17);
  return position;
}

// A position's row tells only today's part from the earlier one, so each of the two becomes a detail.
std::vector<InvestorPositionDetailRecord> ReadPositionAsDetails(const CSList& row, const CContext& session) {
  if (IsSubtotal(row)) return {};

  // This one record serves as the pattern for both parts. Whatever they have in common must be
  // filled before the first call of add, which changes just the volume and the open date.
  InvestorPositionDetailRecord detail{};
  SafeStrCopy(detail.instrument, row.Text(5));
  CopyLoginAccount(detail, session);
  detail.hedgeFlag = session.HedgeFlagToApi(row.Code(6));
  detail.direction = ConvertCode(row.Code(24), kDirectionToApi);
  detail.openPrice = row.Double(23);
  SafeStrCopy(detail.tradingDay, session.GetTradingDay());
  detail.tradeType = row.Int(28) != 0 ? '1' : '0';
  SafeStrCopy(detail.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  detail.amount18 = row.Double(15);

  std::vector<InvestorPositionDetailRecord> details;
  // push_back stores a copy, so the second call can overwrite the pattern without touching the
  // detail already in the list.
  const auto add = [&](int volume, std::string_view openDate) {
    detail.volume = volume;
    SafeStrCopy(detail.openDate, openDate);
    details.push_back(detail);
  };
  const PositionVolumes volumes(row);
  // A total of 5 with 2 from today gives two details: 2 with today's date, then 3 with a blank
  // date, as the row does not say when the earlier part was opened. A position all from today
  // gives one, and an empty position gives none.
  if (row.Int(20) != 0 || row.Int(21) != 0) add(volumes.today, session.GetTradingDay());
  // The test is for more than zero, not for unequal to zero, so a negative remainder makes no
  // detail.
  if (volumes.earlier > 0) add(volumes.earlier, "");
  return details;
}

InvestorPositionCombineDetailRecord BeginCombineDetail(const CSList& row, const CContext& session) {
  InvestorPositionCombineDetailRecord detail{};
  SafeStrCopy(detail.exchange, session.TranslateExchangeCode(row.Text(4), kServerCodeToId));
  SafeStrCopy(detail.broker, session.GetLoginInfo().broker);
  SafeStrCopy(detail.investor, row.Text(3));
  return detail;
}

InvestorPositionCombineDetailRecord ReadCombineDetail(const CSList& row, const CContext& session) {
  InvestorPositionCombineDetailRecord detail = BeginCombineDetail(row, session);
  SafeStrCopy(detail.field1, row.Text(3));
  SafeStrCopy(detail.openDate, row.Text(12));
  detail.number4 = row.Int(14);
  SafeStrCopy(detail.text7, row.Text(10));
  // As in ReadDetail, the open date chooses the field, so it has to be copied first: 13 for a
  // position opened today, 14 for an older one.
  SafeStrCopy(detail.tradeNo, row.Text(TextOf(detail.openDate) == session.GetTradingDay() ? 13 : 14));
  // Without an instrument in field 40, the product in field 15 and the month in field 16 are
  // joined.
  SafeStrCopy(detail.instrument, InstrumentOrParts(row, 40, 15));
  detail.hedgeFlag = session.HedgeFlagToApi(row.Code(20));
  detail.direction = ConvertCode(row.Code(21), kDirectionToApi);
  detail.volume = row.Int(18);
  detail.amount13 = row.Double(30);
  detail.amount14 = row.Double(31);
  detail.number17 = row.Int(8);
  detail.number18 = row.Int(38);
  SafeStrCopy(detail.relatedInstrument, row.Text(39));
  return detail;
}

// A subtotal is not read, but the client gets a record all the same: one of zeros.
InvestorPositionCombineDetailRecord ReadOldCombineDetail(const CSList& row, const CContext& session) {
  if (IsSubtotal(row)) return InvestorPositionCombineDetailRecord{};
  InvestorPositionCombineDetailRecord detail = BeginCombineDetail(row, session);
  SafeStrCopy(detail.instrument, row.Text(8));
  // The volume and the amount are each the sum of two fields; the volume is clamped to int.
  detail.volume = SumOf(row, 11, 9);
  detail.amount13 = row.Double(13) + row.Double(14);
  SafeStrCopy(detail.relatedInstrument, row.Text(8));
  return detail;
}

EWarrantOffsetRecord ReadWarrantOffset(const CSList& row, const CContext& session) {
  EWarrantOffsetRecord offset{};
  SafeStrCopy(offset.text1, row.Text(3));
  SafeStrCopy(offset.broker, session.GetLoginInfo().broker);
  SafeStrCopy(offset.investor, row.Text(4));
  SafeStrCopy(offset.exchange, session.TranslateExchangeCode(row.Text(5), kServerCodeToId));
  SafeStrCopy(offset.instrument, row.Text(6));
  offset.direction = ConvertCode(row.Code(7), kDirectionToApi);
  offset.hedgeFlag = session.HedgeFlagToApi(row.Code(8));
  offset.volume = row.Int(9);
  return offset;
}

}  // namespace

void COnRspQueryThread::HandleRspQryInvestorPosition(const Answer& answer) {
  DeliverRow(answer, ReadPosition, &TraderSpi::OnRspQryInvestorPosition, CInterfaceLog::OnRspQryInvestorPosition_log);
  // The log has a line for every row, also for one that the client never sees.
  if (IsSubtotal(answer.row) && !answer.message.isLast) {
    // Logs a success without a record. The condition above has ruled out the last row, so the last
    // flag can be given as a plain false.
    const ErrorRecord success = Success();
    CInterfaceLog::OnRspQryInvestorPosition_log(nullptr, &success, answer.message.requestId, false, kApiLogLevel);
  }
}

void COnRspQueryThread::HandleRspQryInvestorPositionDetail_6151(const Answer& answer) {
  DeliverRow(answer, ReadDetail, &TraderSpi::OnRspQryInvestorPositionDetail,
             CInterfaceLog::OnRspQryInvestorPositionDetail_log);
}

// One row can become two records, and just the final one may carry the message's last flag, or the
// client would take the query as finished too early. The same log is passed twice, so both records
// are logged in the same way.
void COnRspQueryThread::HandleRspQryInvestorPositionDetail_6014(const Answer& answer) {
  const auto log = CInterfaceLog::OnRspQryInvestorPositionDetail_log;
  DeliverSplitRow(answer, ReadPositionAsDetails, &TraderSpi::OnRspQryInvestorPositionDetail, log, log);
}

void COnRspQueryThread::HandleRspQryInvestorPositionCombineDetail_6152(const Answer& answer) {
  DeliverRow(answer, ReadCombineDetail, &TraderSpi::OnRspQryInvestorPositionCombineDetail,
             CInterfaceLog::OnRspQryInvestorPositionCombineDetail_log);
}

void COnRspQueryThread::HandleRspQryInvestorPositionCombineDetail_6106(const Answer& answer) {
  DeliverRow(answer, ReadOldCombineDetail, &TraderSpi::OnRspQryInvestorPositionCombineDetail,
             CInterfaceLog::OnRspQryInvestorPositionCombineDetail_log);
}

void COnRspQueryThread::HandleRspQryEWarrantOffset(const Answer& answer) {
  DeliverRow(answer, ReadWarrantOffset, &TraderSpi::OnRspQryEWarrantOffset, CInterfaceLog::OnRspQryEWarrantOffset_log);
}

// This callback belongs to CQXVocSpi, not to the trader interface that the handlers above call.
void COnRspQueryThread::HandleRspQryInvestorOpenPosition(const Answer& answer) {
  DeliverRow(answer, ReadOpenPosition, &CQXVocSpi::OnRspQryInvestorOpenPosition,
             CInterfaceLog::OnRspQryInvestorOpenPosition_log);
}

// Answered from what the load after login found.
void COnRspQueryThread::HandleRspQryInvestorOpenCombinePosition(const Answer& answer) {
  const auto log = CInterfaceLog::OnRspQryInvestorOpenCombinePosition_log;
  const auto callback = &CQXVocSpi::OnRspQryInvestorOpenCombinePosition;
  // An empty result means that the load failed, and the client gets an error. A load that found no
  // combinations gives an empty list instead, which DeliverRecords answers with success and no
  // record if the message is the last. The local copy must live until every leg is delivered.
  const auto legs = answer.context.GetOpenCombinations().CopyLegs();
  if (!legs) return answer.Respond(callback, log, nullptr, MakeError(kLoadErrorCode, kCombinationLoadFailed));
  DeliverRecords(answer, *legs, callback, log, log);
}

}  // namespace QuendrixAPI
