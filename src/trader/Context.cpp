#include "trader/Context.h"

#include <algorithm>

#include "common/CodeTables.h"

namespace QuendrixAPI {
namespace {

constexpr std::size_t kMaxLoginTradingDayLength = 40;

std::string WithSeparator(std::string_view path) {
  return path.empty() || path.ends_with('/') ? std::string(path) : Concat({path, "/"});
}

// How the stream check names a position: "2," and the last sequence number held.
std::string ResumeAfter(int sequence) { return "2," + std::to_string(sequence); }

bool IsUnsequencedTransferNotice(const CSList& record) {
  return record.Int(push_field::kMark) == 0 && record.Int(8) == 3;
}

std::string SixDigits(int number) {
  char text[16];
  SafeSprintf(text, sizeof text, "%06d", number);
  return text;
}

// Field 3, without splitting the rest of a record.
int TopicOf(std::string_view record) {
  for (int field = 0; field < push_field::kTopic; ++field) {
    const std::size_t bar = record.find('|');
    if (bar == std::string_view::npos) return 0;
    record.remove_prefix(bar + 1);
  }
  return ToInt(record);
}

}  // namespace

CContext::CContext(const ApiInstance& instance)
    : SessionLink(instance), m_flowPath(WithSeparator(instance.flowPath)), m_stream(instance.id, instance.slot) {}

void CContext::SetLoginTradingDay(std::string_view day) {
  Write(m_loginTradingDay, std::string(day.substr(0, kMaxLoginTradingDayLength)));
}

void CContext::SetServerClock(const CServerClock& clock) {
  const MutexLock lock(m_valuesMutex);
  m_clock = clock;
  m_tradingDay = m_tradingDaysSeen.emplace(clock.tradingDay).first->c_str();
}

std::string CContext::TranslateExchangeCode(TextArg text, ExchangeTranslation mode) const {
  return GetReferenceTables()->TranslateExchangeCode(text, mode);
}

std::string CContext::LookupInstrument(TextArg text, InstrumentLookup kind) const {
  return GetReferenceTables()->LookupInstrument(text, kind);
}

char CContext::HedgeFlagToServer(char flag) const {
  return GetSystemParams().sysMode ? flag : ConvertCode(flag, kHedgeToServer);
}

char CContext::HedgeFlagToApi(char flag) const {
  return GetSystemParams().sysMode ? flag : ConvertCode(flag, kHedgeToApi);
}

int CContext::UpdateMaxOrderRef() {
  const int frontId = GetFrontID();
  const int sessionId = GetSessionID();
  return std::max(m_orders.GetMaxOrderRef(frontId, sessionId), m_execOrders.GetMaxOrderRef(frontId, sessionId));
}

bool CContext::BeginSession(const SystemParams& params, ReferenceTables tables) {
  Write(m_params, params);
  Write(m_tables, std::make_shared<const ReferenceTables>(std::move(tables)));
  SetFundInOut({});
  m_combinations.Clear();
  EmptyCachesOfAnotherOwner();
  return m_stream.Restart(*this);
}

void CContext::EmptyCachesOfAnotherOwner() {
  const CLoginInfo login = GetLoginInfo();
  const std::string owner = Concat({login.broker, "|", login.user, "|", GetTradingDay(), "|", GetLoginTradingDay()});
  if (std::exchange(m_cacheOwner, owner) == owner) return;
  m_orders.Clear();
  m_execOrders.Clear();
  m_quotes.Clear();
}

bool CContext::PostLoginQueries(const Channel& trade) {
  if (GetSystemParams().pa5457) {
    // The stream check loads no combination positions, so none are shown rather than a load that never ends.
    m_combinations.ClearWithoutLoad();
    return CheckStreams(trade);
  }

  const CLoginInfo login = GetLoginInfo();
  // Without its loads the session would look as if the account had no orders and no fills. The client's requests
  // that fill the queue do not keep them out.
  const auto load = [this](const RequestText& request) { Queues().tradeRequests.PushAlways(MessageOf(request)); };
  const bool loadsTrades = m_stream.GetPrivateResumeType() != kResumeFromLogin;
  // The trade load ends the wait: without it the loads feed in no order or fill.
  if (loadsTrades) m_stream.AwaitLoads();
  load(RequestText::Internal(login, kInitStatus).Add("2").Empty().Add("STATUS"));
  load(RequestText::Internal(login, kInitOrders).Empty(3));
  load(RequestText::Internal(login, kInitExecOrders).Empty(7));
  load(RequestText::Internal(login, kInitOpenCombinePositions));
  if (loadsTrades) load(RequestText::Internal(login, kInitTrades, login.broker).Empty(10).Add("a"));
  return true;
}

bool CContext::CheckStreams(const Channel& trade) {
  const int publicType = m_stream.GetPublicResumeType();
  const std::string publicPosition = publicType == kResumeFromStart          ? "1"
                                     : publicType == kResumeFromLastReceived ? ResumeAfter(m_stream.GetPublicSeq())
                                                                             : "3";
  RequestText request = RequestText::Internal(GetLoginInfo(), kStreamCheck);
  // A private stream that holds nothing yet is asked for from its beginning.
  request.Add("0").Add(publicPosition).Add(ResumeAfter(std::max(m_stream.GetPrivateSeq(), 0)));

  const Reply reply = trade.Send(request.Text());
  const CSList& answer = reply.fields;
  return reply.Accepted() && answer.Text(5) == GetLoginTradingDay() && answer.Int(6) != 0 && answer.Int(7) != 0;
}

StreamIdentity CContext::GetStreamIdentity() const {
  const MutexLock lock(m_valuesMutex);
  return {m_params.pa5457, m_flowPath, m_login.broker, m_login.user, m_loginTradingDay, m_clock.tradingDay};
}

bool CContext::DeliverPush(std::string_view record, bool isReplayed) {
  CApiMessage message{.instanceId = GetInstanceId(), .key = TopicOf(record), .isReplayed = isReplayed};
  message.SetText(record);
  if (message.key == kTopicBankTransfer) {
    if (const CSList fields(record); IsUnsequencedTransferNotice(fields)) {
      const std::string serial = GetTradingDay() + SixDigits(fields.Int(10));
      message = MessageOf(RequestText::Internal(GetLoginInfo(), kQryTransferSerial).Add(serial).Empty(2));
      message.key = kTransferSerialLookup;
    }
  }
  m_stream.OnQueued();
  return Queues().pushes.Push(std::move(message));
}

bool CContext::RequestOrderResync(std::string_view exchange, std::string_view localOrderNo,
                                  std::string_view businessUnit) {
  RequestText request = RequestText::Internal(GetLoginInfo(), kOrderResync);
  request.Add(localOrderNo).Add(exchange).Add(businessUnit);

  CApiMessage message = MessageOf(request);
  const SessionStream::OrderLookup lookup = m_stream.BeginOrderLookup();
  message.record = lookup;
  if (Queues().queryRequests.Push(std::move(message))) return true;
  m_stream.EndOrderLookup(lookup);
  return false;
}

CApiMessage CContext::MessageOf(const RequestText& request) const {
  CApiMessage message{.instanceId = GetInstanceId(), .key = request.Key()};
  message.SetText(request.Text());
  return message;
}

}  // namespace QuendrixAPI
