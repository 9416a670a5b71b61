// QX_PASSWORD=... minimal tcp://host:port BROKER USER
#include <QXTradeAPI.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace QuendrixAPI;

struct Client : CThostFtdcTraderSpi {
  CThostFtdcTraderApi* api = CThostFtdcTraderApi::CreateFtdcTraderApi("./");  // the log goes here
  UserLoginRecord login = {};
  std::atomic<bool> answered{false}, loggedIn{false};  // callbacks come on the library's threads

  void OnFrontConnected() override { api->ReqUserLogin(&login, 1); }

  void OnRspUserLogin(const RspUserLoginRecord* session, ErrorRecord* error, int, bool) override {
    loggedIn = error->errorCode == 0;
    if (loggedIn) std::printf("Logged in for trading day %s\n", session->tradingDay);
    if (!loggedIn) std::printf("Login failed with error %d\n", error->errorCode);
    answered = true;
  }
};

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
  for (int i = 0; i < 300 && !client.answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  client.api->Release();
  if (!client.answered) std::puts("No answer in 30 seconds");
  return client.loggedIn ? 0 : 1;
}
