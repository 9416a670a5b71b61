// QX_PASSWORD=... minimal tcp://host:port BROKER USER
#include <QXTradeAPI.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace QuendrixAPI;

const int kLogin = 1, kLogout = 2;  // request ids

struct Client : CThostFtdcTraderSpi {
  CThostFtdcTraderApi* api = CThostFtdcTraderApi::CreateFtdcTraderApi("./");  // the log goes here
  UserLoginRecord login = {};
  std::atomic<bool> answered{false}, loggedIn{false}, loggedOut{false};  // callbacks come on the library's threads

  void OnFrontConnected() override { api->ReqUserLogin(&login, kLogin); }

  void OnRspUserLogin(const RspUserLoginRecord* session, ErrorRecord* error, int, bool) override {
    loggedIn = error->errorCode == 0;
    if (loggedIn) std::printf("Logged in for trading day %s\n", session->tradingDay);
    if (!loggedIn) std::printf("Login failed with error %d\n", error->errorCode);
    answered = true;
  }

  // The session ends either way. A transport error comes through OnRspError instead.
  void OnRspUserLogout(const UserLogoutRecord*, ErrorRecord*, int, bool) override { loggedOut = true; }
  void OnRspError(ErrorRecord*, int requestId, bool) override {
    if (requestId == kLogout) loggedOut = true;
  }
};

// Waits up to 30 seconds.
bool Await(const std::atomic<bool>& done) {
  for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return done;
}

int main(int argc, char** argv) {
  const char* password = std::getenv("QX_PASSWORD");
  if (argc != 4 || password == nullptr) {
    std::fputs("usage: QX_PASSWORD=... minimal FRONT BROKER USER\n", stderr);
    return 2;
  }
  Client client;
  std::snprintf(client.login.broker, sizeof client.login.broker, "%s", argv[2]);
  std::snprintf(client.login.user, sizeof client.login.user, "%s", argv[3]);
  std::snprintf(client.login.password, sizeof client.login.password, "%s", password);

  client.api->RegisterSpi(&client);
  client.api->RegisterFront(argv[1]);
  client.api->Init();
  if (!Await(client.answered)) std::puts("No answer in 30 seconds");

  if (client.loggedIn) {
    UserLogoutRecord logout = {};
    std::snprintf(logout.broker, sizeof logout.broker, "%s", argv[2]);
    std::snprintf(logout.user, sizeof logout.user, "%s", argv[3]);
    const bool sent = client.api->ReqUserLogout(&logout, kLogout) == 0;
    std::puts(sent && Await(client.loggedOut) ? "Logged out" : "The logout was not answered");
  }
  client.api->Release();
  return client.loggedIn ? 0 : 1;
}
