#include "answers/OnRspQueryThread.h"

namespace QuendrixAPI {

COnRspQueryThread::COnRspQueryThread(MessageQueue& answers, const TraderTable& instances)
    : CWorker("qx-query-rsp", answers, instances,
              {
                  {kTooManyRequests, HandleRspError},
                  {kNoPermission, HandleRspError},
                  {kNotRealised, HandleRspError},
                  {kBadInput, HandleRspError},
                  {kNotLoggedIn, HandleRspError},

                  {kQryTradingAccount, HandleRspQryTradingAccount_6114},
                  {kQryTradingAccountOld, HandleRspQryTradingAccount_6012},
                  {kQryInvestor, HandleRspQryInvestor},
                  {kQryTradingCode, HandleRspQryTradingCode},
                  {kQryCFMMCTradingAccountKey, HandleRspQryCFMMCTradingAccountKey},
                  {kQryBrokerTradingParams, HandleRspQryBrokerTradingParams},
                  {kQrySettlementInfo, HandleRspQrySettlementInfo},
                  {kQryNotice, HandleRspQryNotice},
                  {kQryTradingNotice, HandleRspQryTradingNotice},

                  {kQryInvestorPosition, HandleRspQryInvestorPosition},
                  {kQryInvestorPositionDetail, HandleRspQryInvestorPositionDetail_6151},
                  {kQryInvestorPositionDetailOld, HandleRspQryInvestorPositionDetail_6014},
                  {kQryInvestorPositionCombineDetail, HandleRspQryInvestorPositionCombineDetail_6152},
                  {kQryInvestorPositionCombineDetailOld, HandleRspQryInvestorPositionCombineDetail_6106},
                  {kQryEWarrantOffset, HandleRspQryEWarrantOffset},
                  {kQryOpenPosition, HandleRspQryInvestorOpenPosition},
                  {kQryOpenCombinePosition, HandleRspQryInvestorOpenCombinePosition},

                  {kQryOrder, HandleRspQryOrder_6145},
                  {kQryTrade, HandleRspQryTrade_6013},
                  {kQryEarlierTrade, HandleRspQryTrade_6053},
                  {kQryExecOrder, HandleRspQryExecOrder},
                  {kQryQuote, HandleRspQryQuote},
                  {kQryMaxOpenVolume, HandleRspQueryMaxOrderVolume_6044},
                  {kQryMaxCloseVolume, HandleRspQueryMaxOrderVolume_6068},
                  {kQryMaxCombOpenVolume, HandleRspQueryMaxOrderVolume_61081},
                  {kQryMaxCombCloseVolume, HandleRspQueryMaxOrderVolume_61082},

                  {kQryInstrumentMarginRate, HandleRspQryInstrumentMarginRate_6130},
                  {kQryInstrumentMarginRateOld, HandleRspQryInstrumentMarginRate_6127},
                  {kQryExchangeMarginRate, HandleRspQryExchangeMarginRate},
                  {kQryInstrumentCommissionRate, HandleRspQryInstrumentCommissionRate},
                  {kQryOptionInstrCommRate, HandleRspQryOptionInstrCommRate},

                  {kQryExchange, HandleRspQryExchange},
                  {kQryProduct, HandleRspQryProduct},
                  {kQryAllDepthMarketData, HandleRspQryDepthMarketData_6150},
                  {kQryDepthMarketData, HandleRspQryDepthMarketData_6017},

                  {kQryContractBank, HandleRspQryContractBank},
                  {kQryAccountregister, HandleRspQryAccountregister},
                  {kQryTransferSerial, HandleRspQryTransferSerial},
                  {kQueryBankAccountMoney, HandleRspQueryBankAccountMoneyByFuture},

                  {kQryBrokerTradingAlgos, HandleRspQryBrokerTradingAlgos},
                  {kQrySettlementInfoConfirm, HandleRspQrySettlementInfoConfirm},
                  {kQryInstrument, HandleRspQryInstrument},
                  {kQryCachedOrder, HandleRspQryOrder_6019},

                  {kQryConditionalOrder, HandleRspQueryConditionalOrder},
                  {kQryProfitAndLossOrder, HandleRspQueryProfitAndLossOrder},

                  {kQryQXExecOrder, HandleRspQryQXExecOrder},
                  {kQryExecOrderVolume, HandleRspQryExecOrderVolume},
                  {kQrySpotOptionParams, HandleRspQrySpotOptionParams},
                  {kQryOptionInsInfoByExchange, HandleRspQryOptionInsInfo_6258},
                  {kQryOptionInsInfoByInstrument, HandleRspQryOptionInsInfo_6259},
                  {kQryStockOptionInsCommRate, HandleRspQryStockOptionInsCommRate},
                  {kQryStockOptionInsMarginRate, HandleRspQryStockOptionInsMarginRate},
                  {kQryStockOptionAssignment, HandleRspQryStockOptionAssignment},

                  {kQryCloseStrategy, HandleRspQryCloseStrategy},
                  {kQryCombStrategy, HandleRspQryCombStrategy},
                  {kQryOptionCombStrategy, HandleRspQryOptionCombStrategy},
                  {kQryTransferInfo, HandleRspQryTransferInfo},
                  {kQryQXTradingNotice, HandleRspQryQXTradingNotice},
                  {kQryUserProductUrl, HandleRspQryUserProductUrl},
              }) {}

}  // namespace QuendrixAPI
