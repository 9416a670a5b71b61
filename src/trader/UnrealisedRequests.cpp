// Operations that the interface has a slot for and the back end has no function for.
#include "trader/ClientRequest.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI {

int CThostFtdcTraderApi_impl::ReqAuthenticate(const AuthenticateRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqParkedOrderInsert(const ParkedOrderInsertRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqParkedOrderAction(const ParkedOrderActionRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqRemoveParkedOrder(const RemoveParkedOrderRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqRemoveParkedOrderAction(const RemoveParkedOrderActionRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryTransferBank(const QryTransferBankRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryInvestorProductGroupMargin(const QryInvestorProductGroupMarginRecord*,
                                                               int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryExchangeMarginRateAdjust(const QryExchangeMarginRateAdjustRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryExchangeRate(const QryExchangeRateRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQrySecAgentACIDMap(const QrySecAgentACIDMapRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryOptionInstrTradeCost(const QryOptionInstrTradeCostRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryForQuote(const QryForQuoteRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryParkedOrder(const QryParkedOrderRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQryParkedOrderAction(const QryParkedOrderActionRecord*, int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

int CThostFtdcTraderApi_impl::ReqQueryCFMMCTradingAccountToken(const QueryCFMMCTradingAccountTokenRecord*,
                                                               int requestId) {
  return PostErrorRsp(m_context, __func__, requestId, kNotRealised);
}

}  // namespace QuendrixAPI
