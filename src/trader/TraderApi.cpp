#include "trader/TraderApi.h"

#include "log/InterfaceLog.h"
#include "platform/Process.h"
#include "trader/FrontAddressText.h"
#include "trader/NameServer.h"

namespace QuendrixAPI {

CThostFtdcTraderApi_impl::CThostFtdcTraderApi_impl(const ApiInstance& instance)
    : m_release(instance.release), m_context(instance), m_prober(m_context, m_client) {}

void CThostFtdcTraderApi_impl::Release() {
  CInterfaceLog::Release_log(m_context.GetInstanceId(), m_context.TradeConnection());
  if (platform::IsLibraryThread()) {
    // It would wait for the very callback that called it.
    WriteLogText("Release was called from a callback and is ignored");
    return;
  }
  m_release(m_context.GetInstanceId());
}

void CThostFtdcTraderApi_impl::Interrupt() {
  m_context.Shutdown();
  m_context.Stream().Interrupt();
}

void CThostFtdcTraderApi_impl::TellFrontNews() { m_prober.TellFrontNews(); }

void CThostFtdcTraderApi_impl::Init() {
  CInterfaceLog::Init_log();
  if (m_context.GetSessionState() != SessionState::kFrontRegistered) {
    WriteLogText("API还未就绪");
    return;
  }
  // A name server's gateway is told of at once, on the caller's thread; registered fronts are searched.
  if (m_context.Start()) m_prober.TellFirstFrontNews();
}

int CThostFtdcTraderApi_impl::Join() {
  CInterfaceLog::Join_log();
  return 0;
}

const char* CThostFtdcTraderApi_impl::GetTradingDay() {
  const char* const day = m_context.GetTradingDay();
  CInterfaceLog::GetTradingDay_log(day);
  return day;
}

void CThostFtdcTraderApi_impl::RegisterFront(char* address) {
  CInterfaceLog::RegisterFront_log(address);
  if (address == nullptr) return;
  const FrontAddressReading reading = ParseFrontAddress(address);
  if (reading.front) {
    m_context.AddFrontAddress(*reading.front);
  } else {
    WriteLogText(Concat({"RegisterFront: ", reading.fault}));
  }
}

void CThostFtdcTraderApi_impl::RegisterNameServer(char* address) {
  CInterfaceLog::RegisterNameServer_log(address);
  if (address == nullptr) return;
  if (const auto gateway = LookUpGateway(address)) m_context.SetGateway(*gateway);
}

void CThostFtdcTraderApi_impl::ReservedSlot6(void*) {}

void CThostFtdcTraderApi_impl::RegisterSpi(CThostFtdcTraderSpi* spi) {
  CInterfaceLog::RegisterSpi_log(spi);
  m_client.Set(spi);
}

void CThostFtdcTraderApi_impl::SubscribePrivateTopic(int resumeType) {
  CInterfaceLog::SubscribePrivateTopic_log(resumeType);
  m_context.Stream().SetPrivateResumeType(resumeType);
}

void CThostFtdcTraderApi_impl::SubscribePublicTopic(int resumeType) {
  CInterfaceLog::SubscribePublicTopic_log(resumeType);
  m_context.Stream().SetPublicResumeType(resumeType);
}

void* CThostFtdcTraderApi_impl::LoadExtApi(void* spi, const char* name) {
  CInterfaceLog::LoadExtApi_log(spi, name);
  if (spi == nullptr) return nullptr;

  const std::string_view extension = name != nullptr ? name : "";
  if (extension == "QXOptionApi") {
    m_client.Set(static_cast<CQXOptionSpi*>(spi));
    return static_cast<CQXOptionApi*>(&m_optionApi);
  }
  if (extension == "QXVocApi") {
    m_client.Set(static_cast<CQXVocSpi*>(spi));
    return static_cast<CQXVocApi*>(&m_vocApi);
  }
  // "QXCosApi", and any other name.
  m_client.Set(static_cast<CQXCosSpi*>(spi));
  return static_cast<CQXCosApi*>(&m_cosApi);
}

}  // namespace QuendrixAPI
