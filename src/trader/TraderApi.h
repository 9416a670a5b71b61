#pragma once

#include "ApiEngineBase/ApiInstance.h"
#include "api/QXTradeAPI.h"
#include "trader/ClientCallbacks.h"
#include "trader/Context.h"
#include "trader/Extensions.h"
#include "trader/ReConnectThread.h"

namespace QuendrixAPI {

// The object that a client holds. Its operations run on the client's threads.
class CThostFtdcTraderApi_impl final : public CThostFtdcTraderApi {
 public:
  explicit CThostFtdcTraderApi_impl(const ApiInstance& instance);

  // TraderApi.cpp
  void Release() override;
  void Init() override;
  int Join() override;
  const char* GetTradingDay() override;
  void RegisterFront(char* address) override;
  void RegisterNameServer(char* address) override;
  void ReservedSlot6(void* unused) override;
  void RegisterSpi(CThostFtdcTraderSpi* spi) override;
  void SubscribePrivateTopic(int resumeType) override;
  void SubscribePublicTopic(int resumeType) override;
  void* LoadExtApi(void* spi, const char* name) override;

  // SessionRequests.cpp
  int ReqUserLogin(const UserLoginRecord* record, int requestId) override;
  int ReqUserLogout(const UserLogoutRecord* record, int requestId) override;
  int ReqUserPasswordUpdate(const UserPasswordUpdateRecord* record, int requestId) override;
  int ReqTradingAccountPasswordUpdate(const TradingAccountPasswordUpdateRecord* record, int requestId) override;
  int ReqSettlementInfoConfirm(const SettlementInfoConfirmRecord* record, int requestId) override;
  int ReqFromBankToFutureByFuture(const BankFutureTransferRecord* record, int requestId) override;
  int ReqFromFutureToBankByFuture(const BankFutureTransferRecord* record, int requestId) override;
  int ReqQueryBankAccountMoneyByFuture(const QueryBankAccountMoneyByFutureRecord* record, int requestId) override;

  // OrderRequests.cpp
  int ReqOrderInsert(const OrderInsertRecord* record, int requestId) override;
  int ReqOrderAction(const OrderActionRecord* record, int requestId) override;
  int ReqExecOrderInsert(const ExecOrderInsertRecord* record, int requestId) override;
  int ReqExecOrderAction(const ExecOrderActionRecord* record, int requestId) override;
  int ReqForQuoteInsert(const ForQuoteInsertRecord* record, int requestId) override;
  int ReqQuoteInsert(const QuoteInsertRecord* record, int requestId) override;
  int ReqQuoteAction(const QuoteActionRecord* record, int requestId) override;

  // QueryRequests.cpp
  int ReqQueryMaxOrderVolume(const QueryMaxOrderVolumeRecord* record, int requestId) override;
  int ReqQryOrder(const QryOrderRecord* record, int requestId) override;
  int ReqQryTrade(const QryTradeRecord* record, int requestId) override;
  int ReqQryInvestorPosition(const QryInvestorPositionRecord* record, int requestId) override;
  int ReqQryTradingAccount(const QryTradingAccountRecord* record, int requestId) override;
  int ReqQryInvestor(const QryInvestorRecord* record, int requestId) override;
  int ReqQryTradingCode(const QryTradingCodeRecord* record, int requestId) override;
  int ReqQryInstrumentMarginRate(const QryInstrumentMarginRateRecord* record, int requestId) override;
  int ReqQryInstrumentCommissionRate(const QryInstrumentCommissionRateRecord* record, int requestId) override;
  int ReqQryExchange(const QryExchangeRecord* record, int requestId) override;
  int ReqQryProduct(const QryProductRecord* record, int requestId) override;
  int ReqQryInstrument(const QryInstrumentRecord* record, int requestId) override;
  int ReqQryDepthMarketData(const QryDepthMarketDataRecord* record, int requestId) override;
  int ReqQrySettlementInfo(const QrySettlementInfoRecord* record, int requestId) override;
  int ReqQryInvestorPositionDetail(const QryInvestorPositionDetailRecord* record, int requestId) override;
  int ReqQryNotice(const QryNoticeRecord* record, int requestId) override;
  int ReqQrySettlementInfoConfirm(const QrySettlementInfoConfirmRecord* record, int requestId) override;
  int ReqQryInvestorPositionCombineDetail(const QryInvestorPositionCombineDetailRecord* record, int requestId) override;
  int ReqQryCFMMCTradingAccountKey(const QryCFMMCTradingAccountKeyRecord* record, int requestId) override;
  int ReqQryEWarrantOffset(const QryEWarrantOffsetRecord* record, int requestId) override;
  int ReqQryExchangeMarginRate(const QryExchangeMarginRateRecord* record, int requestId) override;
  int ReqQryOptionInstrCommRate(const QryOptionInstrCommRateRecord* record, int requestId) override;
  int ReqQryExecOrder(const QryExecOrderRecord* record, int requestId) override;
  int ReqQryQuote(const QryQuoteRecord* record, int requestId) override;
  int ReqQryTransferSerial(const QryTransferSerialRecord* record, int requestId) override;
  int ReqQryAccountregister(const QryAccountregisterRecord* record, int requestId) override;
  int ReqQryContractBank(const QryContractBankRecord* record, int requestId) override;
  int ReqQryTradingNotice(const QryTradingNoticeRecord* record, int requestId) override;
  int ReqQryBrokerTradingParams(const QryBrokerTradingParamsRecord* record, int requestId) override;
  int ReqQryBrokerTradingAlgos(const QryBrokerTradingAlgosRecord* record, int requestId) override;

  // UnrealisedRequests.cpp
  int ReqAuthenticate(const AuthenticateRecord* record, int requestId) override;
  int ReqParkedOrderInsert(const ParkedOrderInsertRecord* record, int requestId) override;
  int ReqParkedOrderAction(const ParkedOrderActionRecord* record, int requestId) override;
  int ReqRemoveParkedOrder(const RemoveParkedOrderRecord* record, int requestId) override;
  int ReqRemoveParkedOrderAction(const RemoveParkedOrderActionRecord* record, int requestId) override;
  int ReqQryTransferBank(const QryTransferBankRecord* record, int requestId) override;
  int ReqQryInvestorProductGroupMargin(const QryInvestorProductGroupMarginRecord* record, int requestId) override;
  int ReqQryExchangeMarginRateAdjust(const QryExchangeMarginRateAdjustRecord* record, int requestId) override;
  int ReqQryExchangeRate(const QryExchangeRateRecord* record, int requestId) override;
  int ReqQrySecAgentACIDMap(const QrySecAgentACIDMapRecord* record, int requestId) override;
  int ReqQryOptionInstrTradeCost(const QryOptionInstrTradeCostRecord* record, int requestId) override;
  int ReqQryForQuote(const QryForQuoteRecord* record, int requestId) override;
  int ReqQryParkedOrder(const QryParkedOrderRecord* record, int requestId) override;
  int ReqQryParkedOrderAction(const QryParkedOrderActionRecord* record, int requestId) override;
  int ReqQueryCFMMCTradingAccountToken(const QueryCFMMCTradingAccountTokenRecord* record, int requestId) override;

  // For the engine and its workers
  CContext& GetContext() { return m_context; }
  const ClientCallbacks& GetClient() const { return m_client; }
  // Tells the client of the changes of its front that it has not heard of yet, and looks for a front when it is lost.
  void TellFrontNews();
  // Ends every wait of the library's threads on this object, which is about to be deleted.
  void Interrupt();

 private:
  const ReleaseFunction m_release;
  ClientCallbacks m_client;
  CContext m_context;
  CQXCosApi_impl m_cosApi{m_context};
  CQXOptionApi_impl m_optionApi{m_context, m_client};
  CQXVocApi_impl m_vocApi{m_context};
  CReConnectThread m_prober;  // after what its thread uses
};

}  // namespace QuendrixAPI
