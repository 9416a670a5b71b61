#pragma once

#include "answers/Answer.h"

namespace QuendrixAPI {

// Turns each row that the query thread posts into a record and a callback, and answers the local queries.
class COnRspQueryThread final : public TraderWorker<Answer> {
 public:
  COnRspQueryThread(MessageQueue& answers, const TraderTable& instances);

 private:
  // AccountAnswers.cpp
  static void HandleRspQryTradingAccount_6114(const Answer& answer);
  static void HandleRspQryTradingAccount_6012(const Answer& answer);
  static void HandleRspQryInvestor(const Answer& answer);
  static void HandleRspQryTradingCode(const Answer& answer);
  static void HandleRspQryCFMMCTradingAccountKey(const Answer& answer);
  static void HandleRspQryBrokerTradingParams(const Answer& answer);
  static void HandleRspQrySettlementInfo(const Answer& answer);
  static void HandleRspQryNotice(const Answer& answer);
  static void HandleRspQryTradingNotice(const Answer& answer);

  // PositionAnswers.cpp
  static void HandleRspQryInvestorPosition(const Answer& answer);
  static void HandleRspQryInvestorPositionDetail_6151(const Answer& answer);
  static void HandleRspQryInvestorPositionDetail_6014(const Answer& answer);
  static void HandleRspQryInvestorPositionCombineDetail_6152(const Answer& answer);
  static void HandleRspQryInvestorPositionCombineDetail_6106(const Answer& answer);
  static void HandleRspQryEWarrantOffset(const Answer& answer);
  static void HandleRspQryInvestorOpenPosition(const Answer& answer);
  static void HandleRspQryInvestorOpenCombinePosition(const Answer& answer);

  // OrderQueryAnswers.cpp
  static void HandleRspQryOrder_6145(const Answer& answer);
  static void HandleRspQryTrade_6013(const Answer& answer);
  static void HandleRspQryTrade_6053(const Answer& answer);
  static void HandleRspQryExecOrder(const Answer& answer);
  static void HandleRspQryQuote(const Answer& answer);
  static void HandleRspQueryMaxOrderVolume_6044(const Answer& answer);
  static void HandleRspQueryMaxOrderVolume_6068(const Answer& answer);
  static void HandleRspQueryMaxOrderVolume_61081(const Answer& answer);
  static void HandleRspQueryMaxOrderVolume_61082(const Answer& answer);

  // RateAnswers.cpp
  static void HandleRspQryInstrumentMarginRate_6130(const Answer& answer);
  static void HandleRspQryInstrumentMarginRate_6127(const Answer& answer);
  static void HandleRspQryExchangeMarginRate(const Answer& answer);
  static void HandleRspQryInstrumentCommissionRate(const Answer& answer);
  static void HandleRspQryOptionInstrCommRate(const Answer& answer);

  // MarketAnswers.cpp
  static void HandleRspQryExchange(const Answer& answer);
  static void HandleRspQryProduct(const Answer& answer);
  static void HandleRspQryDepthMarketData_6150(const Answer& answer);
  static void HandleRspQryDepthMarketData_6017(const Answer& answer);

  // BankAnswers.cpp
  static void HandleRspQryContractBank(const Answer& answer);
  static void HandleRspQryAccountregister(const Answer& answer);
  static void HandleRspQryTransferSerial(const Answer& answer);
  static void HandleRspQueryBankAccountMoneyByFuture(const Answer& answer);

  // LocalAnswers.cpp
  static void HandleRspQryBrokerTradingAlgos(const Answer& answer);
  static void HandleRspQrySettlementInfoConfirm(const Answer& answer);
  static void HandleRspQryInstrument(const Answer& answer);
  static void HandleRspQryOrder_6019(const Answer& answer);

  // CosAnswers.cpp
  static void HandleRspQueryConditionalOrder(const Answer& answer);
  static void HandleRspQueryProfitAndLossOrder(const Answer& answer);

  // OptionAnswers.cpp
  static void HandleRspQryQXExecOrder(const Answer& answer);
  static void HandleRspQryExecOrderVolume(const Answer& answer);
  static void HandleRspQrySpotOptionParams(const Answer& answer);
  static void HandleRspQryOptionInsInfo_6258(const Answer& answer);
  static void HandleRspQryOptionInsInfo_6259(const Answer& answer);
  static void HandleRspQryStockOptionInsCommRate(const Answer& answer);
  static void HandleRspQryStockOptionInsMarginRate(const Answer& answer);
  static void HandleRspQryStockOptionAssignment(const Answer& answer);

  // VocAnswers.cpp
  static void HandleRspQryCloseStrategy(const Answer& answer);
  static void HandleRspQryCombStrategy(const Answer& answer);
  static void HandleRspQryOptionCombStrategy(const Answer& answer);
  static void HandleRspQryTransferInfo(const Answer& answer);
  static void HandleRspQryQXTradingNotice(const Answer& answer);
  static void HandleRspQryUserProductUrl(const Answer& answer);
};

}  // namespace QuendrixAPI
