#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "ApiEngineBase/MsgQueue.h"
#include "common/Topics.h"
#include "platform/Event.h"
#include "push/DeliveredNumbers.h"
#include "push/DroppedRepeats.h"
#include "push/PushEngine.h"

namespace QuendrixAPI {

// The road of a session's pushed records from the communication library to the push engine, and how far the client
// has come in the private and the public stream.
class SessionStream {
 public:
  SessionStream(int instanceId, int connection);

  PushEngine& GetPushEngine() { return m_engine; }

  void SetPrivateResumeType(int type) { m_privateResumeType = type; }
  void SetPublicResumeType(int type) { m_publicResumeType = type; }
  int GetPrivateResumeType() const { return m_privateResumeType; }
  int GetPublicResumeType() const { return m_publicResumeType; }
  void SetPrivateSeq(int sequence) {
    m_privateSeq = sequence;
    m_delivered.Below(sequence);
  }
  void SetPublicSeq(int sequence) { m_publicSeq = sequence; }
  int GetPrivateSeq() const { return m_privateSeq; }
  int GetPublicSeq() const { return m_publicSeq; }

  // Whether the client is to see the private record with this sequence number. The log hears of those from the server
  // that the client has had already, and of no others: not of the day's store, which the login replays and which
  // holds only such records, nor of the order updates that the library builds after trades.
  bool ShouldDeliverPrivate(int sequence, bool isReplayed, bool isOrderUpdate);

  // For a fresh login, in this order. Finish returns when every record of the old session that the library has
  // received is in the push queue; until Open, new ones wait in the push cache.
  void Finish();
  bool Restart(PushSession& session);
  // Why the last Restart failed, when the flow path could not keep the stream.
  const UnkeptStream& WhyUnkept() const { return m_unkept; }
  void Open() { m_open = true; }
  // Ends a wait in Finish, now and for good.
  void Interrupt();

  // For the thread that collects pushed records.
  void Receive(std::string_view record);
  void FlushPushCache();
  // The records in the push cache that wait for the loads, the lookups or the session's opening, which count toward
  // what the thread that collects them may hold. None while Finish waits: its mark, which empties the cache, must be
  // collected, and only the records ahead of it on the same link come first.
  std::size_t CountCached() const;

  // While orders are being fetched again, received records wait in the push cache. The records that wait as the fetch
  // begins are looked through for the fills of other orders that the push engine does not know, so that those are
  // fetched in the same wait, and not in one wait each; records that come later wait for the next.
  // Each lookup carries the session that began it: one that the last session began, and that ends after a new login,
  // must not end one of the new session's.
  struct OrderLookup {
    int session = 0;
  };
  OrderLookup BeginOrderLookup() {
    ++m_lookupsUnderWay;
    return {m_session};
  }
  void EndOrderLookup(OrderLookup lookup);
  OrderLookup ThisSessionsLookup() const { return {m_session}; }
  // So do they while the loads after a login feed in the day so far, which is older than any of them: from before the
  // loads are queued until the last has ended, whatever its result. The end of a session hands them over all the same.
  void AwaitLoads() { m_loaded = false; }
  void EndLoads();
  void PutBack(std::string_view record) { m_pushCache.PushFront(std::string(record)); }
  // Makes a record of the loads wait behind every record that the library receives until the loads have ended.
  void HoldBack(std::string_view record) { m_heldBack.Push(std::string(record)); }

  // The first snapshot of each order, which the order load keeps for the trade load.
  CMsgQueue<std::string>& GetInitOrderQueue() { return m_InitOrder; }

  // Counts the session's records from the push queue to the end of their callbacks.
  void OnQueued() { ++m_undelivered; }
  void OnDelivered() { --m_undelivered; }
  bool HasUndelivered() const { return m_undelivered > 0; }

 private:
  static constexpr int kUnknownResumeNumber = -1;

  bool HandOverNext();
  void LookAheadFromTheFirst();
  bool AcceptSequenced(std::string_view record);
  void ReleaseHeldBack();

  const int m_connection;
  const std::string m_endMark;
  const std::string m_loadsEndMark;
  const std::string m_lookupsEndMark;
  platform::Event m_finished;
  std::atomic<bool> m_interrupted = false;
  std::atomic<bool> m_finishing = false;  // from the posting of m_endMark until it is collected

  CMsgQueue<std::string> m_pushCache;
  CMsgQueue<std::string> m_InitOrder;
  CMsgQueue<std::string> m_heldBack;  // until m_loadsEndMark comes
  std::atomic<bool> m_open = false;
  std::atomic<int> m_lookupsUnderWay = 0;
  std::atomic<int> m_session = 0;  // counts the Restarts
  std::atomic<bool> m_loaded = true;
  std::atomic<int> m_undelivered = 0;

  std::atomic<bool> m_sequenced = false;
  std::atomic<int> m_privateResumeType = kResumeFromLogin;
  std::atomic<int> m_publicResumeType = kResumeFromLogin;
  std::atomic<int> m_privateSeq = 0;
  std::atomic<int> m_publicSeq = 0;
  std::atomic<int> m_resumeNumber = kUnknownResumeNumber;
  DeliveredNumbers m_delivered;  // under type 0 and 1, above m_privateSeq
  DroppedRepeats m_dropped;

  PushEngine m_engine;
  UnkeptStream m_unkept;  // of the trade thread
};

}  // namespace QuendrixAPI
