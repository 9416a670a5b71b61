#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "comm/QXInterB2C.h"
#include "common/Bounds.h"
#include "common/Timing.h"
#include "trader/Errors.h"
#include "trader/SessionTypes.h"

namespace QuendrixAPI {

// How far the rows of one paged answer may go, in rows and in time, from its first answer on. A front that pages on
// without end, or announces more rows than any day has, is cut off there.
class PagingBound {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts one more row. False when it would go beyond the bound.
  bool TakeRow();
  int RowsTaken() const { return m_rowsTaken; }

 private:
  Clock::time_point m_deadline = Clock::now() + g_timing.pagedAnswer;
  int m_rowsTaken = 0;
};

// What came back for one request.
struct Reply {
  // Nothing came: the request could not be sent, the link broke or the time ran out.
  bool Failed() const { return result != 0; }
  bool Accepted() const { return IsAccepted(fields); }
  bool Refused() const { return IsRefused(fields); }
  // Of a row fetched from a paged answer.
  bool IsVerdict() const { return IsVerdictRow(fields); }
  // How many rows a paged answer announces; 0 unless it is "Y".
  int RowCount() const;
  // Of a reply that failed or was refused.
  ErrorRecord Error() const { return Failed() ? TransportError(result) : RefusalOf(fields); }

  int result = 0;  // of the communication library
  std::string text{};
  CSList fields{};
  // Of a first answer: what its rows have taken so far.
  mutable PagingBound paging{};
};

// One of a session's two connections, for sending a request and waiting for its answer.
class Channel {
 public:
  // The start-up loaders name their station in a next-row request; everyone else leaves that field empty.
  enum Paging { kWithoutStation, kWithStation };

  Channel(int connection, const CLoginInfo& login, Paging paging = kWithoutStation)
      : m_connection(connection), m_login(login), m_paging(paging) {}

  // A client's request (it has a request id) is refused unless a place is free at once; one of the library's own waits
  // for its place. A job sends its client's request in the job's turn instead, which also refuses it when late.
  Reply Send(std::string_view request) const { return SendInTurn(request, std::nullopt); }
  // In the turn that the request's message gives: a client's says when it was made.
  Reply Send(std::string_view request, const Turn& turn) const { return SendInTurn(request, turn); }
  // What the library sends to complete a client's request that has been let through: it waits for its place too, but
  // is not sent when that place comes after the deadline.
  Reply SendFollowUp(std::string_view request,
                     Turn::Clock::time_point deadline = Turn::Clock::time_point::max()) const {
    return SendInTurn(request, Turn::LibraryBy(deadline));
  }
  // Fetches one row of the paged answer that began with `first`. Beyond the paging bound, fails with kErrTimeout
  // unsent, as a row that did not come in time.
  Reply NextRow(const Reply& first) const;

  // Hands each of `count` rows to `onRow`. Returns 0, or the result of the fetch that failed.
  template <class OnRow>
  int ForEachRow(const Reply& first, int count, OnRow onRow) const {
    for (int fetched = 0; fetched < count; ++fetched) {
      const Reply row = NextRow(first);
      if (row.Failed()) return row.result;
      onRow(row);
    }
    return 0;
  }

  template <class OnRow>
  int ForEachRow(const Reply& first, OnRow onRow) const {
    return ForEachRow(first, first.RowCount(), onRow);
  }

  const CLoginInfo& Login() const { return m_login; }
  // Whether a request or a row on this channel got nothing back: it could not be sent, the link broke or the time ran
  // out. Of a login's loads, that is a front lost, not one that refused.
  bool MissedAnAnswer() const { return m_missedAnAnswer; }

 private:
  Reply SendInTurn(std::string_view request, std::optional<Turn> turn) const;
  Reply CutOff(const Reply& first) const;

  int m_connection;
  CLoginInfo m_login;
  Paging m_paging;
  mutable bool m_missedAnAnswer = false;
};

}  // namespace QuendrixAPI
