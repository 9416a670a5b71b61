#pragma once

#include <array>

#include "api/QXTradeAPI.h"
#include "common/Numbers.h"
#include "log/LogLine.h"

// What the interface log shows of each record: its leading fields, in their order. The lists view the record.
namespace QuendrixAPI::logged {

// Stands in for a password or a key.
inline constexpr char kMasked[] = "******";

inline double OrZero(double price) { return price == kNoValue ? 0 : price; }

template <class... Values>
std::array<LogField, sizeof...(Values)> List(const Values&... values) {
  return {LogField(values)...};
}

inline auto Fields(const ErrorRecord& r) { return List(r.errorCode, r.errorText); }

inline auto Fields(const UserLoginRecord& r) {
  return List(r.text1, r.broker, r.user, kMasked, r.userProductInfo, r.interfaceProductInfo, r.protocolInfo,
              r.extraText, kMasked, r.clientAddress);
}

inline auto Fields(const UserLogoutRecord& r) { return List(r.broker, r.user); }

inline auto Fields(const UserPasswordUpdateRecord& r) { return List(r.broker, r.user, kMasked, kMasked); }

inline auto Fields(const TradingAccountPasswordUpdateRecord& r) { return List(r.broker, r.account, kMasked, kMasked); }

inline auto Fields(const OrderInsertRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.orderRef, r.user, r.priceType, r.direction, r.offsetFlags,
              r.hedgeFlags, r.limitPrice, r.volume, r.timeCondition, r.text13, r.volumeCondition, r.minVolume, r.code16,
              r.stopPrice, r.code18, r.number19, r.businessUnit, r.requestId, r.orderOption1);
}

inline auto Fields(const OrderActionRecord& r) {
  return List(r.broker, r.investor, r.actionRef, r.orderRef, r.requestId, r.frontNo, r.sessionNo, r.exchange,
              r.exchangeOrderNo, r.code10, r.limitPrice, r.volumeChange, r.user, r.instrument);
}

inline auto Fields(const QueryMaxOrderVolumeRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.direction, r.offsetFlag, r.hedgeFlag, r.maxVolume);
}

inline auto Fields(const SettlementInfoConfirmRecord& r) {
  return List(r.broker, r.investor, r.confirmDate, r.confirmTime);
}

inline auto Fields(const QryOrderRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.exchange, r.exchangeOrderNo, r.timeStart, r.timeEnd);
}

inline auto Fields(const QryTradeRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.exchange, r.tradeNo, r.timeStart, r.timeEnd);
}

inline auto Fields(const QryInvestorPositionRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryTradingAccountRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryInvestorRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryTradingCodeRecord& r) {
  return List(r.broker, r.investor, r.exchange, r.clientId, r.code5);
}

inline auto Fields(const QryInstrumentMarginRateRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.hedgeFlag);
}

inline auto Fields(const QryInstrumentCommissionRateRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryExchangeRecord& r) { return List(r.exchange); }

inline auto Fields(const QryInstrumentRecord& r) {
  return List(r.instrument, r.exchange, r.exchangeInstrument, r.product);
}

inline auto Fields(const QryProductRecord& r) { return List(r.product, r.productClass); }

inline auto Fields(const QryDepthMarketDataRecord& r) { return List(r.instrument); }

inline auto Fields(const QrySettlementInfoRecord& r) { return List(r.broker, r.investor, r.tradingDay); }

inline auto Fields(const QryInvestorPositionDetailRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryNoticeRecord& r) { return List(r.broker); }

inline auto Fields(const QrySettlementInfoConfirmRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryInvestorPositionCombineDetailRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryCFMMCTradingAccountKeyRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryEWarrantOffsetRecord& r) { return List(r.broker, r.investor, r.exchange, r.instrument); }

inline auto Fields(const QryTransferSerialRecord& r) { return List(r.broker, r.account, r.bank); }

inline auto Fields(const QryAccountregisterRecord& r) { return List(r.broker, r.account, r.bank); }

inline auto Fields(const QryContractBankRecord& r) { return List(r.broker, r.bank, r.bankBranch); }

inline auto Fields(const QryTradingNoticeRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryBrokerTradingParamsRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryBrokerTradingAlgosRecord& r) { return List(r.broker, r.exchange, r.instrument); }

inline auto Fields(const QryQuoteRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.exchange, r.exchangeQuoteNo, r.timeStart, r.timeEnd);
}

inline auto Fields(const QryOptionInstrCommRateRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryExecOrderRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.exchange, r.exchangeOrderNo, r.timeStart, r.timeEnd);
}

inline auto Fields(const BankFutureTransferRecord& r) {
  return List(r.tradeCode, r.bank, r.bankBranch, r.broker, r.spareText1, r.tradeDate, r.tradeTime, r.bankSerial,
              r.tradingDay, r.transferSerialNo, r.spareChar1, r.sessionNo, r.spareText2, r.spareChar2, r.spareText3,
              r.spareChar3, r.bankAccount, kMasked, r.account, kMasked, r.number21, r.number22, r.user, r.spareChar4,
              r.currency, r.amount, r.spareDouble1, r.spareChar5, r.spareDouble2, r.spareDouble3, r.spareText4,
              r.remark, r.accountTypeFlag, r.spareText5, r.spareChar6, r.spareText6, r.spareText7, r.spareChar7,
              r.spareChar8, r.spareText8, r.requestId, r.spareInt2, r.statusFlag);
}

inline auto Fields(const QueryBankAccountMoneyByFutureRecord& r) {
  return List(r.tradeCode, r.bank, r.bankBranch, r.broker, r.spareText1, r.tradeDate, r.tradeTime, r.bankSerial,
              r.tradingDay, r.transferSerialNo, r.spareChar1, r.sessionNo, r.spareText2, r.spareChar2, r.spareText3,
              r.spareChar3, r.bankAccount, kMasked, r.account, kMasked, r.number21, r.number22, r.user, r.spareChar4,
              r.currency, r.spareText4, r.spareChar5, r.spareText5, r.spareChar6, r.spareText6, r.spareText7,
              r.spareChar7, r.spareChar8, r.spareText8, r.requestId, r.spareInt2);
}

inline auto Fields(const ExecOrderInsertRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.execOrderRef, r.user, r.volume, r.requestId, r.businessUnit,
              r.offsetFlag, r.hedgeFlag, r.actionType, r.positionDirection, r.reserveFlag, r.closeFlag);
}

inline auto Fields(const ExecOrderActionRecord& r) {
  return List(r.broker, r.investor, r.actionRef, r.execOrderRef, r.requestId, r.frontNo, r.sessionNo, r.exchange,
              r.exchangeOrderNo, r.code10, r.user, r.instrument);
}

inline auto Fields(const ForQuoteInsertRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.forQuoteRef, r.user);
}

inline auto Fields(const QuoteInsertRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.quoteRef, r.user, r.priceA, r.priceB, r.volumeA, r.volumeB,
              r.requestId, r.businessUnit, r.offsetFlagA, r.offsetFlagB, r.hedgeFlagA, r.hedgeFlagB);
}

inline auto Fields(const QuoteActionRecord& r) {
  return List(r.broker, r.investor, r.actionRef, r.quoteRef, r.requestId, r.frontNo, r.sessionNo, r.exchange,
              r.exchangeQuoteNo, r.code10, r.user, r.instrument);
}

inline auto Fields(const QueryInvestorOpenPositionRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QueryInvestorOpenCombinePositionRecord& r) { return List(r.broker, r.investor, r.instrument); }

inline auto Fields(const QryCloseStrategyRecord& r) { return List(r.broker, r.investor); }

inline auto Fields(const QryCombStrategyRecord& r) {
  return List(r.broker, r.investor, r.productClass, r.exchange, r.strategyCode, r.flag6);
}

inline auto Fields(const QryOptionCombStrategyRecord& r) {
  return List(r.broker, r.investor, r.exchange, r.strategyCode, r.direction, r.offsetFlags);
}

inline auto Fields(const BulkCancelOrderRecord& r) {
  return List(r.broker, r.investor, r.text3, r.cancelKind, r.nCount);
}

inline auto Fields(const RspUserLoginRecord& r) {
  return List(r.tradingDay, r.loginTime, r.broker, r.user, r.systemName, r.frontNo, r.sessionNo, r.maxOrderRef,
              r.shfeTime, r.dceTime, r.czceTime, r.cffexTime);
}

inline auto Fields(const OrderRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.orderRef, r.user, r.priceType, r.direction, r.offsetFlags,
              r.hedgeFlags, r.limitPrice, r.volume, r.timeCondition, r.text13, r.volumeCondition, r.minVolume, r.code16,
              r.stopPrice, r.code18, r.number19, r.businessUnit, r.requestId, r.localOrderNo, r.exchange, r.text24,
              r.clientId, r.exchangeInstrument, r.text27, r.installId, r.submitStatus, r.number30, r.tradingDay,
              r.settlementId, r.exchangeOrderNo, r.orderSource, r.orderStatus, r.orderType, r.volumeTraded,
              r.volumeRemaining, r.insertDate, r.insertTime, r.activeTime, r.text42, r.text43, r.cancelTime, r.text45,
              r.text46, r.sequenceNo, r.frontNo, r.sessionNo, r.userProductInfo, r.statusText, r.userForceClose,
              r.text53, r.number54, r.text55);
}

inline auto Fields(const TradeRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.orderRef, r.user, r.exchange, r.tradeNo, r.direction,
              r.exchangeOrderNo, r.text10, r.clientId, r.tradingRole, r.exchangeInstrument, r.offsetFlag, r.hedgeFlag,
              r.price, r.volume, r.tradeDate, r.tradeTime, r.tradeType, r.priceSource, r.text22, r.localOrderNo,
              r.text24, r.businessUnit, r.sequenceNo, r.tradingDay, r.settlementId, r.number29, r.tradeSource);
}

inline auto Fields(const InvestorPositionRecord& r) {
  return List(r.instrument, r.broker, r.investor, r.positionDirection, r.hedgeFlag, r.positionCode, r.previousVolume,
              r.volume, r.field9, r.field10, r.field11, r.field12, r.field13, r.field14, r.field15, r.field16,
              r.positionCost, r.field18, r.amount19, r.field20, r.field21, r.field22, r.field23, r.field24, r.field25,
              r.amount26, r.field27, r.field28, r.tradingDay, r.field30, r.openCost, r.field32, r.field33, r.field34,
              r.field35, r.field36, r.field37, r.todayVolume, r.field39, r.field40);
}

inline auto Fields(const TradingAccountRecord& r) {
  return List(r.broker, r.investor, r.field3, r.field4, r.field5, r.amount6, r.field7, r.field8, r.field9, r.amount10,
              r.amount11, r.amount12, r.amount13, r.amount14, r.amount15, r.field16, r.amount17, r.amount18, r.amount19,
              r.amount20, r.amount21, r.amount22, r.field23, r.tradingDay, r.field25, r.amount26, r.amount27,
              r.amount28, r.amount29, r.field30);
}

// The empty text stands for tail12.
inline auto Fields(const InvestorRecord& r) {
  return List(r.investor, r.broker, r.text3, r.text4, r.code5, r.text6, r.number7, r.text8, r.text9, r.text10, r.text11,
              "");
}

inline auto Fields(const TradingCodeRecord& r) {
  return List(r.investor, r.broker, r.exchange, r.tradingCode, r.codeState, r.hedgeFlag);
}

inline auto Fields(const InstrumentMarginRateRecord& r) {
  return List(r.instrument, r.code2, r.broker, r.investor, r.hedgeFlag, r.rate1, r.rate2, r.rate3, r.rate4, r.field10);
}

inline auto Fields(const InstrumentCommissionRateRecord& r) {
  return List(r.instrument, r.code2, r.broker, r.investor, r.rate1, r.rate2, r.rate3, r.rate4, r.rate5, r.rate6);
}

inline auto Fields(const ExchangeRecord& r) { return List(r.exchange, r.exchangeName, r.code3); }

inline auto Fields(const InstrumentRecord& r) {
  return List(r.instrument, r.exchange, r.instrumentName, r.exchangeInstrument, r.product, r.productClass,
              r.deliveryYear, r.deliveryMonth, r.maxMarketOrderVolume, r.minMarketOrderVolume, r.maxLimitOrderVolume,
              r.minLimitOrderVolume, r.volumeMultiple, r.priceTick, r.text15, r.openDate, r.expireDate, r.text18,
              r.text19, r.lifePhase, r.isTrading, r.positionType, r.positionDateType, r.value24, r.value25);
}

inline auto Fields(const ProductRecord& r) {
  return List(r.product, r.text2, r.exchange, r.productClass, r.number5, r.amount6, r.number7, r.number8, r.number9,
              r.number10, r.code11, r.code12, r.code13, r.currency, r.code15, r.text16, r.field17);
}

inline auto Fields(const DepthMarketDataRecord& r) {
  return List(r.marketDate, r.instrument, r.exchange, r.exchangeInstrument, OrZero(r.price5), OrZero(r.price6),
              OrZero(r.price7), OrZero(r.price8), OrZero(r.price9), OrZero(r.price10), OrZero(r.price11), r.volume,
              OrZero(r.turnover), OrZero(r.price14), OrZero(r.price15), OrZero(r.price16), OrZero(r.price17),
              OrZero(r.price18), OrZero(r.price19), OrZero(r.price20), r.updateTime, r.updateMillisec,
              OrZero(r.level1PriceA), r.level1VolumeA, OrZero(r.level1PriceB), r.level1VolumeB, OrZero(r.level2PriceA),
              r.level2VolumeA, OrZero(r.level2PriceB), r.level2VolumeB, OrZero(r.level3PriceA), r.level3VolumeA,
              OrZero(r.level3PriceB), r.level3VolumeB, OrZero(r.level4PriceA), r.level4VolumeA, OrZero(r.level4PriceB),
              r.level4VolumeB, OrZero(r.level5PriceA), r.level5VolumeA, OrZero(r.level5PriceB), r.level5VolumeB,
              OrZero(r.averagePrice));
}

inline auto Fields(const SettlementInfoRecord& r) {
  return List(r.tradingDay, r.number2, r.broker, r.investor, r.number5, r.content);
}

inline auto Fields(const InvestorPositionDetailRecord& r) {
  return List(r.instrument, r.broker, r.investor, r.hedgeFlag, r.direction, r.openDate, r.tradeNo, r.volume,
              r.openPrice, r.tradingDay, r.number11, r.tradeType, r.relatedInstrument, r.exchange, r.field15, r.field16,
              r.field17, r.amount18, r.amount19, r.amount20, r.field21, r.field22, r.amount23, r.amount24, r.field25,
              r.field26);
}

inline auto Fields(const NoticeRecord& r) { return List(r.broker, r.content, r.text3); }

auto CombineDetailFields(const auto& r, auto... more) {
  return List(r.field1, r.openDate, r.exchange, r.number4, r.broker, r.investor, r.text7, r.tradeNo, r.instrument,
              r.hedgeFlag, r.direction, r.volume, r.amount13, r.amount14, r.field15, r.field16, r.number17, r.number18,
              r.relatedInstrument, more...);
}

inline auto Fields(const InvestorPositionCombineDetailRecord& r) { return CombineDetailFields(r); }

inline auto Fields(const InvestorOpenCombinePositionRecord& r) { return CombineDetailFields(r, r.number20); }

inline auto Fields(const CFMMCTradingAccountKeyRecord& r) {
  return List(r.broker, r.text2, r.account, r.number4, kMasked);
}

inline auto Fields(const EWarrantOffsetRecord& r) {
  return List(r.text1, r.broker, r.investor, r.exchange, r.instrument, r.direction, r.hedgeFlag, r.volume);
}

inline auto Fields(const TransferSerialRecord& r) {
  return List(r.serialNumber1, r.text2, r.text3, r.text4, r.tradeCode, r.number6, r.bank, r.bankBranch, r.code9,
              r.bankAccount, r.serialText, r.broker, r.text13, r.code14, r.account, r.investor, r.serialNumber2,
              r.code18, r.text19, r.currency, r.amount, r.field22, r.field23, r.code24, r.text25, r.text26, r.number27,
              r.text28);
}

inline auto Fields(const AccountregisterRecord& r) {
  return List(r.tradingDay, r.bank, r.bankBranch, r.bankAccount, r.broker, r.text6, r.account, r.code8, r.text9,
              r.text10, r.currency, r.code12, r.text13, r.text14, r.number15, r.code16, r.code17);
}

inline auto Fields(const ContractBankRecord& r) { return List(r.broker, r.bank, r.bankBranch, r.bankName); }

inline auto Fields(const TradingNoticeRecord& r) {
  return List(r.broker, r.code2, r.investor, r.number4, r.text5, r.text6, r.number7, r.content);
}

inline auto Fields(const BrokerTradingParamsRecord& r) { return List(r.broker, r.investor, r.code3, r.code4, r.code5); }

inline auto Fields(const BrokerTradingAlgosRecord& r) {
  return List(r.broker, r.exchange, r.instrument, r.algorithm1, r.algorithm2, r.algorithm3);
}

auto ExecOrderFields(const auto& r) {
  return List(r.broker, r.investor, r.instrument, r.execOrderRef, r.user, r.volume, r.requestId, r.businessUnit,
              r.offsetFlag, r.hedgeFlag, r.actionType, r.positionDirection, r.reserveFlag, r.closeFlag, r.localOrderNo,
              r.exchange, r.text17, r.clientId, r.exchangeInstrument, r.text20, r.installId, r.submitStatus, r.number23,
              r.tradingDay, r.settlementId, r.exchangeOrderNo, r.insertDate, r.insertTime, r.cancelTime, r.execResult,
              r.text31, r.sequenceNo, r.frontNo, r.sessionNo, r.userProductInfo, r.statusText, r.text37, r.number38);
}

inline auto Fields(const ExecOrderRecord& r) { return ExecOrderFields(r); }

inline auto Fields(const QXExecOrderRecord& r) { return ExecOrderFields(r); }

inline auto Fields(const QuoteRecord& r) {
  return List(r.broker, r.investor, r.instrument, r.quoteRef, r.user, r.askPrice, r.bidPrice, r.askVolume, r.bidVolume,
              r.requestId, r.businessUnit, r.askOffsetFlag, r.bidOffsetFlag, r.askHedgeFlag, r.bidHedgeFlag,
              r.localQuoteNo, r.exchange, r.text18, r.clientId, r.exchangeInstrument, r.traderId, r.installId,
              r.notifySequence, r.submitStatus, r.tradingDay, r.settlementId, r.quoteSysNo, r.insertDate, r.insertTime,
              r.cancelTime, r.quoteStatus, r.text32, r.sequenceNo, r.text34, r.text35, r.frontNo, r.sessionNo,
              r.userProductInfo, r.statusText, r.text40, r.number41);
}

inline auto Fields(const CloseStrategyRecord& r) { return List(r.exchange, r.text2, r.flag3); }

inline auto Fields(const CombStrategyRecord& r) {
  return List(r.exchange, r.strategyCode, r.flag3, r.direction, r.offsetFlags, r.number6);
}

inline auto Fields(const UserProductUrlRecord& r) {
  return List(r.broker, r.productCode, r.text3, r.text4, r.text5, r.value6, r.text7, r.text8, r.url);
}

inline auto Fields(const ConditionalOrderRecord& r) {
  return List(r.broker, r.investor, r.conditionalOrderNo, r.text4, r.exchange, r.instrument, r.orderStatus,
              r.offsetFlag, r.hedgeFlag, r.direction, r.limitPrice, r.volume, r.text13, r.text14, r.text15, r.text16,
              r.conditionalStatus, r.statusText, r.flag19, r.number20, r.flag21, r.text22, r.text23, r.text24);
}

inline auto Fields(const RemoveConditionalOrderRecord& r) { return List(r.broker, r.investor, r.conditionalOrderNo); }

inline auto Fields(const ProfitAndLossOrderRecord& r) {
  return List(r.broker, r.investor, r.profitLossOrderNo, r.text4, r.instrument, r.text6, r.price1, r.price2,
              r.priceFlag, r.price3, r.price4, r.text12, r.text13, r.text14, r.flag15, r.number16, r.exchange, r.text18,
              r.text19, r.offsetFlag, r.hedgeFlag, r.direction, r.price23, r.volume, r.flag25, r.text26, r.flag27,
              r.price28, r.price29);
}

inline auto Fields(const InstrumentStatusRecord& r) {
  return List(r.exchange, r.exchangeInstrument, r.settlementGroup, r.instrument, r.instrumentStatus, r.tradingSegment,
              r.enterTime, r.enterReason);
}

inline auto Fields(const RtnTradingNoticeRecord& r) {
  return List(r.broker, r.investor, r.sendTime, r.content, r.number5, r.sequenceNo);
}

inline auto Fields(const COSAskSelectRecord& r) {
  return List(r.broker, r.user, r.investor, r.conditionalOrderNo, r.eventNo, r.message, r.askKind);
}

inline auto Fields(const COSStatusRecord& r) {
  return List(r.broker, r.user, r.investor, r.conditionalOrderNo, r.eventNo, r.status, r.message, r.orderLocalNo,
              r.orderExchange, r.orderInstrument, r.orderStatus, r.orderOffsetFlag, r.orderHedgeFlag, r.orderDirection,
              r.orderPrice, r.orderVolume, r.orderTradingDay, r.orderUser, r.orderTime, r.orderClientId,
              r.orderExchangeNo, r.orderBusinessUnit, r.orderVolumeTraded, r.orderVolumeRemaining, r.orderInsertTime,
              r.orderCancelTime, r.orderStopPrice, r.orderCurrency);
}

inline auto Fields(const PLStatusRecord& r) {
  return List(r.broker, r.user, r.investor, r.plOrderNo, r.eventNo, r.stopLossMark, r.takeProfitMark, r.status,
              r.secondPlanPrice, r.thirdPlanPrice, r.code11, r.firstPlanPrice, r.message, r.orderLocalNo,
              r.orderExchange, r.orderInstrument, r.orderStatus, r.orderOffsetFlag, r.orderHedgeFlag, r.orderDirection,
              r.orderPrice, r.orderVolume, r.orderTradingDay, r.orderUser, r.orderTime, r.orderClientId,
              r.orderExchangeNo, r.orderBusinessUnit, r.orderVolumeTraded, r.orderVolumeRemaining, r.orderInsertTime,
              r.orderCancelTime, r.orderStopPrice, r.orderCurrency);
}

inline auto Fields(const BulkCancelOrderKeyRecord& r) {
  return List(r.orderRef, r.frontNo, r.sessionNo, r.exchange, r.text5);
}

}  // namespace QuendrixAPI::logged
