// The answers to the queries about options.
#include "answers/OnRspQueryThread.h"
#include "answers/QueryRows.h"
#include "common/CodeTables.h"
#include "trader/OrderRows.h"

namespace QuendrixAPI {
namespace {

QXExecOrderQueryRecord ReadExecOrder(const CSList& row, const CContext& session) {
  const ExecOrderRecord common = ReadExecOrderRow(row, session);

  QXExecOrderQueryRecord order{};
  SafeStrCopy(order.broker, common.broker);
  SafeStrCopy(order.investor, common.investor);
  SafeStrCopy(order.instrument, common.instrument);
  SafeStrCopy(order.orderRef, common.execOrderRef);
  order.volume = common.volume;
  order.number7 = common.requestId;
  SafeStrCopy(order.text8, common.businessUnit);
  order.hedgeFlag = common.hedgeFlag;
  SafeStrCopy(order.text11, common.localOrderNo);
  SafeStrCopy(order.exchange, common.exchange);
  SafeStrCopy(order.text14, common.clientId);
  SafeStrCopy(order.text15, common.instrument);
  order.flag18 = '0';
  SafeStrCopy(order.tradingDay, common.tradingDay);
  order.number21 = common.settlementId;
  SafeStrCopy(order.text22, common.exchangeOrderNo);
  SafeStrCopy(order.tradingDay2, common.tradingDay);
  SafeStrCopy(order.text24, common.insertTime);
  SafeStrCopy(order.text25, common.cancelTime);
  order.flag26 = '0';
  order.frontNo = common.frontNo;
  order.sessionNo = common.sessionNo;
  SafeStrCopy(order.text31, common.userProductInfo);

  SafeStrCopy(order.statusText, row.Text(7));
  order.flag35 = row.Code(33);
  SafeStrCopy(order.text36, row.Text(4));
  order.direction = ConvertCode(row.Code(35), kDirectionToApi);
  order.flag38 = row.Code(37);
  order.execFlag = ConvertCode(row.Code(36), kExecFlagToApi);
  return order;
}

ExecOrderVolumeRecord ReadExecOrderVolume(const CSList& row, const CContext& session) {
  ExecOrderVolumeRecord volume{};
  SafeStrCopy(volume.broker, session.GetLoginInfo().broker);
  SafeStrCopy(volume.investor, row.Text(4));
  SafeStrCopy(volume.instrument, row.Text(7));
  volume.hedgeFlag = session.HedgeFlagToApi(row.Code(8));
  volume.number5 = row.Int(9);
  volume.number6 = row.Int(10);
  volume.number7 = row.Int(11);
  volume.number8 = row.Int(12);
  volume.direction = ConvertCode(row.Code(15), kDirectionToApi);
  return volume;
}

SpotOptionParamsRecord ReadSpotOptionParams(const CSList& row, const CContext& session) {
  SpotOptionParamsRecord params{};
  CopyLoginAccount(params, session);
  SafeStrCopy(params.exchange, session.TranslateExchangeCode(row.Text(3), kServerCodeToId));
  SafeStrCopy(params.instrument, row.Text(4));
  params.value5 = row.Double(5);
  params.flag6 = row.Code(7);
  return params;
}

OptionInsInfoRecord ReadOptionInfo(const CSList& row, const CContext& session, int exchangeField) {
  OptionInsInfoRecord info{};
  CopyLoginAccount(info, session);
  SafeStrCopy(info.exchange, session.TranslateExchangeCode(row.Text(exchangeField), kServerCodeToId));
  SafeStrCopy(info.text5, row.Text(5));
  info.number6 = row.Int(6);
  info.number7 = row.Int(7);
  info.value8 = row.Double(8);
  return info;
}

OptionInsInfoRecord ReadOptionInfoByExchange(const CSList& row, const CContext& session) {
  OptionInsInfoRecord info = ReadOptionInfo(row, session, 3);
  SafeStrCopy(info.instrument, row.Text(4));
  return info;
}

OptionInsInfoRecord ReadOptionInfoByInstrument(const CSList& row, const CContext& session) {
  return ReadOptionInfo(row, session, 4);
}

StockOptionInsCommRateRecord ReadCommissionRate(const CSList& row, const CContext& session) {
  StockOptionInsCommRateRecord rate{};
  SafeStrCopy(rate.broker, session.GetLoginInfo().broker);
  SafeStrCopy(rate.investor, row.Text(4));
  SafeStrCopy(rate.exchange, session.TranslateExchangeCode(row.Text(5), kServerCodeToId));
  rate.rate5 = row.Double(9);
  rate.rate6 = row.Double(8);
  rate.rate7 = row.Double(11);
  rate.rate8 = row.Double(10);
  rate.rate9 = row.Double(13);
  rate.rate10 = row.Double(12);
  return rate;
}

StockOptionInsMarginRateRecord ReadMarginRate(const CSList& row, const CContext& session) {
  StockOptionInsMarginRateRecord rate{};
  SafeStrCopy(rate.broker, session.GetLoginInfo().broker);
  SafeStrCopy(rate.investor, row.Text(3));
  SafeStrCopy(rate.instrument, row.Text(5));
  rate.rate4 = row.Double(4);
  return rate;
}

StockOptionAssignmentRecord ReadAssignment(const CSList& row, const CContext& session) {
  StockOptionAssignmentRecord assignment{};
  SafeStrCopy(assignment.broker, session.GetLoginInfo().broker);
  SafeStrCopy(assignment.investor, row.Text(3));
  SafeStrCopy(assignment.instrument, row.Text(5));
  assignment.direction = ConvertCode(row.Code(8), kDirectionToApi);
  SafeStrCopy(assignment.exchange, session.TranslateExchangeCode(row.Text(4), kServerCodeToId));
  SafeStrCopy(assignment.text6, row.Text(6));
  SafeStrCopy(assignment.text7, row.Text(10));
  assignment.hedgeFlag = session.HedgeFlagToApi(row.Code(9));
  assignment.number9 = row.Int(17);
  assignment.number10 = row.Int(12);
  assignment.number11 = row.Int(13);
  assignment.value12 = row.Double(14);
  assignment.flag13 = row.Code(16);
  SafeStrCopy(assignment.text14, row.Text(15));
  SafeStrCopy(assignment.text15, row.Text(7));
  return assignment;
}

}  // namespace

void COnRspQueryThread::HandleRspQryQXExecOrder(const Answer& answer) {
  DeliverRow(answer, ReadExecOrder, &CQXOptionSpi::OnRspQryQXExecOrder, kNoLog);
}

void COnRspQueryThread::HandleRspQryExecOrderVolume(const Answer& answer) {
  DeliverIfFilled(answer, ReadExecOrderVolume, &CQXOptionSpi::OnRspQryExecOrderVolume, kNoLog);
}

void COnRspQueryThread::HandleRspQrySpotOptionParams(const Answer& answer) {
  DeliverRow(answer, ReadSpotOptionParams, &CQXOptionSpi::OnRspQrySpotOptionParams, kNoLog);
}

void COnRspQueryThread::HandleRspQryOptionInsInfo_6258(const Answer& answer) {
  DeliverRow(answer, ReadOptionInfoByExchange, &CQXOptionSpi::OnRspQryOptionInsInfo, kNoLog);
}

void COnRspQueryThread::HandleRspQryOptionInsInfo_6259(const Answer& answer) {
  DeliverRow(answer, ReadOptionInfoByInstrument, &CQXOptionSpi::OnRspQryOptionInsInfo, kNoLog);
}

void COnRspQueryThread::HandleRspQryStockOptionInsCommRate(const Answer& answer) {
  DeliverRow(answer, ReadCommissionRate, &CQXOptionSpi::OnRspQryStockOptionInsCommRate, kNoLog);
}

void COnRspQueryThread::HandleRspQryStockOptionInsMarginRate(const Answer& answer) {
  DeliverRow(answer, ReadMarginRate, &CQXOptionSpi::OnRspQryStockOptionInsMarginRate, kNoLog);
}

void COnRspQueryThread::HandleRspQryStockOptionAssignment(const Answer& answer) {
  DeliverRow(answer, ReadAssignment, &CQXOptionSpi::OnRspQryStockOptionAssignment, kNoLog);
}

}  // namespace QuendrixAPI
