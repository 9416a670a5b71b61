#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/SessionFixture.h"

namespace QuendrixAPI::test {

using TraderApi = CThostFtdcTraderApi;

// A session for asking queries, each under a new request id.
class QueryFixture : public SessionFixture {
 protected:
  template <class Record>
  using Operation = int (TraderApi::*)(const Record*, int);

  // Returns when the front has seen the last initial load, since the loads share their functions with queries.
  void StartSession() {
    const int nth = front.Count(6036) + 1;
    LogIn();
    front.WaitFor(6036, nth);
  }

  // Names the user who is logged in, for whom alone a connection carries requests.
  template <class Record>
  int Send(Operation<Record> operation, Record record = {}) {
    if constexpr (requires { record.investor; }) SafeStrCopy(record.investor, profile.user);
    if constexpr (requires { record.account; }) SafeStrCopy(record.account, profile.user);
    EXPECT_EQ((trader.Api().*operation)(&record, ++requestId), 0);
    return requestId;
  }

  // All callbacks of a query, also any that should not have followed the last.
  std::vector<Callback> AnswersTo(int id) {
    trader.WaitForAnswers(id);
    // Each thread takes its messages in order, so nothing of an earlier query can come behind this one's answer.
    const QryBrokerTradingAlgosRecord marker{};
    trader->ReqQryBrokerTradingAlgos(&marker, --m_markerId);
    trader.WaitForAnswers(m_markerId);
    return trader.WaitForAnswers(id);
  }

  template <class Record>
  std::vector<Callback> Ask(Operation<Record> operation, const Record& record = {}) {
    return AnswersTo(Send(operation, record));
  }

  // The newest request of a function, with its empty fields empty and the session's own values named.
  std::string LastText(int function) const { return Readable(front.Requests(function).back()); }

  std::string Readable(const Request& request) const {
    std::string text;
    for (std::size_t begin = 0, index = 0; begin < request.text.size(); ++index) {
      // Field 1 is this machine's MAC.
      const std::string field = index == 1 ? "" : request.Field(static_cast<int>(index));
      if (index == 2 && field == std::to_string(requestId)) {
        text += "id";
      } else if (index == 5 && field == "other#QXFT_API") {
        text += "station";
      } else if (field == profile.user) {
        text += "user";
      } else {
        text += field == profile.password ? "password" : field;
      }
      begin = request.text.find('|', begin);
      if (begin == std::string::npos) break;
      text += request.text[begin++];
    }
    return text;
  }

  int requestId = 0;  // of the newest query

 private:
  int m_markerId = 0;
};

// The callbacks in short: "row" or "null", or the error's code, with a "!" behind one that is marked last.
inline std::string Outline(const std::vector<Callback>& answers) {
  std::string outline;
  for (const Callback& answer : answers) {
    if (!outline.empty()) outline += ' ';
    if (answer.errorCode != 0) outline += std::to_string(answer.errorCode);
    if (answer.HasRecord()) outline += "row";
    if (answer.errorCode == 0 && !answer.HasRecord()) outline += "null";
    if (answer.isLast) outline += '!';
  }
  return outline;
}

}  // namespace QuendrixAPI::test

// Records are written with the fields that matter; the rest are zero.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
