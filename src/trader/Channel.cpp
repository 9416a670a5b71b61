#include "trader/Channel.h"

#include <algorithm>

#include "comm/QXInterB2C.h"

namespace QuendrixAPI {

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
  const std::string_view requestId = Trimmed(first.fields.Text(answer_field::kRequestId));
  const std::string_view station = m_paging == kWithStation ? m_login.station : "";
  return Send(Concat({"R||", requestId, "|0||", station, "|", m_login.user, "|", m_login.password, "|"}));
}

}  // namespace QuendrixAPI
