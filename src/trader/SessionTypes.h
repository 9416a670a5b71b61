#pragma once

#include <string_view>

#include "common/Secret.h"

// The small values of a session. They are handed out as copies, so none is ever seen half written.
namespace QuendrixAPI {

inline constexpr std::string_view kStationHead = "other#";

struct CLoginInfo {
  // Each copy wipes its passwords as it goes.
  ~CLoginInfo() {
    WipeField(password);
    WipeField(accountPassword);
  }

  // The client's product text, which the station carries behind its head.
  std::string_view Product() const { return station + kStationHead.size(); }

  char broker[11];
  char station[18];
  char user[13];
  char password[41];
  char accountPassword[41];
};

struct CServerClock {
  char serverTime[9];
  char shfeTime[9];
  char dceTime[9];
  char czceTime[9];
  char cffexTime[9];
  char ineTime[9];
  char tradingDay[11];
};

struct SystemParams {
  bool sysMode = false;  // SYS_MODE: hedge flags travel as the API's codes, and one function lists all instruments
  bool pa5457 = false;   // PA5457: the server numbers its streams and can resume them
  int frontId = 0;
};

// What the fund query adds to a trading account.
struct FundInOut {
  double amount1 = 0;
  double amount2 = 0;
  double amount3 = 0;
};

}  // namespace QuendrixAPI
