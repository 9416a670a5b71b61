#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "trader/Job.h"

namespace QuendrixAPI {

struct QueryJob : Job {
  using Clock = std::chrono::steady_clock;

  using Job::Job;
  QueryJob(const CApiMessage& jobMessage, CThostFtdcTraderApi_impl& jobApi, bool isFollowUp,
           Clock::time_point jobTakenUpAt = Clock::now())
      : Job(jobMessage, jobApi), followsUp(isFollowUp), takenUpAt(jobTakenUpAt) {}

  // Sends the request on the query connection and waits for its first answer. What follows up is not sent when its
  // place under the rate limits comes after the deadline.
  Reply Send(Clock::time_point deadline = Clock::time_point::max()) const {
    const Channel channel = context.QueryChannel();
    return followsUp ? channel.SendFollowUp(message.text, deadline) : channel.Send(message.text, RequestTurn());
  }
  // Ends the query from this thread, through the callback of its key. Only for a query that has posted nothing.
  void ReportSendError(const ErrorRecord& error) const;

  // Sent by the library to complete a client's request that was let through, so it waits for its place under the
  // rate limits: the older query that stands in for a refused one, or the client's own request behind the login of
  // the query connection.
  bool followsUp = false;
  // When this thread took the client's request up, before the query connection's login that it may need.
  Clock::time_point takenUpAt = Clock::now();
  // When the front last answered, for a handler that waits on after that answer, as the poll for a bank balance waits
  // for its deadline: the query connection's idle time counts from there, not from the end of the job.
  mutable std::optional<Clock::time_point> lastAnswerAt;
};

// What one query sends to the query answer thread. However the query ends, exactly one message is marked last and
// nothing follows it: the newest row is kept back until it is known whether another comes.
class QueryAnswers {
 public:
  explicit QueryAnswers(const QueryJob& job) : m_job(job) {}

  // Hands each of `count` rows of a paged answer to `onRow`. False when that ended the query, because the request or a
  // fetch failed or was refused.
  template <class OnRow>
  bool FetchRows(const Reply& first, int count, OnRow onRow) {
    if (first.Failed() || !first.Accepted()) return EndWith(first);
    const Channel channel = m_job.context.QueryChannel();
    for (int fetched = 0; fetched < count; ++fetched) {
      const Reply row = channel.NextRow(first);
      if (row.Failed() || (row.IsVerdict() && row.Refused())) return EndWith(row);
      // The server has fewer rows than it announced.
      if (row.IsVerdict()) break;
      onRow(row);
    }
    return true;
  }

  // Fetches the rows and adds those for which `keep` holds.
  template <class Keep>
  bool AddRows(const Reply& first, int count, Keep keep) {
    return FetchRows(first, count, [&](const Reply& row) {
      if (keep(row.fields)) Add(row.text);
    });
  }

  bool AddRows(const Reply& first, int count) {
    return FetchRows(first, count, [this](const Reply& row) { Add(row.text); });
  }

  bool AddRows(const Reply& first) { return AddRows(first, first.RowCount()); }

  void Add(std::string_view row);
  bool IsEmpty() const { return !m_newest; }

  // Each of these ends the query.
  void Finish();
  void Fail(const ErrorRecord& error);
  // With the server's own text, or the error of a reply that failed. Always false.
  bool EndWith(const Reply& reply);

 private:
  void Post(std::string_view text, bool isLast) const;
  void PostNewest();

  const QueryJob& m_job;
  std::optional<std::string> m_newest;
};

}  // namespace QuendrixAPI
