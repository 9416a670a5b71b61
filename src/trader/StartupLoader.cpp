#include "trader/StartupLoader.h"

#include <utility>

#include "common/CodeTables.h"
#include "log/Log.h"
#include "trader/InstrumentRows.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxTradingCodeLength = 10;
constexpr std::size_t kMaxExchangeCodeLength = 8;

// From a list such as "SYS_MODE=3,PA5457=YES". The first occurrence counts.
std::string ParameterValue(const CSList& items, std::string_view key) {
  for (int index = 0; index < items.GetCount(); ++index) {
    const CSList item(items.Text(index), '=');
    if (item.Text(0) == key) return std::string(item.Text(1));
  }
  return {};
}

std::string_view ExchangeIdOf(std::string_view name) {
  constexpr std::pair<std::string_view, std::string_view> kIds[] = {
      {"sfe", "SHFE"}, {"dce", "DCE"}, {"czce", "CZCE"}, {"cffex", "CFFEX"}, {"sse", "SSE"}, {"ine", "INE"}};
  for (const auto& [known, id] : kIds) {
    if (name == known) return id;
  }
  return "";
}

char* TimeOfExchange(CServerClock& clock, std::string_view exchangeId) {
  if (exchangeId == "SHFE") return clock.shfeTime;
  if (exchangeId == "DCE") return clock.dceTime;
  if (exchangeId == "CZCE") return clock.czceTime;
  if (exchangeId == "CFFEX") return clock.cffexTime;
  if (exchangeId == "INE") return clock.ineTime;
  return nullptr;
}

}  // namespace

bool StartupLoader::LoadReferenceData() {
  if (!(QuerySystemParams() && LoadExchanges() && LoadInstruments() && LoadTradingCodes())) return false;
  if (!LoadBankAccounts()) {
    // A front that refuses the banks still lets the client in; one that does not answer has been lost.
    if (m_channel.MissedAnAnswer()) return false;
    WriteLogText("QueryBankAcc Error!");
  }
  return true;
}

bool StartupLoader::QuerySystemParams() {
  const Reply reply = m_channel.Send(Request(kLoadSystemParams).Text());
  if (!reply.Accepted()) return false;
  const CSList items(reply.fields.Text(9), ',');
  m_params.frontId = HashString(reply.fields.Text(8));
  m_params.sysMode = ToInt(ParameterValue(items, "SYS_MODE")) == 3;
  m_params.pa5457 = ParameterValue(items, "PA5457") == "YES";
  return true;
}

bool StartupLoader::LoadExchanges() {
  return LoadRows(Request(kQryExchange), [this](const CSList& row) {
    CExchangeInfo exchange{};
    SafeStrCopy(exchange.name, row.Text(5));
    SafeStrCopy(exchange.secondCode, row.Text(6));
    SafeStrCopy(exchange.exchangeId, ExchangeIdOf(exchange.name));
    m_tables.AddExchange(row.Text(3), exchange);
  });
}

bool StartupLoader::LoadInstruments() {
  const auto addListed = [this](const CSList& row) { m_tables.AddInstrument(ReadListedInstrument(row)); };
  const auto addSingle = [this](const CSList& row) {
    m_tables.AddInstrument(ReadInstrument(row, m_tables, m_params.sysMode));
  };
  const auto addCombination = [this](const CSList& row) { m_tables.AddInstrument(ReadCombInstrument(row, m_tables)); };

  // A server without this list still lets the client in, but not one that does not answer.
  if (!m_params.sysMode && !LoadRows(Request(kLoadListedInstruments), addListed) && m_channel.MissedAnAnswer()) {
    return false;
  }
  if (!LoadRows(Request(kLoadInstruments).Empty(3).Add("a"), addSingle)) return false;
  return m_params.sysMode || LoadRows(Request(kLoadCombInstruments), addCombination);
}

bool StartupLoader::LoadTradingCodes() {
  return LoadRows(Request(kQryTradingCode), [this](const CSList& row) {
    if (row.Int(6) == 2 && m_tables.TranslateExchangeCode(row.Text(4), kServerCodeToId) != "CFFEX") return;
    const std::string exchange(row.Text(4).substr(0, kMaxExchangeCodeLength));
    m_tables.AddTradingCode({exchange, ConvertHedgeFlag(row.Code(8), kToApi)},
                            row.Text(5).substr(0, kMaxTradingCodeLength));
  });
}

bool StartupLoader::LoadBankAccounts() {
  const Reply first = m_channel.Send(Request(kQryContractBank).Text());
  const auto add = [this](const Reply& row) { m_tables.AddBankAccount(row.fields.Text(4), row.fields.Text(6)); };
  // This function announces one row more than it has banks.
  return first.Accepted() && m_channel.ForEachRow(first, first.RowCount() - 1, add) == 0;
}

bool StartupLoader::LoadExchangeClocks(const ReferenceTables& tables, CServerClock& clock) const {
  const Reply server = m_channel.Send(Request(kLoadServerClock).Text());
  if (!server.Accepted()) return false;
  SafeStrCopy(clock.tradingDay, server.fields.Text(4));
  SafeStrCopy(clock.serverTime, server.fields.Text(9));

  const int timeLength = static_cast<int>(TextOf(clock.serverTime).size());
  return LoadRows(Request(kLoadExchangeClocks), [&](const CSList& row) {
    char* const time = TimeOfExchange(clock, tables.TranslateExchangeCode(row.Text(3), kSecondCodeToId));
    ShiftTimeText(clock.serverTime, timeLength, row.Int(5), time, sizeof clock.serverTime);
  });
}

}  // namespace QuendrixAPI
