/*
 * Records the callbacks of the client library's four interfaces so that a test can wait for them
 * and inspect them afterwards. The two macros expand to overrides that turn a callback's arguments
 * into a Callback, named after the method, with the record copied into a std::any, and pass it to
 * Add. Tests read the result through WaitFor, WaitForAnswers, All and Count, and can run code of
 * their own inside a callback with During. The recorded list, its index by name and the hooks
 * share one mutex, as the callbacks come on other threads than the test's.
 */
#pragma once

#include <any>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "api/QXTradeAPI.h"

namespace QuendrixAPI::test {

// The names of the threads that call back.
inline constexpr char kTradeThread[] = "qx-trade";
inline constexpr char kQueryThread[] = "qx-query";
inline constexpr char kTradeAnswerThread[] = "qx-trade-rsp";
inline constexpr char kQueryAnswerThread[] = "qx-query-rsp";
inline constexpr char kPushThread[] = "qx-push-rsp";
inline constexpr char kProbeThread[] = "qx-probe";

// One callback, as the client saw it.
struct Callback {
  // False for a callback whose record pointer was null and for those that carry none, such as
  // OnFrontConnected.
  bool HasRecord() const { return record.has_value(); }
  // Throws when the callback had no record, or one of another type.
  template <class Record>
  Record As() const {
    // The type must match exactly, as any_cast converts nothing: what OnRspQryNotice stored comes
    // out as NoticeRecord alone. The caller gets its own copy.
    return std::any_cast<Record>(record);
  }

  // The overrides below fill a Callback by position, so the order of these fields must stay in
  // step with their braces.
  std::string name;
  std::any record{};
  int errorCode = 0;  // or the reason of a disconnection
  std::string errorText{};
  int requestId = 0;
  bool isLast = false;
  // No override passes this one, so it is still empty when Add receives the Callback.
  std::string thread{};
};

// Defines one override for an answer. #Name turns the method's name into the text that tests
// search by, so OnRspQryOrder is recorded as "OnRspQryOrder". The record may be null, but the
// error must point to an ErrorRecord even for a success, because its code and text are read
// unconditionally.
#define QX_RECORD_ANSWER(Name, Record)                                                       \
  void Name(const Record* record, ErrorRecord* error, int requestId, bool isLast) override { \
    Add({#Name, CopyOf(record), error->errorCode, error->errorText, requestId, isLast});     \
  }
// Pushes come without an error, a request id or a last mark, so those fields keep the defaults
// given in Callback.
#define QX_RECORD_PUSH(Name, Record) \
  void Name(const Record* record) override { Add({#Name, CopyOf(record)}); }

// A client of all four interfaces that keeps every callback. A wait throws when its callback does not come.
class RecordingSpi : public CThostFtdcTraderSpi, public CQXCosSpi, public CQXOptionSpi, public CQXVocSpi {
 public:
  using Hook = std::function<void(const Callback&)>;

  // The n-th callback of this name, from 1.
  Callback WaitFor(const std::string& name, int nth = 1) const;
  // Every callback with this request id, once one of them is marked last.
  std::vector<Callback> WaitForAnswers(int requestId) const;
  // So far, in the order they came.
  std::vector<Callback> All() const;
  std::vector<Callback> All(const std::string& name) const;
  int Count(const std::string& name) const;

  // Runs inside each callback of this name, after it has been recorded. A NULL hook ends that.
  void During(const std::string& name, Hook hook);

 private:
  // Copies the record by value, since the Callback is read long after the library's method call
  // has returned. A null pointer gives an empty any, which HasRecord reports as false.
  template <class Record>
  static std::any CopyOf(const Record* record) {
    return record != nullptr ? std::any(*record) : std::any();
  }

  // Every override below ends here, whichever interface it comes from. The parameter is by value
  // because each of them builds a temporary that nobody else needs.
  void Add(Callback callback);

  void OnFrontConnected() override { Add({"OnFrontConnected"}); }
  // The empty braces in the middle skip the record, so that the reason lands in errorCode: a
  // reason of 7 reads as errorCode 7 with an empty errorText.
  void OnFrontDisconnected(int reason) override { Add({"OnFrontDisconnected", {}, reason}); }
  // Unlike the macro's answers it has no record parameter, so a failure reported this way has its
  // errorCode and requestId set, while As would throw.
  void OnRspError(ErrorRecord* error, int requestId, bool isLast) override {
    Add({"OnRspError", {}, error->errorCode, error->errorText, requestId, isLast});
  }

  // CThostFtdcTraderSpi
  QX_RECORD_ANSWER(OnRspUserLogin, RspUserLoginRecord)
  QX_RECORD_ANSWER(OnRspUserLogout, UserLogoutRecord)
  QX_RECORD_ANSWER(OnRspUserPasswordUpdate, UserPasswordUpdateRecord)
  QX_RECORD_ANSWER(OnRspTradingAccountPasswordUpdate, TradingAccountPasswordUpdateRecord)
  QX_RECORD_ANSWER(OnRspOrderInsert, OrderInsertRecord)
  QX_RECORD_ANSWER(OnRspOrderAction, OrderActionRecord)
  QX_RECORD_ANSWER(OnRspQueryMaxOrderVolume, QueryMaxOrderVolumeRecord)
  QX_RECORD_ANSWER(OnRspSettlementInfoConfirm, SettlementInfoConfirmRecord)
  QX_RECORD_ANSWER(OnRspExecOrderInsert, ExecOrderInsertRecord)
  QX_RECORD_ANSWER(OnRspExecOrderAction, ExecOrderActionRecord)
  QX_RECORD_ANSWER(OnRspForQuoteInsert, ForQuoteInsertRecord)
  QX_RECORD_ANSWER(OnRspQuoteInsert, QuoteInsertRecord)
  QX_RECORD_ANSWER(OnRspQuoteAction, QuoteActionRecord)
  QX_RECORD_ANSWER(OnRspQryOrder, OrderRecord)
  QX_RECORD_ANSWER(OnRspQryTrade, TradeRecord)
  QX_RECORD_ANSWER(OnRspQryInvestorPosition, InvestorPositionRecord)
  QX_RECORD_ANSWER(OnRspQryTradingAccount, TradingAccountRecord)
  QX_RECORD_ANSWER(OnRspQryInvestor, InvestorRecord)
  QX_RECORD_ANSWER(OnRspQryTradingCode, TradingCodeRecord)
  QX_RECORD_ANSWER(OnRspQryInstrumentMarginRate, InstrumentMarginRateRecord)
  QX_RECORD_ANSWER(OnRspQryInstrumentCommissionRate, InstrumentCommissionRateRecord)
  QX_RECORD_ANSWER(OnRspQryExchange, ExchangeRecord)
  QX_RECORD_ANSWER(OnRspQryProduct, ProductRecord)
  QX_RECORD_ANSWER(OnRspQryInstrument, InstrumentRecord)
  QX_RECORD_ANSWER(OnRspQryDepthMarketData, DepthMarketDataRecord)
  QX_RECORD_ANSWER(OnRspQrySettlementInfo, SettlementInfoRecord)
  QX_RECORD_ANSWER(OnRspQryInvestorPositionDetail, InvestorPositionDetailRecord)
  QX_RECORD_ANSWER(OnRspQryNotice, NoticeRecord)
  QX_RECORD_ANSWER(OnRspQrySettlementInfoConfirm, SettlementInfoConfirmRecord)
  QX_RECORD_ANSWER(OnRspQryInvestorPositionCombineDetail, InvestorPositionCombineDetailRecord)
  QX_RECORD_ANSWER(OnRspQryCFMMCTradingAccountKey, CFMMCTradingAccountKeyRecord)
  QX_RECORD_ANSWER(OnRspQryEWarrantOffset, EWarrantOffsetRecord)
  QX_RECORD_ANSWER(OnRspQryExchangeMarginRate, ExchangeMarginRateRecord)
  QX_RECORD_ANSWER(OnRspQryOptionInstrCommRate, OptionInstrCommRateRecord)
  QX_RECORD_ANSWER(OnRspQryExecOrder, ExecOrderRecord)
  QX_RECORD_ANSWER(OnRspQryQuote, QuoteRecord)
  QX_RECORD_ANSWER(OnRspQryTransferSerial, TransferSerialRecord)
  QX_RECORD_ANSWER(OnRspQryAccountregister, AccountregisterRecord)
  QX_RECORD_PUSH(OnRtnOrder, OrderRecord)
  QX_RECORD_PUSH(OnRtnTrade, TradeRecord)
  QX_RECORD_PUSH(OnRtnInstrumentStatus, InstrumentStatusRecord)
  QX_RECORD_PUSH(OnRtnTradingNotice, RtnTradingNoticeRecord)
  QX_RECORD_PUSH(OnRtnExecOrder, ExecOrderRecord)
  QX_RECORD_PUSH(OnRtnQuote, QuoteRecord)
  QX_RECORD_ANSWER(OnRspQryContractBank, ContractBankRecord)
  QX_RECORD_ANSWER(OnRspQryTradingNotice, TradingNoticeRecord)
  QX_RECORD_ANSWER(OnRspQryBrokerTradingParams, BrokerTradingParamsRecord)
  QX_RECORD_ANSWER(OnRspQryBrokerTradingAlgos, BrokerTradingAlgosRecord)
  QX_RECORD_PUSH(OnRtnFromBankToFutureByFuture, BankFutureTransferNoticeRecord)
  QX_RECORD_PUSH(OnRtnFromFutureToBankByFuture, BankFutureTransferNoticeRecord)
  QX_RECORD_PUSH(OnRtnQueryBankAccountMoneyByFuture, BankAccountMoneyNoticeRecord)
  QX_RECORD_ANSWER(OnRspFromBankToFutureByFuture, BankFutureTransferRecord)
  QX_RECORD_ANSWER(OnRspFromFutureToBankByFuture, BankFutureTransferRecord)
  QX_RECORD_ANSWER(OnRspQueryBankAccountMoneyByFuture, QueryBankAccountMoneyByFutureRecord)

  // CQXCosSpi
  QX_RECORD_ANSWER(OnRspInitInsertConditionalOrder, ConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspQueryConditionalOrder, ConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspModifyConditionalOrder, ConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspPauseConditionalOrder, ConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspRemoveConditionalOrder, RemoveConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspSelectConditionalOrder, RemoveConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspInsertProfitAndLossOrder, ProfitAndLossOrderRecord)
  QX_RECORD_ANSWER(OnRspModifyProfitAndLossOrder, ProfitAndLossOrderRecord)
  QX_RECORD_ANSWER(OnRspRemoveProfitAndLossOrder, RemoveConditionalOrderRecord)
  QX_RECORD_ANSWER(OnRspQueryProfitAndLossOrder, ProfitAndLossOrderRecord)
  QX_RECORD_PUSH(OnRtnCOSAskSelect, COSAskSelectRecord)
  QX_RECORD_PUSH(OnRtnCOSStatus, COSStatusRecord)
  QX_RECORD_PUSH(OnRtnPLStatus, PLStatusRecord)

  // CQXOptionSpi
  QX_RECORD_ANSWER(OnRspQryQXExecOrder, QXExecOrderQueryRecord)
  QX_RECORD_ANSWER(OnRspQXExecOrderInsert, QXExecOrderInsertRecord)
  QX_RECORD_ANSWER(OnRspQryExecOrderVolume, ExecOrderVolumeRecord)
  QX_RECORD_ANSWER(OnRspQrySpotOptionParams, SpotOptionParamsRecord)
  QX_RECORD_ANSWER(OnRspQryOptionInsInfo, OptionInsInfoRecord)
  QX_RECORD_ANSWER(OnRspQryStockOptionInsCommRate, StockOptionInsCommRateRecord)
  QX_RECORD_ANSWER(OnRspQryStockOptionInsMarginRate, StockOptionInsMarginRateRecord)
  QX_RECORD_ANSWER(OnRspQryStockOptionAssignment, StockOptionAssignmentRecord)
  QX_RECORD_PUSH(OnRtnQXExecOrder, QXExecOrderRecord)

  // CQXVocSpi
  QX_RECORD_ANSWER(OnRspQryInvestorOpenPosition, InvestorOpenPositionRecord)
  QX_RECORD_ANSWER(OnRspQryInvestorOpenCombinePosition, InvestorOpenCombinePositionRecord)
  QX_RECORD_ANSWER(OnRspBulkCancelOrder, BulkCancelOrderRecord)
  QX_RECORD_ANSWER(OnRspQryCloseStrategy, CloseStrategyRecord)
  QX_RECORD_ANSWER(OnRspQryCombStrategy, CombStrategyRecord)
  QX_RECORD_ANSWER(OnRspQryOptionCombStrategy, OptionCombStrategyRecord)
  QX_RECORD_ANSWER(OnRspQryTransferInfo, TransferInfoRecord)
  QX_RECORD_ANSWER(OnRspQryQXTradingNotice, QXTradingNoticeRecord)
  QX_RECORD_PUSH(OnRtnQXTradingNotice, QXTradingNoticeRecord)
  QX_RECORD_ANSWER(OnRspQryUserProductUrl, UserProductUrlRecord)

  mutable std::mutex m_mutex;  // guards all that follows
  // Used with m_mutex; mutable because the waiting methods are const, yet waiting on it changes
  // it.
  mutable std::condition_variable m_added;
  // A deque, because adding at its end leaves the existing elements where they are. A vector would
  // move them when it grows and leave the pointers in m_byName dangling.
  std::deque<Callback> m_callbacks;
  // Points into m_callbacks and owns nothing, so an element must not be removed there while its
  // pointer is listed here. Being mutable lets a const lookup use operator[], which adds an empty
  // list for a name not yet seen.
  mutable std::map<std::string, std::vector<const Callback*>> m_byName;
  // Holds at most one hook for a name, the same name that a Callback carries.
  std::map<std::string, Hook> m_hooks;
};

#undef QX_RECORD_ANSWER
#undef QX_RECORD_PUSH

}  // namespace QuendrixAPI::test
