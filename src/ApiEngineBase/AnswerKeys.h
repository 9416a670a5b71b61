#pragma once

namespace QuendrixAPI {

// Selects a thread's handler. Most keys are the back end's function number; where one function serves several
// requests, the key is that number times ten plus a variant. Topics and refusal kinds are keys too.
enum AnswerKey {
  kLinkRestored = 1,
  kLinkLost = 3,

  // The session
  kUserLogin = 6011,
  kUserLogout = 6061,
  kUserPasswordUpdate = 6023,
  kTradingAccountPasswordUpdate = 6024,
  kSettlementInfoConfirm = 6071,
  kFromBankToFuture = 60411,
  kFromFutureToBank = 60412,
  kQueryBankAccountMoney = 60415,

  // Orders, exercise orders and quotes
  kOrderInsert = 6021,
  kOrderAction = 6022,
  kCombOrderInsert = 6101,
  kCombOrderAction = 6102,
  kExecOrderInsert = 62511,
  kExecOrderAbandon = 62512,
  kExecOrderAction = 6252,
  kForQuoteInsert = 6254,
  kQuoteInsert = 6164,
  kQuoteAction = 6165,

  // What the library asks for itself
  kLoadSystemParams = 9901,
  kLoadListedInstruments = 6153,
  kLoadInstruments = 6018,
  kLoadCombInstruments = 6105,
  kLoadServerClock = 6030,
  kLoadExchangeClocks = 6037,
  kLoadFundMovements = 6016,
  kLoadFundAmount = 6052,
  kStreamCheck = 5457,
  kInitStatus = 60261,
  kInitOrders = 61451,
  kInitExecOrders = 62571,
  kInitOpenCombinePositions = 60361,
  kInitTrades = 60131,
  kOrderResync = 61452,
  kTransferSerialLookup = 15011,

  // Queries that the session answers from what it holds
  kQryBrokerTradingAlgos = 1001,
  kQrySettlementInfoConfirm = 1002,
  kQryInstrument = 6018,
  kQryCachedOrder = 6019,
  kQryOpenCombinePosition = 6036,

  // Queries
  kQryMaxOpenVolume = 6044,
  kQryMaxCloseVolume = 6068,
  kQryMaxCombOpenVolume = 61081,
  kQryMaxCombCloseVolume = 61082,
  kQryOrder = 6145,
  kQryTrade = 6013,
  kQryEarlierTrade = 6053,
  kQryInvestorPosition = 60141,
  kQryTradingAccount = 6114,
  kQryInvestor = 6045,
  kQryTradingCode = 6040,
  kQryInstrumentMarginRate = 6130,
  kQryInstrumentCommissionRate = 6129,
  kQryOptionInstrCommRate = 61291,
  kQryExchange = 6038,
  kQryProduct = 6168,
  kQryDepthMarketData = 6017,
  kQryAllDepthMarketData = 6150,
  kQrySettlementInfo = 6072,
  kQryInvestorPositionDetail = 6151,
  kQryNotice = 6091,
  kQryInvestorPositionCombineDetail = 6152,
  kQryCFMMCTradingAccountKey = 6056,
  kQryEWarrantOffset = 6097,
  kQryExchangeMarginRate = 6128,
  kQryExecOrder = 6257,
  kQryQuote = 6166,
  kQryTransferSerial = 6043,
  kQryContractBank = 6042,
  kQryAccountregister = 60421,
  kQryTradingNotice = 6090,
  kQryBrokerTradingParams = 6026,

  // The older functions that a refused query falls back to
  kQryTradingAccountOld = 6012,
  kQryInstrumentMarginRateOld = 6127,
  kQryInvestorPositionDetailOld = 6014,
  kQryInvestorPositionCombineDetailOld = 6106,

  // The conditional-order extension
  kInsertConditionalOrder = 6077,
  kQryConditionalOrder = 6078,
  kModifyConditionalOrder = 6079,
  kRemoveConditionalOrder = 6080,
  kStateAlterConditionalOrder = 6081,
  kSelectConditionalOrder = 6083,
  kInsertProfitAndLossOrder = 6073,
  kQryProfitAndLossOrder = 6074,
  kModifyProfitAndLossOrder = 6075,
  kRemoveProfitAndLossOrder = 6076,

  // The option extension
  kQXExecOrderInsertKind1 = 62515,
  kQXExecOrderInsertKind2 = 62516,
  kQXExecOrderInsertKind3 = 62513,
  kQXExecOrderInsertKind4 = 62514,
  kQryQXExecOrder = 62572,
  kQryExecOrderVolume = 6253,
  kQrySpotOptionParams = 6256,
  kQryOptionInsInfoByExchange = 6258,
  kQryOptionInsInfoByInstrument = 6259,
  kQryStockOptionInsCommRate = 6260,
  kQryStockOptionInsMarginRate = 6261,
  kQryStockOptionAssignment = 6262,

  // The extension for open positions, bulk cancel and strategies
  kQryOpenPosition = 6035,
  kBulkCancelOrder = 6131,
  kBulkCancelCombOrder = 6132,
  kQryCloseStrategy = 6034,
  kQryCombStrategy = 6104,
  kQryOptionCombStrategy = 6167,
  kQryTransferInfo = 6093,
  kQryQXTradingNotice = 60901,
  kQryUserProductUrl = 3001,
};

using FunctionNumber = int;

constexpr FunctionNumber FunctionOf(AnswerKey key) { return key < 10000 ? key : key / 10; }

// Why a call was refused before anything was sent. The call returns it negated.
enum RefusalKind {
  kTooManyRequests = 2,
  kNoPermission = 4,
  kNotRealised = 5,
  kBadInput = 6,
  kNotLoggedIn = 7,
  kIllegalPrice = 8,
  kUnknownExerciseKind = 9,
};

}  // namespace QuendrixAPI
