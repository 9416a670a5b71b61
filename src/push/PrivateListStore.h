#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/File.h"
#include "push/DroppedRepeats.h"
#include "push/PushEngineImp.h"
#include "push/PushRecord.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// push_field::kSequenceList of a snapshot that the client gets even when it resumes after its last record.
inline constexpr std::string_view kRepeatMark = "X";

// The duplicate filter for a stream without numbers. It knows the highest sequence number that the client has had of
// each order, change and trade, and keeps them in a day file for the next login.
class PrivateListStore {
 public:
  explicit PrivateListStore(PushSession& session) : m_session(session) {}

  // Without its file the filter still works, for this login only. A file of another trading day, broker or user starts
  // afresh.
  UnkeptStream Open(const std::string& directory, const StreamIdentity& stream);
  // What the client has had that the file could not take.
  const HadNumbers& GetNotInFile() const { return m_notInFile; }
  // Counts what earlier logins of the stream had as had, and writes what the file lacks of it.
  void AddHad(const HadNumbers& had);

  void SetPrivateResume(int resumeType) { m_resumeType = resumeType; }
  int GetPrivateResume() const { return m_resumeType; }

  // Delivers a record of an order that the client is owed or has not had. True when it was delivered.
  bool Filter(const PushRecord& record, bool isOwed = false);
  // Keeps the record's number, as Filter does, for a record whose state the client has had by another record.
  void Keep(const PushRecord& record);
  // Tells the log of a record from the server that is dropped as one that the client has had.
  void NoteRepeat(const PushRecord& record);
  // A delivered record enters the file only when the client has had it. Otherwise the next login would skip the
  // fills that a Release or a crash found in the push queue.
  void WriteOldestQueued();

  bool Holds(const PushRecord& record) const;
  // Whether the client has had a state of the record's order, in this login or an earlier one, by either kind of
  // record: the order's own or its change.
  bool HasHadOrder(const PushRecord& order) const;

 private:
  static constexpr long long kNone = std::numeric_limits<long long>::min();

  struct Held {
    long long highest = kNone;
    // Leaves out this login's trades that have a trade number. Those are told apart by that number, because the legs
    // of a combination may share their key and every snapshot trade has the sequence number 0.
    long long highestUnnumbered = kNone;
  };

  // Why the file cannot be resumed; nothing when it was.
  std::optional<std::string> Resume(const std::string& path, std::string_view header);
  bool Load(std::uint64_t offset);
  // False when no record makes the entry.
  bool HoldFromEarlierLogin(const char* entry);
  // Whether this login has delivered the trade, as a snapshot or as a live push.
  bool HasDelivered(const PushRecord& trade) const;
  bool IsTradeRecordedUnderOtherKey(const PushRecord& trade) const;
  bool HasHadEndAsOtherKind(const PushRecord& order) const;
  bool IsWantedAgain(const PushRecord& record) const;
  void Record(const std::string& key, int sequence, Held& held);
  void Write(std::string_view entries);

  PushSession& m_session;
  int m_resumeType = kResumeFromLogin;
  platform::File m_file;
  std::unordered_map<std::string, Held> m_held;
  std::set<std::string> m_keysOfEarlierLogins;
  std::deque<std::string> m_unwritten;  // for each record in the push queue, the entries that wait for it
  HadNumbers m_notInFile;               // what the client has had and the file could not take
  std::unordered_multimap<std::string, std::string> m_deliveredTrades;  // trade identity -> business unit
  DroppedRepeats m_dropped;
  bool m_isWriteFailing = false;  // since the last write that failed, none has succeeded
};

}  // namespace QuendrixAPI
