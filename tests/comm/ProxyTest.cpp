#include "comm/Proxy.h"

#include <gtest/gtest.h>

#include <future>

#include "comm/CSSocket.h"
#include "common/Timing.h"
#include "support/Eventually.h"
#include "support/ProxyProcess.h"
#include "support/ScriptedPeer.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

std::string ReceiveText(CSSocket& socket, std::size_t size) {
  std::string text(size, '\0');
  return socket.Receive(text.data(), size, kPatience) > 0 ? text : "";
}

// The result of a connect through the proxy; a tunnel must carry bytes both ways.
int TryTunnel(const ProxyProcess& proxy, ProxyType type, const char* password, const char* host = kLoopback) {
  ScriptedPeer front;
  CSSocket socket;
  const int result = socket.ConnectProxy(host, front.Port(), {type, kLoopback, proxy.Port(), "trader", password}, 0);
  if (result != 0) return result;
  socket.Send("ping");
  EXPECT_EQ(front.Read(4), "ping");
  front.Write("pong");
  EXPECT_EQ(ReceiveText(socket, 4), "pong");
  return result;
}

TEST(RealProxyTest, Socks5) {
  const ProxyProcess open(ProxyProcess::kSocks5);
  EXPECT_EQ(TryTunnel(open, kProxySocks5, ""), 0);
  EXPECT_EQ(TryTunnel(open, kProxySocks5WithUser, "unasked"), 0);
  const ProxyProcess guarded(ProxyProcess::kSocks5, "trader", "secret");
  EXPECT_EQ(TryTunnel(guarded, kProxySocks5WithUser, "secret"), 0);
  EXPECT_EQ(TryTunnel(guarded, kProxySocks5WithUser, "wrong"), -29);
  EXPECT_EQ(TryTunnel(guarded, kProxySocks5, ""), -26);
}

TEST(RealProxyTest, Http) {
  const ProxyProcess open(ProxyProcess::kHttp);
  EXPECT_EQ(TryTunnel(open, kProxyHttp, "", "localhost"), 0);
  const ProxyProcess guarded(ProxyProcess::kHttp, "trader", "secret");
  EXPECT_EQ(TryTunnel(guarded, kProxyHttpWithUser, "secret"), 0);
  EXPECT_EQ(TryTunnel(guarded, kProxyHttp, ""), -36);
  // Some versions of this proxy answer a wrong password with 401 instead of 407.
  const int wrongPassword = TryTunnel(guarded, kProxyHttpWithUser, "wrong");
  EXPECT_TRUE(wrongPassword == -33 || wrongPassword == -36) << wrongPassword;
}

struct Exchange {
  std::string request;
  std::string reply;
};

struct Dialogue {
  const char* name;
  ProxyType type;
  std::string host;
  std::vector<Exchange> exchanges;  // the proxy hangs up after the last
  int result;
};

std::vector<Dialogue> Dialogues() {
  const std::string address = "10.1.2.3";
  const std::string name = "a-front-with-a-long-name.example";
  const std::string socks4 = "\4\1\x9C\x40\x0A\1\2\3\0"s;
  const Exchange greeting{"\5\1\0"s, "\5\0"s};
  const std::string socks5 = "\5\1\0\1\x0A\1\2\3\x9C\x40"s;
  const std::string http = "CONNECT 10.1.2.3:40000 HTTP/1.1\r\n\r\n";
  return {
      {"SOCKS4", kProxySocks4, address, {{socks4, "\0\x5A......"s}}, 0},
      {"SOCKS4 rejects", kProxySocks4, address, {{socks4, "\0\x5B......"s}}, -3},
      {"SOCKS4 cut short", kProxySocks4, address, {{socks4, "\0\x5A....."s}}, -28},
      {"SOCKS4 with a name", kProxySocks4, name, {}, -25},
      {"SOCKS5 bound to IPv6", kProxySocks5, address, {greeting, {socks5, "\5\0\0\4"s + std::string(18, '.')}}, 0},
      {"SOCKS5 with password and names",
       kProxySocks5WithUser,
       name,
       {{"\5\2\2\0"s, "\5\2"},
        {"\1\2me\3pwd", "\1\0"s},
        {"\5\1\0\3\x20"s + name + "\x9C\x40", "\5\0\0\3\xC8"s + std::string(202, '.')}},
       0},
      {"SOCKS5 wants a password", kProxySocks5, address, {{greeting.request, "\5\2"}}, -29},
      {"SOCKS5 wants another method", kProxySocks5, address, {{greeting.request, "\5\1"}}, -26},
      {"SOCKS5 rejects", kProxySocks5, address, {greeting, {socks5, "\5\5"}}, -3},
      {"SOCKS5 cut short", kProxySocks5, address, {greeting, {socks5, "\5\0\0\1....."s}}, -28},
      {"SOCKS5 unknown address kind", kProxySocks5, address, {greeting, {socks5, "\5\0\0\7......"s}}, -28},
      {"SOCKS5 greeting of SOCKS4", kProxySocks5, address, {{greeting.request, "\4\0"s}}, -28},
      {"SOCKS5 reply of SOCKS4", kProxySocks5, address, {greeting, {socks5, "\4\0\0\1......"s}}, -28},
      {"HTTP with password",
       kProxyHttpWithUser,
       name,
       {{"CONNECT " + name + ":40000 HTTP/1.1\r\nProxy-Authorization:Basic bWU6cHdk\r\n\r\n",
         "HTTP/1.1 200 OK\r\nVia: " + std::string(1100, 'v') + "\r\n\r\n"}},
       0},
      {"HTTP with bare line feeds", kProxyHttp, address, {{http, "HTTP/1.0 200 OK\n\n"}}, 0},
      {"HTTP 407", kProxyHttp, address, {{http, "HTTP/1.1 407 Who\r\n\r\n"}}, -36},
      {"HTTP 403", kProxyHttp, address, {{http, "HTTP/1.1 403 No\r\n\r\n"}}, -33},
      {"HTTP 2000", kProxyHttp, address, {{http, "HTTP/1.1 2000 OK\r\n\r\n"}}, -33},
      {"HTTP 200 run on", kProxyHttp, address, {{http, "HTTP/1.1 200OK\r\n\r\n"}}, -33},
      {"HTTP 200 alone", kProxyHttp, address, {{http, "HTTP/1.1 200\r\n\r\n"}}, 0},
      {"HTTP 200 with a 407 in a header",
       kProxyHttp,
       address,
       {{http, "HTTP/1.1 200 OK\r\nX: HTTP/1.1 407\r\n\r\n"}},
       0},
      {"HTTP cut short", kProxyHttp, address, {{http, "HTTP/1.1 200 OK\r\n"}}, -35},
      {"HTTP without a reply", kProxyHttp, address, {{http, ""}}, -35},
      {"HTTP with a smuggled line", kProxyHttp, "front\r\nX:", {}, -14},
  };
}

void Play(const Dialogue& dialogue, bool byteByByte) {
  ScriptedPeer proxy;
  CSSocket socket;
  auto connected = std::async(std::launch::async, [&] {
    return socket.ConnectProxy(dialogue.host, 40000, {dialogue.type, kLoopback, proxy.Port(), "me", "pwd"}, 0);
  });
  for (const Exchange& exchange : dialogue.exchanges) {
    EXPECT_EQ(proxy.Read(exchange.request.size()), exchange.request);
    const bool frontFollows = dialogue.result == 0 && &exchange == &dialogue.exchanges.back();
    const std::string reply = exchange.reply + (frontFollows ? "front" : "");
    const std::size_t step = byteByByte ? 1 : reply.size();
    for (std::size_t at = 0; at < reply.size(); at += step) proxy.Write(reply.substr(at, step));
  }
  if (dialogue.exchanges.empty()) {
    EXPECT_EQ(proxy.Read(1), "");
  }
  proxy.HangUp();
  EXPECT_EQ(connected.get(), dialogue.result);
  EXPECT_EQ(socket.IsOpen(), dialogue.result == 0);
  EXPECT_EQ(ReceiveText(socket, 5), dialogue.result == 0 ? "front" : "");
}

TEST(ScriptedProxyTest, RepliesAreReadWholeAndNoFurtherHoweverTheyAreSplit) {
  for (const Dialogue& dialogue : Dialogues()) {
    SCOPED_TRACE(dialogue.name);
    Play(dialogue, false);
    Play(dialogue, true);
  }
}

TEST(ScriptedProxyTest, AbsentAndSilentProxies) {
  g_timing.proxyReply = 10ms;
  const LoopbackPort absent;
  const ScriptedPeer silent;
  const auto connect = [](ProxyType type, int port) {
    return CSSocket().ConnectProxy(kLoopback, 1, {type, kLoopback, port, "", ""}, 0);
  };
  EXPECT_EQ(connect(kProxySocks5, absent.Port()), -26);
  EXPECT_EQ(connect(kProxyHttp, absent.Port()), -33);
  EXPECT_EQ(connect(kProxySocks5, silent.Port()), -28);
  EXPECT_EQ(connect(kProxyHttp, silent.Port()), -35);
  g_timing = {};
}

TEST(ScriptedProxyTest, ASilentProxyIsWaitedForNoLongerThanTheConnectsTimeOut) {
  g_timing.proxyReply = 1h;
  const ScriptedPeer silent;
  // The second bounds the TCP connect as well.
  for (const int timeoutMs : {30, 31}) {
    for (const auto& [type, result] : {std::pair{kProxySocks5, -28}, {kProxyHttp, -35}}) {
      EXPECT_EQ(CSSocket().ConnectProxy(kLoopback, 1, {type, kLoopback, silent.Port(), "", ""}, timeoutMs), result);
    }
  }
  g_timing = {};
}

TEST(Base64Test, PadsAndNeverBreaksTheLine) {
  EXPECT_EQ(Base64Encode("foob"), "Zm9vYg==");
  EXPECT_EQ(Base64Encode(std::string(150, '\xFF')), std::string(200, '/'));
}

}  // namespace
}  // namespace QuendrixAPI::test
