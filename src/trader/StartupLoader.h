#pragma once

#include "trader/Channel.h"
#include "trader/ReferenceTables.h"
#include "trader/RequestText.h"

namespace QuendrixAPI {

// The questions that a login asks the server, one after the other on the trade connection. Each returns false when
// it fails. What they learn stays here until the login takes it, so a session never sees half-filled tables.
class StartupLoader {
 public:
  StartupLoader(int connection, const CLoginInfo& login) : m_channel(connection, login, Channel::kWithStation) {}

  // Everything but the clocks, in the order in which the loads depend on each other.
  bool LoadReferenceData();
  bool LoadExchangeClocks(const ReferenceTables& tables, CServerClock& clock) const;

  const Channel& Link() const { return m_channel; }
  const SystemParams& Params() const { return m_params; }
  ReferenceTables& Tables() { return m_tables; }

 private:
  bool QuerySystemParams();
  bool LoadExchanges();
  bool LoadInstruments();
  bool LoadTradingCodes();
  bool LoadBankAccounts();

  RequestText Request(AnswerKey key) const { return RequestText::Internal(m_channel.Login(), key); }

  template <class OnRow>
  bool LoadRows(const RequestText& request, OnRow onRow) const {
    const Reply first = m_channel.Send(request.Text());
    return first.Accepted() && m_channel.ForEachRow(first, [&](const Reply& row) { onRow(row.fields); }) == 0;
  }

  Channel m_channel;
  SystemParams m_params;
  ReferenceTables m_tables;
};

}  // namespace QuendrixAPI
