#pragma once

#include "QXExport.h"
#include "QXVocRecords.h"

namespace QuendrixAPI {

// The callbacks of CQXVocApi. Their forms and rules are those of CThostFtdcTraderSpi.
class CQXVocSpi {
 public:
  // Query answer thread, as the queries below.
  virtual void OnRspQryInvestorOpenPosition(const InvestorOpenPositionRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInvestorOpenCombinePosition(const InvestorOpenCombinePositionRecord*, ErrorRecord*, int, bool) {}

  // One call for each order that was not cancelled, or one for a request that failed as a whole. Trade answer thread; a
  // transport error comes on the trade thread.
  virtual void OnRspBulkCancelOrder(const BulkCancelOrderRecord*, ErrorRecord*, int, bool) {}

  // Query answer thread. A transport error may come on the query thread.
  virtual void OnRspQryCloseStrategy(const CloseStrategyRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryCombStrategy(const CombStrategyRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryOptionCombStrategy(const OptionCombStrategyRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryTransferInfo(const TransferInfoRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryQXTradingNotice(const QXTradingNoticeRecord*, ErrorRecord*, int, bool) {}

  // Push thread.
  virtual void OnRtnQXTradingNotice(const QXTradingNoticeRecord*) {}

  // Query answer thread, as the queries above.
  virtual void OnRspQryUserProductUrl(const UserProductUrlRecord*, ErrorRecord*, int, bool) {}
};

// Open positions, bulk cancel, strategies, transfer information, notices and product links.
// CThostFtdcTraderApi::LoadExtApi gives it under the name "QXVocApi". Its requests return what that interface's do, and
// a refusal reaches CThostFtdcTraderSpi::OnRspError.
class QX_API_EXPORT CQXVocApi {
 public:
  virtual int ReqQueryInvestorOpenPosition(const QueryInvestorOpenPositionRecord* record, int requestId) = 0;
  virtual int ReqQueryInvestorOpenCombinePosition(const QueryInvestorOpenCombinePositionRecord* record,
                                                  int requestId) = 0;

  // Cancels 1 to 20 orders, each after its first OnRtnOrder; any other count is refused with -6. The cancels that the
  // back end accepts are reported by OnRtnOrder.
  virtual int ReqBulkCancelOrder(const BulkCancelOrderRecord* record, int requestId) = 0;

  virtual int ReqQryCloseStrategy(const QryCloseStrategyRecord* record, int requestId) = 0;
  virtual int ReqQryCombStrategy(const QryCombStrategyRecord* record, int requestId) = 0;
  virtual int ReqQryOptionCombStrategy(const QryOptionCombStrategyRecord* record, int requestId) = 0;
  virtual int ReqQryTransferInfo(const QryTransferInfoRecord* record, int requestId) = 0;
  virtual int ReqQryQXTradingNotice(const QryQXTradingNoticeRecord* record, int requestId) = 0;
  virtual int ReqQryUserProductUrl(const QryUserProductUrlRecord* record, int requestId) = 0;

  CQXVocApi() = default;
  CQXVocApi(const CQXVocApi&) = default;
  CQXVocApi& operator=(const CQXVocApi&) = default;

 protected:
  ~CQXVocApi() = default;
};

}  // namespace QuendrixAPI
