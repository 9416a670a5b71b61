// The queries that not every server knows. When one is refused, an older function is asked in its place, at once: a
// trip through the request queue could find that queue full.
#include <vector>

#include "common/CodeTables.h"
#include "trader/QueryThread.h"
#include "trader/Venue.h"

namespace QuendrixAPI {
namespace {

// Refreshes the amounts that a trading account's row lacks. Returns 0, or the result of the request that failed.
int QueryFundInOut(CContext& context, int accountKey) {
  const Channel channel(context.QueryConnection(), context.GetLoginInfo(), Channel::kWithStation);
  FundInOut amounts = context.GetFundInOut();

  if (accountKey == kQryTradingAccountOld) {
    const std::string_view today = context.GetTradingDay();
    const Reply first =
        channel.SendFollowUp(RequestText::Internal(channel.Login(), kLoadFundMovements).Add(today).Add(today).Text());
    if (first.Failed()) return first.result;
    const int result = channel.ForEachRow(first, [&](const Reply& row) {
      if (row.Refused()) return;
      amounts.amount1 = row.fields.Double(6);
      amounts.amount2 = row.fields.Double(5);
    });
    if (result != 0) return result;
  }

  const Reply reply = channel.SendFollowUp(RequestText::Internal(channel.Login(), kLoadFundAmount).Empty(2).Text());
  if (reply.Accepted()) amounts.amount3 = reply.fields.Double(4);
  context.SetFundInOut(amounts);
  return reply.result;
}

// The amounts travel with the rows, because the next query may replace the session's before these are delivered.
void PostAccountRows(const QueryJob& job, const std::vector<std::string>& rows) {
  if (!rows.empty()) {
    if (const int result = QueryFundInOut(job.context, job.message.key)) {
      return job.ReportSendError(TransportError(result));
    }
  }
  CApiMessage message = job.message;
  message.record = job.context.GetFundInOut();
  const QueryJob withAmounts(message, job.api);
  QueryAnswers answers(withAmounts);
  for (const std::string& row : rows) answers.Add(row);
  answers.Finish();
}

// The fund query would replace the server's paging cursor, so it waits until every row is in.
void PageAccount(const QueryJob& job, const Reply& first) {
  std::vector<std::string> rows;
  const auto collect = [&](const Reply& row) { rows.push_back(row.text); };
  if (QueryAnswers(job).FetchRows(first, first.RowCount(), collect)) PostAccountRows(job, rows);
}

// The older request begins with the refused one's id and account.
RequestText BeginRetry(const QueryJob& job, const CSList& refused, AnswerKey oldKey) {
  RequestText text(job.context.GetLoginInfo(), oldKey, job.message.requestId);
  text.Add(refused.Text(4)).Add(refused.Text(5)).Add(refused.Text(6)).Add(refused.Text(7));
  return text;
}

// The older function knows no "all instruments", so that takes one request for each that trades.
std::vector<std::string> OldMarginRateRequests(const QueryJob& job, const CSList& refused) {
  const char hedge = ConvertHedgeFlag(job.message.RecordAs<QryInstrumentMarginRateRecord>().hedgeFlag, kToServer);
  const auto requestFor = [&](TextArg exchange, TextArg secondCode, TextArg instrument) {
    RequestText text = BeginRetry(job, refused, kQryInstrumentMarginRateOld);
    return text.Add(refused.Text(8)).Add(exchange).Add(secondCode).Add(instrument).Add(hedge).Add("2").Text();
  };
  if (!refused.IsBlank(11)) return {requestFor(refused.Text(9), refused.Text(10), refused.Text(11))};

  constexpr std::size_t kMaxInstrumentLength = 30;
  const auto tables = job.context.GetReferenceTables();
  std::vector<std::string> requests;
  for (const auto& [code, instrument] : tables->GetInstrumentTable()) {
    if (CombinationName::IsCombination(code) || instrument.isTrading != 1) continue;
    const std::string secondCode = tables->TranslateExchangeCode(instrument.exchange, kServerCodeToSecondCode);
    requests.push_back(requestFor(instrument.exchange, secondCode, code.substr(0, kMaxInstrumentLength)));
  }
  return requests;
}

void RunAs(const QueryJob& refused, AnswerKey oldKey, std::string_view text, void (*handler)(const QueryJob&)) {
  CApiMessage message = refused.message;
  message.key = oldKey;
  message.SetText(text);
  handler(QueryJob(message, refused.api, /*isFollowUp=*/true));
}

}  // namespace

void CQueryThread::HandleQueryWithFallback(const QueryJob& job) {
  const Reply first = job.Send();
  if (!first.Failed() && !first.Accepted() && RetryWithOldFunction(job)) return;
  if (job.message.key == kQryTradingAccount) return PageAccount(job, first);

  QueryAnswers answers(job);
  if (answers.AddRows(first)) answers.Finish();
}

bool CQueryThread::RetryWithOldFunction(const QueryJob& refused) {
  const CSList fields(refused.message.text);
  const std::string_view today = refused.context.GetTradingDay();
  const auto begin = [&](AnswerKey oldKey) { return BeginRetry(refused, fields, oldKey); };
  const auto run = [&](const RequestText& text, Handler handler) {
    RunAs(refused, text.Key(), text.Text(), handler);
    return true;
  };

  switch (refused.message.key) {
    case kQryTradingAccount:
      return run(begin(kQryTradingAccountOld), HandleQryTradingAccount);
    case kQryInvestorPositionDetail:
      return run(begin(kQryInvestorPositionDetailOld).Add(today).Empty(4).Add(fields.Text(8)).Empty().Add("1").Add("a"),
                 HandlePagedQuery);
    case kQryInvestorPositionCombineDetail:
      return run(begin(kQryInvestorPositionCombineDetailOld).Empty().Add(fields.Text(8)).Add(today).Empty().Add("1"),
                 HandlePagedQuery);
    case kQryInstrumentMarginRate:
      RunAs(refused, kQryInstrumentMarginRateOld, refused.message.text, HandleQryInstrumentMarginRate);
      return true;
    default:
      return false;
  }
}

void CQueryThread::HandleQryTradingAccount(const QueryJob& job) {
  const Reply reply = job.Send();
  if (reply.Failed()) return job.ReportSendError(reply.Error());
  PostAccountRows(job, {reply.text});
}

// The message still holds the refused text, from which the whole series is made.
void CQueryThread::HandleQryInstrumentMarginRate(const QueryJob& job) {
  const Channel channel = job.context.QueryChannel();
  QueryAnswers answers(job);
  for (const std::string& request : OldMarginRateRequests(job, CSList(job.message.text))) {
    const Reply first = channel.SendFollowUp(request);
    if (first.Refused()) {
      // One instrument without a rate must not cost the client the rates of the rest.
      answers.Add(first.text);
    } else if (!answers.AddRows(first)) {
      return;
    }
  }
  answers.Finish();
}

}  // namespace QuendrixAPI
