#include "trader/ClientCallbacks.h"

#include "log/InterfaceLog.h"
#include "log/RepeatedPasses.h"

namespace QuendrixAPI {

void ClientCallbacks::OnFrontConnected() const {
  auto* const spi = Get<CThostFtdcTraderSpi>();
  if (spi == nullptr) return;
  spi->OnFrontConnected();
  CInterfaceLog::OnFrontConnected_log();
}

void ClientCallbacks::OnFrontDisconnected(DisconnectReason reason, bool isLogged) const {
  auto* const spi = Get<CThostFtdcTraderSpi>();
  if (spi == nullptr) return;
  spi->OnFrontDisconnected(reason);
  if (isLogged) CInterfaceLog::OnFrontDisconnected_log(reason);
}

void ClientCallbacks::OnRspError(const ErrorRecord& error, int requestId) const {
  auto* const spi = Get<CThostFtdcTraderSpi>();
  if (spi == nullptr) return;
  ErrorRecord writable = error;
  {
    const LogHold::Suspended clientsOwn;
    spi->OnRspError(&writable, requestId, true);
  }
  CInterfaceLog::OnRspError_log(&error, requestId, true);
}

}  // namespace QuendrixAPI
