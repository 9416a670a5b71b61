/*
 * Gives the client its extra requests as three groups of Req methods, each taking a typed record
 * and the requestId that its answers carry. The classes hold nothing but references, so their
 * calls work on the session's shared context. Answers do not come back through these objects:
 * handlers on the trade and query threads, several of them in ExtensionHandlers.cpp, deliver them
 * as callbacks.
 */
#pragma once

#include "api/QXTradeAPI.h"
#include "trader/ClientCallbacks.h"
#include "trader/Context.h"

// The three interfaces that LoadExtApi hands out. They are part of their trader object and keep no state of their own.
namespace QuendrixAPI {

// CosRequests.cpp
class CQXCosApi_impl final : public CQXCosApi {
 public:
  explicit CQXCosApi_impl(const CContext& context) : m_context(context) {}

  // One call may take two sends: if field 39 of the server's answer is '1',
  // CTradeThread::HandleInitInsertConditionalOrder repeats the request with field 25 set to "1",
  // and the client sees the outcome of the second send alone.
  int ReqInitInsertConditionalOrder(const InitInsertConditionalOrderRecord* record, int requestId) override;
  int ReqQueryConditionalOrder(const QueryConditionalOrderRecord* record, int requestId) override;
  int ReqModifyConditionalOrder(const ModifyConditionalOrderRecord* record, int requestId) override;
  int ReqRemoveConditionalOrder(const RemoveConditionalOrderRecord* record, int requestId) override;
  int ReqStateAlterConditionalOrder(const StateAlterConditionalOrderRecord* record, int requestId) override;
  int ReqSelectConditionalOrder(const SelectConditionalOrderRecord* record, int requestId) override;
  int ReqInsertProfitAndLossOrder(const InsertProfitAndLossOrderRecord* record, int requestId) override;
  int ReqModifyProfitAndLossOrder(const ModifyProfitAndLossOrderRecord* record, int requestId) override;
  int ReqRemoveProfitAndLossOrder(const RemoveProfitAndLossOrderRecord* record, int requestId) override;
  int ReqQueryProfitAndLossOrder(const QueryProfitAndLossOrderRecord* record, int requestId) override;

 private:
  // Bound at construction, so the context must outlive this object.
  const CContext& m_context;
};

// OptionRequests.cpp
class CQXOptionApi_impl final : public CQXOptionApi {
 public:
  CQXOptionApi_impl(CContext& context, const ClientCallbacks& client) : m_context(context), m_client(client) {}

  int ReqQryQXExecOrder(const QryQXExecOrderRecord* record, int requestId) override;
  int ReqQXExecOrderInsert(const QXExecOrderInsertRecord* record, int requestId) override;
  int ReqQryExecOrderVolume(const QryExecOrderVolumeRecord* record, int requestId) override;
  int ReqQrySpotOptionParams(const QrySpotOptionParamsRecord* record, int requestId) override;
  int ReqQryOptionInsInfo(const QryOptionInsInfoRecord* record, int requestId) override;
  int ReqQryStockOptionInsCommRate(const QryStockOptionInsCommRateRecord* record, int requestId) override;
  int ReqQryStockOptionInsMarginRate(const QryStockOptionInsMarginRateRecord* record, int requestId) override;
  int ReqQryStockOptionAssignment(const QryStockOptionAssignmentRecord* record, int requestId) override;

 private:
  CContext& m_context;
  const ClientCallbacks& m_client;
};

// VocRequests.cpp
class CQXVocApi_impl final : public CQXVocApi {
 public:
  explicit CQXVocApi_impl(const CContext& context) : m_context(context) {}

  int ReqQueryInvestorOpenPosition(const QueryInvestorOpenPositionRecord* record, int requestId) override;
  // The trade thread's handler does not send this but pushes it on to the query queue. If that
  // push fails, the client gets a kTooManyRequests error under the same requestId.
  int ReqQueryInvestorOpenCombinePosition(const QueryInvestorOpenCombinePositionRecord* record, int requestId) override;
  // The server gives its verdict order by order, so a break midway leaves some orders undecided:
  // CTradeThread::HandleBulkCancelOrder then delivers the failures known so far, and after them
  // the error with the whole request. A row count of 0 becomes an error answer too.
  int ReqBulkCancelOrder(const BulkCancelOrderRecord* record, int requestId) override;
  int ReqQryCloseStrategy(const QryCloseStrategyRecord* record, int requestId) override;
  int ReqQryCombStrategy(const QryCombStrategyRecord* record, int requestId) override;
  int ReqQryOptionCombStrategy(const QryOptionCombStrategyRecord* record, int requestId) override;
  int ReqQryTransferInfo(const QryTransferInfoRecord* record, int requestId) override;
  int ReqQryQXTradingNotice(const QryQXTradingNoticeRecord* record, int requestId) override;
  int ReqQryUserProductUrl(const QryUserProductUrlRecord* record, int requestId) override;

 private:
  const CContext& m_context;
};

}  // namespace QuendrixAPI
