#pragma once

#include <string>
#include <string_view>

namespace QuendrixAPI {

// Whose stream a push engine handles. Fixed for the length of a login.
struct StreamIdentity {
  bool sequenced = false;       // the PA5457 flag: the server numbers its streams and can resume them
  std::string flowPath;         // empty, or ends with '/'
  std::string broker;           // of the login; a store of another broker is not resumed
  std::string user;             // names the directory of the stream files
  std::string loginTradingDay;  // of the login answer
  std::string clockTradingDay;  // of the server's clock
};

// What a push engine needs of its session. The engine calls these with its own lock held.
class PushSession {
 public:
  virtual StreamIdentity GetStreamIdentity() const = 0;

  // Queues a record for the push thread. A replayed one comes from the day's store, not from the server.
  virtual bool DeliverPush(std::string_view record, bool isReplayed) = 0;

  // Has an order fetched again. When it returns true, received records are held back until that is done.
  virtual bool RequestOrderResync(std::string_view exchange, std::string_view localOrderNo,
                                  std::string_view businessUnit) = 0;

  // Makes the record the next one that the push cache hands to the engine.
  virtual void PutBackPush(std::string_view record) = 0;

  virtual void SetPrivateSeq(int sequence) = 0;
  virtual void SetPublicSeq(int sequence) = 0;

 protected:
  ~PushSession() = default;
};

}  // namespace QuendrixAPI
