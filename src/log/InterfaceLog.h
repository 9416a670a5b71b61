#pragma once

#include "api/QXTradeAPI.h"
#include "log/Log.h"

namespace QuendrixAPI {

// One line in the API log for each call of the client and each callback to it. The functions keep no state, never
// fail, and show no secret. An operation or callback that is not listed writes no line.
class CInterfaceLog {
 public:
  // Calls without a record. Any text may be NULL.
  static void CreateFtdcTraderApi_log(const char* flowPath, char flag, int level = kApiLogLevel);
  static void Release_log(int instanceId, int slot, int level = kApiLogLevel);
  static void Init_log(int level = kApiLogLevel);
  static void Join_log(int level = kApiLogLevel);
  static void GetTradingDay_log(const char* tradingDay, int level = kApiLogLevel);
  static void RegisterFront_log(const char* address, int level = kApiLogLevel);
  static void RegisterNameServer_log(const char* address, int level = kApiLogLevel);
  static void RegisterSpi_log(const void* spi, int level = kApiLogLevel);
  static void SubscribePrivateTopic_log(int resumeType, int level = kApiLogLevel);
  static void SubscribePublicTopic_log(int resumeType, int level = kApiLogLevel);
  static void LoadExtApi_log(const void* extension, const char* name, int level = kApiLogLevel);
  static void OnFrontConnected_log(int level = kApiLogLevel);
  static void OnFrontDisconnected_log(int reason, int level = kApiLogLevel);
  static void OnRspError_log(const ErrorRecord* error, int requestId, bool isLast, int level = kApiLogLevel);

  // Requests: (record, request id). A NULL record gets a line that says so.
  static void ReqUserLogin_log(const UserLoginRecord*, int, int level = kApiLogLevel);
  static void ReqUserLogout_log(const UserLogoutRecord*, int, int level = kApiLogLevel);
  static void ReqUserPasswordUpdate_log(const UserPasswordUpdateRecord*, int, int level = kApiLogLevel);
  static void ReqTradingAccountPasswordUpdate_log(const TradingAccountPasswordUpdateRecord*, int,
                                                  int level = kApiLogLevel);
  static void ReqOrderInsert_log(const OrderInsertRecord*, int, int level = kApiLogLevel);
  static void ReqOrderAction_log(const OrderActionRecord*, int, int level = kApiLogLevel);
  static void ReqQueryMaxOrderVolume_log(const QueryMaxOrderVolumeRecord*, int, int level = kApiLogLevel);
  static void ReqSettlementInfoConfirm_log(const SettlementInfoConfirmRecord*, int, int level = kApiLogLevel);
  static void ReqQryOrder_log(const QryOrderRecord*, int, int level = kApiLogLevel);
  static void ReqQryTrade_log(const QryTradeRecord*, int, int level = kApiLogLevel);
  static void ReqQryInvestorPosition_log(const QryInvestorPositionRecord*, int, int level = kApiLogLevel);
  static void ReqQryTradingAccount_log(const QryTradingAccountRecord*, int, int level = kApiLogLevel);
  static void ReqQryInvestor_log(const QryInvestorRecord*, int, int level = kApiLogLevel);
  static void ReqQryTradingCode_log(const QryTradingCodeRecord*, int, int level = kApiLogLevel);
  static void ReqQryInstrumentMarginRate_log(const QryInstrumentMarginRateRecord*, int, int level = kApiLogLevel);
  static void ReqQryInstrumentCommissionRate_log(const QryInstrumentCommissionRateRecord*, int,
                                                 int level = kApiLogLevel);
  static void ReqQryExchange_log(const QryExchangeRecord*, int, int level = kApiLogLevel);
  static void ReqQryInstrument_log(const QryInstrumentRecord*, int, int level = kApiLogLevel);
  static void ReqQryProduct_log(const QryProductRecord*, int, int level = kApiLogLevel);
  static void ReqQryDepthMarketData_log(const QryDepthMarketDataRecord*, int, int level = kApiLogLevel);
  static void ReqQrySettlementInfo_log(const QrySettlementInfoRecord*, int, int level = kApiLogLevel);
  static void ReqQryInvestorPositionDetail_log(const QryInvestorPositionDetailRecord*, int, int level = kApiLogLevel);
  static void ReqQryNotice_log(const QryNoticeRecord*, int, int level = kApiLogLevel);
  static void ReqQrySettlementInfoConfirm_log(const QrySettlementInfoConfirmRecord*, int, int level = kApiLogLevel);
  static void ReqQryInvestorPositionCombineDetail_log(const QryInvestorPositionCombineDetailRecord*, int,
                                                      int level = kApiLogLevel);
  static void ReqQryCFMMCTradingAccountKey_log(const QryCFMMCTradingAccountKeyRecord*, int, int level = kApiLogLevel);
  static void ReqQryEWarrantOffset_log(const QryEWarrantOffsetRecord*, int, int level = kApiLogLevel);
  static void ReqQryTransferSerial_log(const QryTransferSerialRecord*, int, int level = kApiLogLevel);
  static void ReqQryAccountregister_log(const QryAccountregisterRecord*, int, int level = kApiLogLevel);
  static void ReqQryContractBank_log(const QryContractBankRecord*, int, int level = kApiLogLevel);
  static void ReqQryTradingNotice_log(const QryTradingNoticeRecord*, int, int level = kApiLogLevel);
  static void ReqQryBrokerTradingParams_log(const QryBrokerTradingParamsRecord*, int, int level = kApiLogLevel);
  static void ReqQryBrokerTradingAlgos_log(const QryBrokerTradingAlgosRecord*, int, int level = kApiLogLevel);
  static void ReqQryQuote_log(const QryQuoteRecord*, int, int level = kApiLogLevel);
  static void ReqQryOptionInstrCommRate_log(const QryOptionInstrCommRateRecord*, int, int level = kApiLogLevel);
  static void ReqQryExecOrder_log(const QryExecOrderRecord*, int, int level = kApiLogLevel);
  static void ReqFromBankToFutureByFuture_log(const BankFutureTransferRecord*, int, int level = kApiLogLevel);
  static void ReqFromFutureToBankByFuture_log(const BankFutureTransferRecord*, int, int level = kApiLogLevel);
  static void ReqQueryBankAccountMoneyByFuture_log(const QueryBankAccountMoneyByFutureRecord*, int,
                                                   int level = kApiLogLevel);
  static void ReqExecOrderInsert_log(const ExecOrderInsertRecord*, int, int level = kApiLogLevel);
  static void ReqExecOrderAction_log(const ExecOrderActionRecord*, int, int level = kApiLogLevel);
  static void ReqForQuoteInsert_log(const ForQuoteInsertRecord*, int, int level = kApiLogLevel);
  static void ReqQuoteInsert_log(const QuoteInsertRecord*, int, int level = kApiLogLevel);
  static void ReqQuoteAction_log(const QuoteActionRecord*, int, int level = kApiLogLevel);
  static void ReqQueryInvestorOpenPosition_log(const QueryInvestorOpenPositionRecord*, int, int level = kApiLogLevel);
  static void ReqQueryInvestorOpenCombinePosition_log(const QueryInvestorOpenCombinePositionRecord*, int,
                                                      int level = kApiLogLevel);
  static void ReqQryCloseStrategy_log(const QryCloseStrategyRecord*, int, int level = kApiLogLevel);
  static void ReqQryCombStrategy_log(const QryCombStrategyRecord*, int, int level = kApiLogLevel);
  static void ReqQryOptionCombStrategy_log(const QryOptionCombStrategyRecord*, int, int level = kApiLogLevel);
  static void ReqBulkCancelOrder_log(const BulkCancelOrderRecord*, int, int level = kApiLogLevel);
  // A key of a bulk cancel whose order is unknown.
  static void ReqBulkCancelOrder_ErrorKey_log(const BulkCancelOrderKeyRecord*, int, int level = kApiLogLevel);

  // Answers: (record, error, request id, last flag). A failure shows the error in place of the record; a success
  // without a record shows a zeroed one.
  static void OnRspUserLogin_log(const RspUserLoginRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspUserLogout_log(const UserLogoutRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspUserPasswordUpdate_log(const UserPasswordUpdateRecord*, const ErrorRecord*, int, bool,
                                          int level = kApiLogLevel);
  static void OnRspTradingAccountPasswordUpdate_log(const TradingAccountPasswordUpdateRecord*, const ErrorRecord*, int,
                                                    bool, int level = kApiLogLevel);
  static void OnRspOrderInsert_log(const OrderInsertRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspOrderAction_log(const OrderActionRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQueryMaxOrderVolume_log(const QueryMaxOrderVolumeRecord*, const ErrorRecord*, int, bool,
                                           int level = kApiLogLevel);
  static void OnRspSettlementInfoConfirm_log(const SettlementInfoConfirmRecord*, const ErrorRecord*, int, bool,
                                             int level = kApiLogLevel);
  static void OnRspQryOrder_log(const OrderRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryTrade_log(const TradeRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryInvestorPosition_log(const InvestorPositionRecord*, const ErrorRecord*, int, bool,
                                           int level = kApiLogLevel);
  static void OnRspQryTradingAccount_log(const TradingAccountRecord*, const ErrorRecord*, int, bool,
                                         int level = kApiLogLevel);
  static void OnRspQryInvestor_log(const InvestorRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryTradingCode_log(const TradingCodeRecord*, const ErrorRecord*, int, bool,
                                      int level = kApiLogLevel);
  static void OnRspQryInstrumentMarginRate_log(const InstrumentMarginRateRecord*, const ErrorRecord*, int, bool,
                                               int level = kApiLogLevel);
  static void OnRspQryInstrumentCommissionRate_log(const InstrumentCommissionRateRecord*, const ErrorRecord*, int, bool,
                                                   int level = kApiLogLevel);
  static void OnRspQryExchange_log(const ExchangeRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryInstrument_log(const InstrumentRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryProduct_log(const ProductRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryDepthMarketData_log(const DepthMarketDataRecord*, const ErrorRecord*, int, bool,
                                          int level = kApiLogLevel);
  static void OnRspQrySettlementInfo_log(const SettlementInfoRecord*, const ErrorRecord*, int, bool,
                                         int level = kApiLogLevel);
  static void OnRspQryInvestorPositionDetail_log(const InvestorPositionDetailRecord*, const ErrorRecord*, int, bool,
                                                 int level = kApiLogLevel);
  static void OnRspQryNotice_log(const NoticeRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryInvestorPositionCombineDetail_log(const InvestorPositionCombineDetailRecord*, const ErrorRecord*,
                                                        int, bool, int level = kApiLogLevel);
  static void OnRspQryCFMMCTradingAccountKey_log(const CFMMCTradingAccountKeyRecord*, const ErrorRecord*, int, bool,
                                                 int level = kApiLogLevel);
  static void OnRspQryEWarrantOffset_log(const EWarrantOffsetRecord*, const ErrorRecord*, int, bool,
                                         int level = kApiLogLevel);
  static void OnRspQryTransferSerial_log(const TransferSerialRecord*, const ErrorRecord*, int, bool,
                                         int level = kApiLogLevel);
  static void OnRspQryAccountregister_log(const AccountregisterRecord*, const ErrorRecord*, int, bool,
                                          int level = kApiLogLevel);
  static void OnRspQryContractBank_log(const ContractBankRecord*, const ErrorRecord*, int, bool,
                                       int level = kApiLogLevel);
  static void OnRspQryTradingNotice_log(const TradingNoticeRecord*, const ErrorRecord*, int, bool,
                                        int level = kApiLogLevel);
  static void OnRspQryBrokerTradingParams_log(const BrokerTradingParamsRecord*, const ErrorRecord*, int, bool,
                                              int level = kApiLogLevel);
  static void OnRspQryBrokerTradingAlgos_log(const BrokerTradingAlgosRecord*, const ErrorRecord*, int, bool,
                                             int level = kApiLogLevel);
  static void OnRspFromBankToFutureByFuture_log(const BankFutureTransferRecord*, const ErrorRecord*, int, bool,
                                                int level = kApiLogLevel);
  static void OnRspFromFutureToBankByFuture_log(const BankFutureTransferRecord*, const ErrorRecord*, int, bool,
                                                int level = kApiLogLevel);
  static void OnRspQueryBankAccountMoneyByFuture_log(const QueryBankAccountMoneyByFutureRecord*, const ErrorRecord*,
                                                     int, bool, int level = kApiLogLevel);
  static void OnRspQryInvestorOpenPosition_log(const InvestorOpenPositionRecord*, const ErrorRecord*, int, bool,
                                               int level = kApiLogLevel);
  static void OnRspQryInvestorOpenCombinePosition_log(const InvestorOpenCombinePositionRecord*, const ErrorRecord*, int,
                                                      bool, int level = kApiLogLevel);
  static void OnRspExecOrderAction_log(const ExecOrderActionRecord*, const ErrorRecord*, int, bool,
                                       int level = kApiLogLevel);
  static void OnRspForQuoteInsert_log(const ForQuoteInsertRecord*, const ErrorRecord*, int, bool,
                                      int level = kApiLogLevel);
  static void OnRspQuoteInsert_log(const QuoteInsertRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQuoteAction_log(const QuoteActionRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryExecOrder_log(const ExecOrderRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryQuote_log(const QuoteRecord*, const ErrorRecord*, int, bool, int level = kApiLogLevel);
  static void OnRspQryCloseStrategy_log(const CloseStrategyRecord*, const ErrorRecord*, int, bool,
                                        int level = kApiLogLevel);
  static void OnRspQryCombStrategy_log(const CombStrategyRecord*, const ErrorRecord*, int, bool,
                                       int level = kApiLogLevel);
  static void OnRspQryUserProductUrl_log(const UserProductUrlRecord*, const ErrorRecord*, int, bool,
                                         int level = kApiLogLevel);

  // Answers of the conditional-order extension, where one function serves several callbacks.
  static void OnRspConditionalOrder_log(const ConditionalOrderRecord*, const ErrorRecord*, const char* callbackName,
                                        int requestId, bool isLast, int level = kApiLogLevel);
  static void OnRspRemoveConditionalOrder_log(const RemoveConditionalOrderRecord*, const ErrorRecord*,
                                              const char* callbackName, int requestId, bool isLast,
                                              int level = kApiLogLevel);
  static void OnRspProfitAndLossOrder_log(const ProfitAndLossOrderRecord*, const ErrorRecord*, const char* callbackName,
                                          int requestId, bool isLast, int level = kApiLogLevel);
  static void OnRspRemoveProfitAndLossOrder_log(const RemoveConditionalOrderRecord*, const ErrorRecord*,
                                                const char* callbackName, int requestId, bool isLast,
                                                int level = kApiLogLevel);

  // Pushes.
  static void OnRtnOrder_log(const OrderRecord*, int level = kApiLogLevel);
  static void OnRtnTrade_log(const TradeRecord*, int level = kApiLogLevel);
  static void OnRtnExecOrder_log(const ExecOrderRecord*, int level = kApiLogLevel);
  static void OnRtnQXExecOrder_log(const QXExecOrderRecord*, int level = kApiLogLevel);
  static void OnRtnInstrumentStatus_log(const InstrumentStatusRecord*, int level = kApiLogLevel);
  static void OnRtnTradingNotice_log(const RtnTradingNoticeRecord*, int level = kApiLogLevel);
  static void OnRtnCOSAskSelect_log(const COSAskSelectRecord*, int level = kApiLogLevel);
  static void OnRtnCOSStatus_log(const COSStatusRecord*, int level = kApiLogLevel);
  static void OnRtnPLStatus_log(const PLStatusRecord*, int level = kApiLogLevel);
};

}  // namespace QuendrixAPI
