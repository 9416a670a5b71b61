#pragma once

#include "QXCosRecords.h"
#include "QXExport.h"

namespace QuendrixAPI {

// The callbacks of CQXCosApi. Their forms and rules are those of CThostFtdcTraderSpi.
class CQXCosSpi {
 public:
  // The two queries are answered on the query answer thread and the other requests on the trade answer thread. A
  // transport error, or a refused insert of a conditional order, may come on the query thread or the trade thread.
  // For a removal, a selection, and the insert or modification of a profit-and-loss order, a transport error goes to
  // CThostFtdcTraderSpi::OnRspError instead.
  // OnRspPauseConditionalOrder answers ReqStateAlterConditionalOrder.
  virtual void OnRspInitInsertConditionalOrder(const ConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQueryConditionalOrder(const ConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspModifyConditionalOrder(const ConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspPauseConditionalOrder(const ConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspRemoveConditionalOrder(const RemoveConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspSelectConditionalOrder(const RemoveConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspInsertProfitAndLossOrder(const ProfitAndLossOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspModifyProfitAndLossOrder(const ProfitAndLossOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspRemoveProfitAndLossOrder(const RemoveConditionalOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQueryProfitAndLossOrder(const ProfitAndLossOrderRecord*, ErrorRecord*, int, bool) {}

  // Push thread.
  virtual void OnRtnCOSAskSelect(const COSAskSelectRecord*) {}
  virtual void OnRtnCOSStatus(const COSStatusRecord*) {}
  virtual void OnRtnPLStatus(const PLStatusRecord*) {}
};

// Conditional orders and profit-and-loss orders. CThostFtdcTraderApi::LoadExtApi gives it under the name "QXCosApi".
// Its requests return what that interface's do, and a refusal reaches CThostFtdcTraderSpi::OnRspError.
class QX_API_EXPORT CQXCosApi {
 public:
  virtual int ReqInitInsertConditionalOrder(const InitInsertConditionalOrderRecord* record, int requestId) = 0;
  virtual int ReqQueryConditionalOrder(const QueryConditionalOrderRecord* record, int requestId) = 0;
  virtual int ReqModifyConditionalOrder(const ModifyConditionalOrderRecord* record, int requestId) = 0;
  virtual int ReqRemoveConditionalOrder(const RemoveConditionalOrderRecord* record, int requestId) = 0;
  virtual int ReqStateAlterConditionalOrder(const StateAlterConditionalOrderRecord* record, int requestId) = 0;
  virtual int ReqSelectConditionalOrder(const SelectConditionalOrderRecord* record, int requestId) = 0;

  virtual int ReqInsertProfitAndLossOrder(const InsertProfitAndLossOrderRecord* record, int requestId) = 0;
  virtual int ReqModifyProfitAndLossOrder(const ModifyProfitAndLossOrderRecord* record, int requestId) = 0;
  virtual int ReqRemoveProfitAndLossOrder(const RemoveProfitAndLossOrderRecord* record, int requestId) = 0;
  virtual int ReqQueryProfitAndLossOrder(const QueryProfitAndLossOrderRecord* record, int requestId) = 0;

  CQXCosApi() = default;
  CQXCosApi(const CQXCosApi&) = default;
  CQXCosApi& operator=(const CQXCosApi&) = default;

 protected:
  ~CQXCosApi() = default;
};

}  // namespace QuendrixAPI
