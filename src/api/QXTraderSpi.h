#pragma once

#include "QXAccountRecords.h"
#include "QXBankRecords.h"
#include "QXExerciseRecords.h"
#include "QXMarketRecords.h"
#include "QXNoticeRecords.h"
#include "QXOrderRecords.h"
#include "QXPositionRecords.h"
#include "QXQuoteRecords.h"
#include "QXRateRecords.h"
#include "QXSessionRecords.h"

namespace QuendrixAPI {

// The callbacks of a trader object. Override those you need; the ReservedSlot functions only keep the others in their
// positions, and are never called.
//
// An answer has the form OnRspX(const XRecord* record, ErrorRecord* error, int requestId, bool isLast). The request
// failed when error->errorCode is not 0. Always test `record`: it is NULL after most failures and when there is no
// data. A query gives one call for each row, and ends with exactly one call whose isLast is true, which for a few
// transport errors is OnRspError. A push has the form OnRtnX(const XRecord* record). All pointers are valid only during
// the call.
//
// Callbacks come on the library's threads, named with each group below; the few that come on the caller's own thread
// say so. Each thread keeps its own order, but different threads call at the same time, so guard what your callbacks
// share. All but the probing thread serve every trader object of the process: a callback that blocks holds them all
// up. A callback may make any request. It must not call Release, or let an exception escape.
class CThostFtdcTraderSpi {
 public:
  // A front answers: log in now. It comes again when a front answers after OnFrontDisconnected(0x2001), so the two
  // alternate. Probing thread; with a name server, the first comes inside Init, on its caller's thread. The two never
  // overlap: one that falls due while the other runs comes after it returns, on the thread that ran the other. A
  // session that a login opened during a search and that is lost before the search has told of it is told of on the
  // thread of that loss, just before its OnFrontDisconnected.
  virtual void OnFrontConnected() {}

  // The session has ended, or a login could not reach its front, and a new login is needed. The reason is one of:
  //   0x2001  the link was lost (trade answer thread), or a login could not reach its front or lost its link during
  //           its loads (trade thread, right after that login's OnRspUserLogin); the library looks for a front again,
  //           from the one after the lost front, so log in after the next OnFrontConnected
  //   0x2004  the server closed the session, or the trading day ended; no OnFrontConnected follows, so log in again
  //           when you choose (push thread)
  virtual void OnFrontDisconnected(int /*reason*/) {}

  virtual void ReservedSlot2() {}
  virtual void ReservedSlot3() {}

  // Trade answer thread. A transport error, or a login whose loads failed, comes on the trade thread; when the login
  // could not reach its front, OnFrontDisconnected(0x2001) follows it there.
  virtual void OnRspUserLogin(const RspUserLoginRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspUserLogout(const UserLogoutRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspUserPasswordUpdate(const UserPasswordUpdateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspTradingAccountPasswordUpdate(const TradingAccountPasswordUpdateRecord*, ErrorRecord*, int, bool) {}

  // The order or the cancel failed. Trade thread; for a reference that is too small, the caller's thread; for a cancel
  // that fails after the back end accepted it, the push thread.
  virtual void OnRspOrderInsert(const OrderInsertRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot9() {}
  virtual void ReservedSlot10() {}
  virtual void OnRspOrderAction(const OrderActionRecord*, ErrorRecord*, int, bool) {}

  // Query answer thread, as the queries below.
  virtual void OnRspQueryMaxOrderVolume(const QueryMaxOrderVolumeRecord*, ErrorRecord*, int, bool) {}

  // Trade answer thread.
  virtual void OnRspSettlementInfoConfirm(const SettlementInfoConfirmRecord*, ErrorRecord*, int, bool) {}

  virtual void ReservedSlot14() {}
  virtual void ReservedSlot15() {}

  // The request failed; only OnRspForQuoteInsert also reports success. The threads are those of orders, above.
  virtual void OnRspExecOrderInsert(const ExecOrderInsertRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspExecOrderAction(const ExecOrderActionRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspForQuoteInsert(const ForQuoteInsertRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQuoteInsert(const QuoteInsertRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQuoteAction(const QuoteActionRecord*, ErrorRecord*, int, bool) {}

  // Query answer thread. A transport error may come on the query thread.
  virtual void OnRspQryOrder(const OrderRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryTrade(const TradeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInvestorPosition(const InvestorPositionRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryTradingAccount(const TradingAccountRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInvestor(const InvestorRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryTradingCode(const TradingCodeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInstrumentMarginRate(const InstrumentMarginRateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInstrumentCommissionRate(const InstrumentCommissionRateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryExchange(const ExchangeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryProduct(const ProductRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInstrument(const InstrumentRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryDepthMarketData(const DepthMarketDataRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQrySettlementInfo(const SettlementInfoRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot34() {}
  virtual void OnRspQryInvestorPositionDetail(const InvestorPositionDetailRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryNotice(const NoticeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQrySettlementInfoConfirm(const SettlementInfoConfirmRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryInvestorPositionCombineDetail(const InvestorPositionCombineDetailRecord*, ErrorRecord*, int,
                                                     bool) {}
  virtual void OnRspQryCFMMCTradingAccountKey(const CFMMCTradingAccountKeyRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryEWarrantOffset(const EWarrantOffsetRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot41() {}
  virtual void OnRspQryExchangeMarginRate(const ExchangeMarginRateRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot43() {}
  virtual void ReservedSlot44() {}
  virtual void ReservedSlot45() {}
  virtual void ReservedSlot46() {}
  virtual void OnRspQryOptionInstrCommRate(const OptionInstrCommRateRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryExecOrder(const ExecOrderRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot49() {}
  virtual void OnRspQryQuote(const QuoteRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryTransferSerial(const TransferSerialRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryAccountregister(const AccountregisterRecord*, ErrorRecord*, int, bool) {}

  // A failure that has no callback of its own:
  // - a refused call, with its negative result as the code (trade answer thread);
  // - a transport error of some requests, logout and settlement confirmation among them, under the request's id and
  //   in place of its answer (trade or query thread);
  // - code 6 when the orders or trades could not be loaded after login (trade or query thread);
  // - code 3, again and again, once no front has answered for 15 seconds (probing thread).
  virtual void OnRspError(ErrorRecord*, int /*requestId*/, bool /*isLast*/) {}

  // The new state of an order, and a fill. Push thread.
  virtual void OnRtnOrder(const OrderRecord*) {}
  virtual void OnRtnTrade(const TradeRecord*) {}

  virtual void ReservedSlot56() {}
  virtual void ReservedSlot57() {}

  // Push thread.
  virtual void OnRtnInstrumentStatus(const InstrumentStatusRecord*) {}
  virtual void OnRtnTradingNotice(const RtnTradingNoticeRecord*) {}
  virtual void ReservedSlot60() {}
  virtual void OnRtnExecOrder(const ExecOrderRecord*) {}
  virtual void ReservedSlot62() {}
  virtual void ReservedSlot63() {}
  virtual void ReservedSlot64() {}
  virtual void OnRtnQuote(const QuoteRecord*) {}
  virtual void ReservedSlot66() {}
  virtual void ReservedSlot67() {}
  virtual void ReservedSlot68() {}
  virtual void ReservedSlot69() {}

  // Query answer thread, as the queries above.
  virtual void OnRspQryContractBank(const ContractBankRecord*, ErrorRecord*, int, bool) {}
  virtual void ReservedSlot71() {}
  virtual void ReservedSlot72() {}
  virtual void OnRspQryTradingNotice(const TradingNoticeRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryBrokerTradingParams(const BrokerTradingParamsRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspQryBrokerTradingAlgos(const BrokerTradingAlgosRecord*, ErrorRecord*, int, bool) {}

  virtual void ReservedSlot76() {}
  virtual void ReservedSlot77() {}
  virtual void ReservedSlot78() {}
  virtual void ReservedSlot79() {}
  virtual void ReservedSlot80() {}

  // Push thread. The balance that answers ReqQueryBankAccountMoneyByFuture comes on the query answer thread.
  virtual void OnRtnFromBankToFutureByFuture(const BankFutureTransferNoticeRecord*) {}
  virtual void OnRtnFromFutureToBankByFuture(const BankFutureTransferNoticeRecord*) {}
  virtual void ReservedSlot83() {}
  virtual void ReservedSlot84() {}
  virtual void OnRtnQueryBankAccountMoneyByFuture(const BankAccountMoneyNoticeRecord*) {}

  virtual void ReservedSlot86() {}
  virtual void ReservedSlot87() {}
  virtual void ReservedSlot88() {}
  virtual void ReservedSlot89() {}
  virtual void ReservedSlot90() {}
  virtual void ReservedSlot91() {}
  virtual void ReservedSlot92() {}

  // Trade answer thread. A transport error comes on the trade thread.
  virtual void OnRspFromBankToFutureByFuture(const BankFutureTransferRecord*, ErrorRecord*, int, bool) {}
  virtual void OnRspFromFutureToBankByFuture(const BankFutureTransferRecord*, ErrorRecord*, int, bool) {}

  // Query answer thread. A transport error, and error code 3 (its text is Chinese for "communication timed out") when
  // the bank has not answered in 15 seconds, come on the query thread instead, so guard what this callback shares.
  virtual void OnRspQueryBankAccountMoneyByFuture(const QueryBankAccountMoneyByFutureRecord*, ErrorRecord*, int, bool) {
  }
};

}  // namespace QuendrixAPI
