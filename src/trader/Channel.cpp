#include "trader/Channel.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <string_view>

#include "comm/ErrorCodes.h"
#include "comm/QXInterB2C.h"
#include "common/Secret.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// A request that holds the password is built where it is wiped, with room for all of it at once, so that no buffer
// that it outgrew keeps a copy.
SecretText SecretConcat(std::initializer_list<std::string_view> pieces) {
  SecretText text;
  text.reserve(std::accumulate(pieces.begin(), pieces.end(), std::size_t{0},
                               [](std::size_t size, std::string_view piece) { return size + piece.size(); }));
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

bool PagingBound::TakeRow() {
  if (m_rowsTaken >= g_bounds.pagedRows || Clock::now() >= m_deadline) return false;
  ++m_rowsTaken;
  return true;
}

int Reply::RowCount() const { return Accepted() ? std::max(0, fields.Int(answer_field::kRowCount)) : 0; }

Reply Channel::SendInTurn(std::string_view request, std::optional<Turn> turn) const {
  Reply reply;
  reply.result = QXI_SendToServer_B2C(m_connection, request, reply.text, turn);
  if (reply.Failed()) {
    m_missedAnAnswer = true;
  } else {
    reply.fields.Split(reply.text);
  }
  return reply;
}

Reply Channel::NextRow(const Reply& first) const {
  if (!first.paging.TakeRow()) return CutOff(first);
  const std::string_view requestId = Trimmed(first.fields.Text(answer_field::kRequestId));
  const std::string_view station = m_paging == kWithStation ? m_login.station : "";
  return Send(SecretConcat({"R||", requestId, "|0||", station, "|", m_login.user, "|", m_login.password, "|"}));
}

// A paged answer that goes beyond its bound is given up as one whose row did not come: of a login's load, that is a
// front lost.
Reply Channel::CutOff(const Reply& first) const {
  m_missedAnAnswer = true;
  WriteLog("[%d]A paged answer was cut off after %d rows: its front pages on beyond %d rows or %lld s", m_connection,
           first.paging.RowsTaken(), g_bounds.pagedRows,
           static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(g_timing.pagedAnswer).count()));
  return Reply{.result = kErrTimeout};
}

}  // namespace QuendrixAPI
