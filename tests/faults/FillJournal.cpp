// A client to be killed: fill-journal <front> <flow path> <resume type> <broker> <user> <password>
//
// It logs in and writes a line for what it is told: "login <error code>" and "fill <trade number>". At the end of its
// input it releases the library and exits.
#include <QXTradeAPI.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace QuendrixAPI;

class Journal final : public CThostFtdcTraderSpi {
 public:
  Journal(CThostFtdcTraderApi& api, const UserLoginRecord& login) : m_api(api), m_login(login) {}

 private:
  void OnFrontConnected() override { m_api.ReqUserLogin(&m_login, 1); }

  void OnRspUserLogin(const RspUserLoginRecord*, ErrorRecord* error, int, bool) override {
    std::printf("login %d\n", error->errorCode);
  }

  void OnRtnTrade(const TradeRecord* trade) override {
    // So that many kills find a fill that has been handed over and is not yet written down.
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    std::printf("fill %s\n", trade->tradeNo);
  }

  CThostFtdcTraderApi& m_api;
  const UserLoginRecord m_login;
};

}  // namespace

int main(int count, char** arguments) {
  if (count != 7) return EXIT_FAILURE;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  UserLoginRecord login{};
  std::snprintf(login.broker, sizeof login.broker, "%s", arguments[4]);
  std::snprintf(login.user, sizeof login.user, "%s", arguments[5]);
  std::snprintf(login.password, sizeof login.password, "%s", arguments[6]);

  CThostFtdcTraderApi* const api = CThostFtdcTraderApi::CreateFtdcTraderApi(arguments[2]);
  if (api == nullptr) return EXIT_FAILURE;
  Journal journal(*api, login);
  api->RegisterSpi(&journal);
  api->SubscribePrivateTopic(std::atoi(arguments[3]));
  api->RegisterFront(arguments[1]);
  api->Init();

  while (std::getchar() != EOF) continue;
  api->Release();
  return EXIT_SUCCESS;
}
