#pragma once

#include <algorithm>
#include <string>

#include "support/SessionFixture.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI::test {

// A request as its builder wrote it: the communication library adds the MAC address and fills empty fields with a
// blank.
inline std::string BuiltText(const Request& request) {
  std::string text;
  int index = 0;
  for (std::string_view rest = request.text; !rest.empty(); ++index) {
    const std::string_view field = rest.substr(0, rest.find('|'));
    if (index != 1 && field != " ") text += field;
    if (field.size() < rest.size()) text += '|';
    rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  }
  return text;
}

class TraderFixture : public SessionFixture {
 protected:
  // Fields 5 to 7 of a request under the default profile.
  static inline const std::string kLogin = "other#QXFT_API|800001|open-sesame|";

  // Also waits for the last initial load, so that the trade thread has nothing left to send.
  RspUserLoginRecord LogInAndSettle() {
    const int nth = front.Count(6036) + 1;
    const RspUserLoginRecord login = LogIn();
    front.WaitFor(6036, nth);
    return login;
  }

  // For putting records into the caches without the push side.
  CContext& Session() const { return static_cast<CThostFtdcTraderApi_impl&>(trader.Api()).GetContext(); }

  int Confirm(int requestId) {
    const auto confirm = OfInvestor<SettlementInfoConfirmRecord>();
    return trader->ReqSettlementInfoConfirm(&confirm, requestId);
  }

  int Insert(const OrderInsertRecord& order, int requestId) { return trader->ReqOrderInsert(&order, requestId); }

  // Has another object of the process log in at the front, which treats that login as `script` says, and returns once
  // the front has it. The trade thread of every object sends the login and waits for its answer.
  template <class Script>
  void SendAnotherLogin(Trader& other, Script script) {
    constexpr int kLoginFunction = 6011;
    constexpr int kUserField = 6;
    const BrokerProfile otherProfile{.user = "800002"};
    other.Connect(front.Address());
    script(front.On(kLoginFunction).WhenField(kUserField, otherProfile.user));
    const int nth = front.Count(kLoginFunction) + 1;
    const UserLoginRecord login = Trader::LoginOf(otherProfile);
    ASSERT_EQ(other->ReqUserLogin(&login, Trader::kLoginRequestId), 0);
    front.WaitFor(kLoginFunction, nth);
  }

  int LogOut(int requestId) {
    UserLogoutRecord logout{};
    SafeStrCopy(logout.broker, profile.broker);
    SafeStrCopy(logout.user, profile.user);
    return trader->ReqUserLogout(&logout, requestId);
  }

  template <class Record>
  static Record BankRequest() {
    Record request{};
    SafeStrCopy(request.broker, "77");
    SafeStrCopy(request.account, "800001");
    SafeStrCopy(request.accountPassword, "fund-secret");
    SafeStrCopy(request.bankPassword, "bank-secret");
    SafeStrCopy(request.bank, kBank);
    return request;
  }

  static constexpr UserPasswordUpdateRecord kNewPassword = {"9000", "800001", "open-sesame", "new-secret"};
  static constexpr TradingAccountPasswordUpdateRecord kNewAccountPassword = {"9000", "800001", "fund-secret",
                                                                             "next-secret", ""};
};

}  // namespace QuendrixAPI::test
