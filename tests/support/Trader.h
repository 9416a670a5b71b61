/*
 * Owns one trader API object and drives it step by step for tests: the constructor creates it and
 * registers itself for the callbacks, and each step calls the API and then blocks in WaitFor until
 * the recorded callback arrives. Connect comes before a login.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "common/Strings.h"
#include "support/RecordingSpi.h"
#include "support/StandInBroker.h"

namespace QuendrixAPI::test {

// A trader object with a client that records its callbacks. It is released when it goes out of scope.
class Trader : public RecordingSpi {
 public:
  explicit Trader(const std::string& flowPath) : m_api(CThostFtdcTraderApi::CreateFtdcTraderApi(flowPath.c_str())) {
    if (m_api == nullptr) throw std::runtime_error("no trader object");
    m_api->RegisterSpi(this);
  }
  // Releases in the destructor's body, while the recording base that receives the callbacks still
  // exists.
  ~Trader() { Release(); }

  CThostFtdcTraderApi* operator->() const { return m_api; }
  CThostFtdcTraderApi& Api() const { return *m_api; }

  void Release() {
    if (m_api != nullptr) m_api->Release();
    // Cleared so that the destructor does nothing after an explicit Release.
    m_api = nullptr;
  }

  // Each of these returns when its callback has come.
  void Connect(std::string address) {
    m_api->RegisterFront(address.data());
    m_api->Init();
    WaitFor("OnFrontConnected");
  }

  Callback TryLogIn(const UserLoginRecord& login) {
    // Counted before the request goes out, since its answer may arrive before WaitFor begins.
    const int nth = Count("OnRspUserLogin") + 1;
    if (m_api->ReqUserLogin(&login, kLoginRequestId) != 0) throw std::runtime_error("the login was not taken");
    return WaitFor("OnRspUserLogin", nth);
  }

  RspUserLoginRecord LogIn(const BrokerProfile& profile = {}) {
    const Callback answer = TryLogIn(LoginOf(profile));
    if (answer.errorCode != 0) throw std::runtime_error("the login failed with " + std::to_string(answer.errorCode));
    return answer.As<RspUserLoginRecord>();
  }

  static UserLoginRecord LoginOf(const BrokerProfile& profile) {
    UserLoginRecord login{};
    SafeStrCopy(login.broker, profile.broker);
    SafeStrCopy(login.user, profile.user);
    SafeStrCopy(login.password, profile.password);
    return login;
  }

  static constexpr int kLoginRequestId = 9000;

 private:
  CThostFtdcTraderApi* m_api;
};

}  // namespace QuendrixAPI::test
