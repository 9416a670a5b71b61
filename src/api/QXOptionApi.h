#pragma once

#include "QXExerciseRecords.h"
#include "QXExport.h"
#include "QXOptionRecords.h"

namespace QuendrixAPI {

// The callbacks of CQXOptionApi. Their forms and rules are those of CThostFtdcTraderSpi.
class CQXOptionSpi {
 public:
  // Query answer thread, as the queries below.
  virtual void OnRspQryQXExecOrder(const QXExecOrderQueryRecord*, ErrorRecord*, int, bool) {}

  // The order failed. Trade thread; for a reference that is too small, the caller's thread.
  virtual void OnRspQXExecOrderInsert(const QXExecOrderInsertRecord*, ErrorRecord*, int, bool) {}

  // Query answer thread. A transport error may come on the query thread.
  virtual void OnRspQryExecOrderVolume(const ExecOrderVolumeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQrySpotOptionParams(const SpotOptionParamsRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryOptionInsInfo(const OptionInsInfoRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryStockOptionInsCommRate(const StockOptionInsCommRateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryStockOptionInsMarginRate(const StockOptionInsMarginRateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryStockOptionAssignment(const StockOptionAssignmentRecord*, ErrorRecord*, int, bool) {}

  // Every new state of an exercise order. Push thread.
  virtual void OnRtnQXExecOrder(const QXExecOrderRecord*) {}
};

// Exercise orders and option queries. CThostFtdcTraderApi::LoadExtApi gives it under the name "QXOptionApi". Its
// requests return what that interface's do, and a refusal reaches CThostFtdcTraderSpi::OnRspError.
class QX_API_EXPORT CQXOptionApi {
 public:
  virtual int ReqQryQXExecOrder(const QryQXExecOrderRecord* record, int requestId) = 0;
  virtual int ReqQXExecOrderInsert(const QXExecOrderInsertRecord* record, int requestId) = 0;
  virtual int ReqQryExecOrderVolume(const QryExecOrderVolumeRecord* record, int requestId) = 0;
  virtual int ReqQrySpotOptionParams(const QrySpotOptionParamsRecord* record, int requestId) = 0;
  virtual int ReqQryOptionInsInfo(const QryOptionInsInfoRecord* record, int requestId) = 0;
  virtual int ReqQryStockOptionInsCommRate(const QryStockOptionInsCommRateRecord* record, int requestId) = 0;
  virtual int ReqQryStockOptionInsMarginRate(const QryStockOptionInsMarginRateRecord* record, int requestId) = 0;
  virtual int ReqQryStockOptionAssignment(const QryStockOptionAssignmentRecord* record, int requestId) = 0;

  CQXOptionApi() = default;
  CQXOptionApi(const CQXOptionApi&) = default;
  CQXOptionApi& operator=(const CQXOptionApi&) = default;

 protected:
  ~CQXOptionApi() = default;
};

}  // namespace QuendrixAPI
