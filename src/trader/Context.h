#pragma once

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "push/PushSession.h"
#include "trader/OpenCombinations.h"
#include "trader/RecordCache.h"
#include "trader/ReferenceTables.h"
#include "trader/RequestText.h"
#include "trader/SessionLink.h"
#include "trader/SessionStream.h"
#include "trader/SessionTypes.h"
#include "trader/StringIds.h"

namespace QuendrixAPI {

// Everything that belongs to the session of one trader object. Any thread may call.
class CContext final : public SessionLink, private PushSession {
 public:
  explicit CContext(const ApiInstance& instance);

  // Who is logged in
  CLoginInfo GetLoginInfo() const { return Read(m_login); }
  void SetLoginInfo(const CLoginInfo& login) { Write(m_login, login); }
  int GetSessionID() const { return m_sessionId; }
  void SetSessionID(int id) { m_sessionId = id; }
  bool IsSettlementConfirmed() const { return m_settlementConfirmed; }
  void SetSettlementConfirmed(bool confirmed) { m_settlementConfirmed = confirmed; }
  // '0' forbids conditional and profit-and-loss orders.
  char GetOrderPermission() const { return m_orderPermission; }
  void SetOrderPermission(char permission) { m_orderPermission = permission; }
  std::string GetLoginTradingDay() const { return Read(m_loginTradingDay); }
  void SetLoginTradingDay(std::string_view day);

  // What the server said at login
  SystemParams GetSystemParams() const { return Read(m_params); }
  int GetFrontID() const { return GetSystemParams().frontId; }
  CServerClock GetServerClock() const { return Read(m_clock); }
  void SetServerClock(const CServerClock& clock);
  // The clock's trading day. The text stays as it is for the life of the object, whatever later logins bring.
  const char* GetTradingDay() const { return m_tradingDay; }
  std::shared_ptr<const ReferenceTables> GetReferenceTables() const { return Read(m_tables); }
  std::string TranslateExchangeCode(TextArg text, ExchangeTranslation mode) const;
  std::string LookupInstrument(TextArg text, InstrumentLookup kind) const;
  std::string GetTradingCode(const CTradingCodeKey& key) const { return GetReferenceTables()->GetTradingCode(key); }
  // Under SYS_MODE the server uses the API's hedge flags; otherwise they go through the code table.
  char HedgeFlagToServer(char flag) const;
  char HedgeFlagToApi(char flag) const;

  // Replaces all that an earlier login left, and starts the push engine; false when the flow path cannot keep the
  // stream that the private resume type asks for, as Stream().WhyUnkept() says.
  bool BeginSession(const SystemParams& params, ReferenceTables tables);
  // Queues the initial loads, which a full queue does not refuse, or, under PA5457, has the server resume its streams
  // on the login's trade channel; false when the server did not.
  bool PostLoginQueries(const Channel& trade);

  // Orders and pushes
  COrderCache& GetOrderCache() { return m_orders; }
  CExecOrderCache& GetExecOrderCache() { return m_execOrders; }
  CQuoteCache& GetQuoteCache() { return m_quotes; }
  const COrderCache& GetOrderCache() const { return m_orders; }
  OpenCombinations& GetOpenCombinations() { return m_combinations; }
  SessionStream& Stream() { return m_stream; }
  PushEngine& GetPushEngine() { return m_stream.GetPushEngine(); }
  // A new reference must be greater than this.
  int UpdateMaxOrderRef();
  int GetStringId(std::string_view text) const { return m_stringIds.GetStringId(text); }

  // Left by one query for its answer
  FundInOut GetFundInOut() const { return Read(m_fundInOut); }
  void SetFundInOut(const FundInOut& amounts) { Write(m_fundInOut, amounts); }
  bool IsBankQueryBusy() const { return m_bankQueryBusy; }
  void SetBankQueryBusy(bool busy) { m_bankQueryBusy = busy; }

  Channel TradeChannel() const { return {TradeConnection(), GetLoginInfo()}; }
  Channel QueryChannel() const { return {QueryConnection(), GetLoginInfo()}; }

 private:
  StreamIdentity GetStreamIdentity() const override;
  bool DeliverPush(std::string_view record, bool isReplayed) override;
  bool RequestOrderResync(std::string_view exchange, std::string_view localOrderNo,
                          std::string_view businessUnit) override;
  void PutBackPush(std::string_view record) override { m_stream.PutBack(record); }
  void SetPrivateSeq(int sequence) override { m_stream.SetPrivateSeq(sequence); }
  void SetPublicSeq(int sequence) override { m_stream.SetPublicSeq(sequence); }

  void EmptyCachesOfAnotherOwner();
  bool CheckStreams(const Channel& trade);
  CApiMessage MessageOf(const RequestText& request) const;

  template <class T>
  T Read(const T& member) const {
    const MutexLock lock(m_valuesMutex);
    return member;
  }

  template <class T>
  void Write(T& member, T value) {
    const MutexLock lock(m_valuesMutex);
    std::swap(member, value);
  }

  const std::string m_flowPath;

  mutable Mutex m_valuesMutex;  // guards this group, and is held for a copy only
  CLoginInfo m_login{};
  std::string m_loginTradingDay;
  SystemParams m_params;
  CServerClock m_clock{};
  std::set<std::string> m_tradingDaysSeen;
  std::shared_ptr<const ReferenceTables> m_tables = std::make_shared<ReferenceTables>();
  FundInOut m_fundInOut;

  std::atomic<const char*> m_tradingDay = "";
  std::atomic<int> m_sessionId = 0;
  std::atomic<bool> m_settlementConfirmed = false;
  std::atomic<char> m_orderPermission = '0';
  std::atomic<bool> m_bankQueryBusy = false;

  std::string m_cacheOwner;  // of the trade thread alone
  COrderCache m_orders;
  CExecOrderCache m_execOrders;
  CQuoteCache m_quotes;
  OpenCombinations m_combinations;
  mutable StringIds m_stringIds;
  SessionStream m_stream;
};

}  // namespace QuendrixAPI
