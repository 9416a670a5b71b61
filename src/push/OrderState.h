#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "push/PrivateListStore.h"
#include "push/PushRecord.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// What is known of one order of a stream without numbers.
//
// Its records come from three sides that race each other: the server's pushes, the snapshots of the loads, and the
// records that the library builds from answers. This class lets through only those that move the order forward, and
// turns each trade into an update of the order, which the server does not send.
class OrderState {
 public:
  OrderState(PushSession& session, PrivateListStore& store) : m_session(session), m_store(store) {}

  void Process(const PushRecord& record);
  // Has the order fetched ahead of this fill of it, unless it is known or has been asked for.
  void LookUp(const PushRecord& trade);

 private:
  enum class Origin { kServer, kSnapshot, kLibrary };

  // A state that the order cannot leave.
  struct End {
    char status;
    int volumeTraded;
    bool operator==(const End&) const = default;
  };

  // The latest record of one kind.
  struct Slot {
    std::optional<int> sequence;
    bool isAsInserted = false;
    bool wasDelivered = false;

    // True when the record is newer than the latest, which it then is.
    bool Advance(int newSequence);
    // Whether a snapshot with the same sequence number takes its place.
    bool GivesWayTo(bool snapshotIsAsInserted) const;
  };

  static Origin OriginOf(const PushRecord& record);

  bool ProcessOrder(const PushRecord& record, Slot& slot);
  bool Publish(const PushRecord& record, Origin origin, bool isOwed = false);
  bool PublishWithKnownVolumes(const PushRecord& record);
  bool IsBehind(const PushRecord& record, Origin origin) const;
  void Remember(const PushRecord& record, Origin origin);

  void ProcessTrade(const PushRecord& trade);
  bool NeedsLookUp() const { return m_orderText.empty() && !m_finishedThrough && !m_resyncRequested; }
  bool RequestLookUp(const PushRecord& trade);
  void Merge(const PushRecord& trade);
  void MergeSnapshotTrade(const PushRecord& trade, CSList& order, std::string_view head);
  void MergeNewerTrade(const PushRecord& trade, CSList& order, std::string_view head);
  void PublishUpdate(const PushRecord& trade, CSList& order, std::string_view head, Origin origin);

  PushSession& m_session;
  PrivateListStore& m_store;

  Slot m_order;
  Slot m_change;
  Slot m_execOrder;
  Slot m_execChange;
  std::string m_orderText;  // the record of m_order

  // The state that the client was last told, by a record of either kind.
  int m_volumeTraded = 0;
  int m_volumeRemaining = 0;
  int m_newestSequence = 0;
  int m_snapshotSequence = 0;
  std::optional<int> m_finishedThrough;  // only a record of the server's with a higher number reopens the order
  // Whichever record tells it again, as an order record or as a change, the client has had it.
  std::optional<End> m_toldEnd;

  bool m_resyncRequested = false;
  std::string m_earlyTrade;  // the last live trade that was delivered before the order was known

  // The snapshot trades so far. Of a combination only one leg is counted.
  std::string m_countedInstrument;
  int m_countedVolume = 0;
  // The order cache takes no snapshots, so an update made from one is made again when the trade's live push comes.
  bool m_awaitsLiveUpdate = false;
};

}  // namespace QuendrixAPI
