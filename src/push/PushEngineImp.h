#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/File.h"
#include "push/PushRecord.h"
#include "push/PushSession.h"

namespace QuendrixAPI {

// The live orders of a numbered stream, as the order updates after trades are built from them: order key -> body of
// the order's latest record.
using OrderTable = std::unordered_map<std::string, std::string>;
// Of a stream without numbers: the key of a private-list entry -> the highest number that the client has had of it.
using HadNumbers = std::map<std::string, int>;

// What a login handed on to the client, for the next login of the same stream: a store that a full disk kept from
// taking all of it would otherwise have that login give the rest again.
struct HandedOn {
  int privateSequence = 0;                   // of a numbered stream: the last private record
  std::shared_ptr<const OrderTable> orders;  // of a numbered stream, after that record
  HadNumbers privateListHad;                 // of a stream without numbers: what its file could not take
};

// Why a flow path cannot keep a login's stream; nothing when it can.
using UnkeptStream = std::optional<std::string>;

// One login's way of treating pushed records. Every call comes under the lock of PushEngine.
class push_engine_imp {
 public:
  explicit push_engine_imp(PushSession& session) : m_session(session) {}
  virtual ~push_engine_imp() = default;

  // Without its files an engine goes on for the login alone.
  virtual UnkeptStream Init(const StreamIdentity& stream, HandedOn earlier) = 0;
  virtual int Stop() = 0;
  // At the end of the login.
  virtual HandedOn TakeHandedOn() = 0;
  virtual void SetPrivateResume(int /*resumeType*/) {}
  // The server alone decides where the public stream begins.
  virtual void SetPublicResume(int /*resumeType*/) {}
  virtual void OnPush(const PushRecord& record) = 0;
  // Only a stream without numbers fetches orders.
  virtual void BeginLookAhead() {}
  virtual void LookAhead(const PushRecord& /*record*/) {}
  virtual void AfterCallback(int /*topic*/) {}
  virtual bool Store(std::string_view /*record*/, bool /*isPrivate*/) { return false; }

 protected:
  PushSession& m_session;
};

// Queues a record for the push thread, and logs a refusal.
bool Deliver(PushSession& session, std::string_view record, bool isReplayed = false);

// Creates the directory of a user's stream files and returns its path, which ends with '/'.
std::string CreateStreamDirectory(const StreamIdentity& stream);

// Tells whoever reads the log, and gives for the login, why the stream files in `directory` cannot be used.
std::string LogUnusableStreamFiles(std::string_view directory, std::string_view why);

// Tells whoever reads the log why the records of the day come again.
void LogFreshStart(const StreamIdentity& stream, std::string_view reason);
// The reason for a stream file that did not open: it is missing, something else is at its name, or it is there and
// cannot be opened.
std::string WhyNotOpened(std::string_view name, const platform::File& file);
// The same for an open that creates, where nothing at the name means that the directory took no new file.
std::string WhyNotMade(std::string_view name, const platform::File& file);

}  // namespace QuendrixAPI
