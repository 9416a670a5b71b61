#include "trader/SessionStream.h"

#include <optional>
#include <utility>

#include "comm/QXInterB2C.h"
#include "common/CSList.h"
#include "common/Timing.h"
#include "log/Log.h"

namespace QuendrixAPI {
namespace {

// The mark of the record that announces where the live stream begins, as in "1,17/205".
constexpr int kMarkResumePoint = 2;
// How far ahead the records that wait are looked through for fills of orders that are not known, and how many of
// those orders are fetched at once at most, so that other objects' queries do not wait behind too many.
constexpr std::size_t kLookAheadRecords = 10'000;
constexpr int kMostLookupsAhead = 100;

}  // namespace

SessionStream::SessionStream(int instanceId, int connection)
    : m_connection(connection),
      m_endMark("EndOfStream|" + std::to_string(instanceId)),
      m_loadsEndMark("EndOfLoads|" + std::to_string(instanceId)),
      m_lookupsEndMark("EndOfLookups|" + std::to_string(instanceId)) {}

bool SessionStream::ShouldDeliverPrivate(int sequence, bool isReplayed, bool isOrderUpdate) {
  if (!m_sequenced) return true;
  const int resumeNumber = m_resumeNumber;
  switch (m_privateResumeType) {
    case kResumeFromStart:
      // The day comes again from the store, and the server goes on after the store's end: what it sends before that
      // is a record that the login has handed on already.
      if (isReplayed) return true;
      [[fallthrough]];
    case kResumeFromLastReceived:
      // The position stops at a break in the numbering, so a record above it may have come already. The order update
      // that the library builds before a trade bears the trade's number.
      if (sequence > m_privateSeq && (isOrderUpdate ? !m_delivered.Has(sequence) : m_delivered.Add(sequence))) {
        return true;
      }
      if (!isReplayed && !isOrderUpdate) m_dropped.Note("number " + std::to_string(sequence));
      return false;
    case kResumeFromLogin:
      return resumeNumber != kUnknownResumeNumber && sequence >= resumeNumber;
    default:
      return false;
  }
}

// The communication library may still hold records of the last session, or of the slot's last owner. Taken for the
// new session's, they would make it skip its own fills as old. So a mark follows them through that queue.
void SessionStream::Finish() {
  m_finished.Reset();
  if (m_interrupted) return;
  m_finishing = true;
  if (QXI_PostPushData_B2C(m_connection, m_endMark) != 0) {
    m_finishing = false;
    return;
  }
  while (!m_finished.Wait(g_timing.defaultTimeout)) WriteLog("[%d]Waiting for earlier pushes", m_connection);
}

void SessionStream::Interrupt() {
  m_interrupted = true;
  m_finished.Set();
}

// What the front pushed during the loads may still be in the communication library's queue, so a mark follows it.
void SessionStream::EndLoads() {
  if (m_heldBack.Count() > 0 && QXI_PostPushData_B2C(m_connection, m_loadsEndMark) != 0) ReleaseHeldBack();
  m_loaded = true;
}

// The records that waited are handed over at once, and not at the next flush: a mark through the communication
// library's queue wakes the thread that collects them.
void SessionStream::EndOrderLookup(OrderLookup lookup) {
  if (lookup.session != m_session) return;
  int underWay = m_lookupsUnderWay;
  while (underWay > 0 && !m_lookupsUnderWay.compare_exchange_weak(underWay, underWay - 1)) continue;
  if (underWay == 1) QXI_PostPushData_B2C(m_connection, m_lookupsEndMark);
}

void SessionStream::ReleaseHeldBack() {
  while (std::optional<std::string> record = m_heldBack.Pop()) m_pushCache.Push(std::move(*record));
}

bool SessionStream::Restart(PushSession& session) {
  m_engine.Release();
  m_dropped.EndLogin();
  m_InitOrder.Clear();
  m_heldBack.Clear();
  ++m_session;
  m_lookupsUnderWay = 0;
  m_loaded = true;
  m_sequenced = session.GetStreamIdentity().sequenced;
  m_privateSeq = 0;
  m_delivered.Clear();
  m_publicSeq = 0;
  m_resumeNumber = kUnknownResumeNumber;

  m_unkept = m_engine.Init(session);
  m_engine.SetPrivateResume(m_privateResumeType);
  m_engine.SetPublicResume(m_publicResumeType);
  // Type 1 promises to resume after the last record across a restart too, which takes the files. The other types
  // resume nothing of an earlier run, so the login goes on with the stream kept for itself alone.
  if (m_unkept && m_privateResumeType == kResumeFromLastReceived) return false;
  m_unkept.reset();
  return true;
}

void SessionStream::Receive(std::string_view record) {
  if (record == m_loadsEndMark) return ReleaseHeldBack();
  if (record == m_lookupsEndMark) return;
  if (record != m_endMark) {
    // A record that comes during a wait is not looked through: it waits for the next wait, which fetches its order.
    // Each wait then ends, however fast such fills come.
    m_pushCache.Push(std::string(record));
    return;
  }
  // The old session can fetch no more orders, so its fills stop waiting for them.
  ReleaseHeldBack();
  while (HandOverNext()) continue;
  m_open = false;
  m_pushCache.Clear();
  m_finishing = false;
  m_finished.Set();
}

std::size_t SessionStream::CountCached() const {
  // An object that is going away hands nothing on, and holds no other object's records back.
  return m_finishing || m_interrupted ? 0 : m_pushCache.Count();
}

void SessionStream::FlushPushCache() {
  while (m_lookupsUnderWay == 0 && m_loaded && HandOverNext()) continue;
}

bool SessionStream::HandOverNext() {
  if (!m_open || m_interrupted) return false;
  if (const std::size_t waiting = m_pushCache.Count(); waiting > 1) WriteLog("CashSize:%zu", waiting);
  const auto record = m_pushCache.Pop();
  if (!record) return false;
  // Judged here and not on arrival, when the login may not yet have asked the server what kind it is.
  if (!m_sequenced || AcceptSequenced(*record)) m_engine.OnPush(*record);
  if (m_lookupsUnderWay > 0) LookAheadFromTheFirst();
  return true;
}

// The records that wait behind the fetch that has just begun are looked through, and no others: the batch of the wait
// is fixed as it begins.
void SessionStream::LookAheadFromTheFirst() {
  m_engine.BeginLookAhead();
  for (const std::string& record : m_pushCache.PeekFront(kLookAheadRecords)) {
    if (m_lookupsUnderWay >= kMostLookupsAhead) return;
    m_engine.LookAhead(record);
  }
}

bool SessionStream::AcceptSequenced(std::string_view record) {
  const CSList fields(record);
  const int mark = fields.Int(push_field::kMark);
  if (mark == kMarkResumePoint && m_resumeNumber == kUnknownResumeNumber) {
    const CSList sequences(fields.Text(push_field::kSequenceList), ',');
    m_resumeNumber = CSList(sequences.Text(1), '/').Int(1);
  }
  const int topic = fields.Int(push_field::kTopic);
  return mark != 0 || topic == kTopicConditionalOrder || topic == kTopicForcedDisconnection;
}

}  // namespace QuendrixAPI
