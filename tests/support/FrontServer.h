#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/EventLoop.h"
#include "support/FrontFraming.h"

namespace QuendrixAPI::test {

// A `links` argument is one of these groups or the number of one connection. Connections are numbered from 1 in the
// order they were accepted, and no number is used twice. A link joins the trade or the query group once its login has
// been answered.
enum LinkGroup { kAllLinks = -1, kTradeLinks = -2, kQueryLinks = -3 };

struct FrontOptions {
  std::string connectionKey = {};  // as the client's QX_CONNECTION_KEY
  int port = 0;                    // 0 takes a free one
  int receiveBufferSize = 0;       // a small one makes a client's sends block soon after StopReading
};

// The sockets of the stand-in front: a TCP server on loopback, served by one thread. Any thread may call it, and no
// call waits for a client.
class FrontServer {
 public:
  static constexpr const char* kHost = "127.0.0.1";

  FrontServer(const FrontServer&) = delete;
  FrontServer& operator=(const FrontServer&) = delete;

  int Port() const { return m_port; }
  // As RegisterFront takes it.
  std::string Address() const;

  // New connections are refused in between. Open ones go on, and the port stays ours.
  void StopListening();
  void ResumeListening();

  int AcceptedCount() const;
  // The numbers of the connections that are open now.
  std::vector<int> OpenLinks(int links = kAllLinks) const;
  std::vector<int> TradeLinksOf(const std::string& user) const;
  // How many connections were closed because the client sent a damaged packet.
  int DamagedCount() const;

  // Sends a whole text as it stands, in a packet of its own: a pushed record such as "B|||15002|...", a stray answer or
  // nonsense. Gives the number of links that it went to.
  int Push(std::string_view record, int links = kTradeLinks);
  int PushInOnePacket(const std::vector<std::string>& records, int links = kTradeLinks);
  int SendHeartbeat(std::uint32_t sequence = 1, int links = kAllLinks);
  int SendPacket(PacketType type, std::uint32_t sequence, std::string_view payload, int links = kAllLinks);
  // Without any framing.
  int SendBytes(std::string_view bytes, int links = kAllLinks);

  void Cut(int links = kAllLinks);
  void StopReading(int links = kAllLinks);
  void ResumeReading(int links = kAllLinks);
  void EditNextPacket(const PacketEdit& edit, int links = kAllLinks);
  // Damages one byte: 0 to 15 are the header, the body follows. An offset past the end means the last byte.
  void CorruptNextPacket(std::size_t offset, int links = kAllLinks);
  // From now on bytes leave in pieces of this size, a millisecond apart. 0 ends it.
  void SplitWrites(std::size_t pieceSize);
  // Whatever `send` sends leaves in one write for each link. It is also the cheap way to push a burst.
  void MergeWrites(const std::function<void()>& send);

 protected:
  // `onRequest` and `onClosed` run on the server's thread, with no lock held. It listens from ResumeListening on.
  FrontServer(FrontOptions options, std::function<void(Request)> onRequest, std::function<void(int link)> onClosed);
  ~FrontServer();

  const std::shared_ptr<EventLoop>& Loop() const { return m_loop; }

 private:
  struct Link {
    int number;
    int socket;
    FrontFraming framing;
    LinkGroup group = kAllLinks;  // until the login shows which
    std::string user = {};
    std::string output = {};
    std::size_t sent = 0;  // of `output`
    std::uint32_t watched = 0;
    bool reading = true;
    bool blocked = false;  // the socket takes no more
    bool pausing = false;  // between two pieces
  };

  void OnReady(int tag, std::uint32_t events);
  template <class Action>
  int ForEach(int links, Action action);
  template <class Append>
  int Send(int links, Append append);

  // These need m_mutex held.
  std::vector<int> Select(int links) const;
  void Accept();
  void Receive(Link& link, std::vector<Request>& requests);
  void NoteLogin(Link& link, const Request& login);
  void Flush(Link& link);
  void PauseAfterPiece(Link& link);
  void UpdateWatch(Link& link);
  void Close(Link& link);

  const FrontOptions m_options;
  const std::function<void(Request)> m_onRequest;
  const std::function<void(int)> m_onClosed;
  int m_portHolder = -1;
  int m_port = 0;

  mutable std::mutex m_mutex;
  int m_listener = -1;          // guarded by m_mutex
  std::map<int, Link> m_links;  // guarded by m_mutex
  int m_acceptedCount = 0;      // guarded by m_mutex
  int m_damagedCount = 0;       // guarded by m_mutex
  std::size_t m_pieceSize = 0;  // guarded by m_mutex
  int m_mergeDepth = 0;         // guarded by m_mutex
  std::vector<int> m_merged;    // guarded by m_mutex; the links whose output waits for the end of a merge
  std::map<std::string, std::set<int>> m_tradeLinks;  // guarded by m_mutex; by user

  std::shared_ptr<EventLoop> m_loop;
};

}  // namespace QuendrixAPI::test
