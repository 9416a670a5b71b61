#pragma once

#include "QXExport.h"
#include "QXReservedRecords.h"
#include "QXTraderSpi.h"

namespace QuendrixAPI {

// One session with a broker's front. The usual order of calls:
//
//   CreateFtdcTraderApi, RegisterSpi, RegisterFront, SubscribePrivateTopic, SubscribePublicTopic, Init;
//   after OnFrontConnected, ReqUserLogin; after OnRspUserLogin, any request; at the end, Release.
//
// Make the calls up to Init from one thread. Requests may come from any thread, callbacks included. A child
// that was forked without exec has none of the library's threads, and must not call it.
//
// A request copies its record and returns without waiting for the network. The request id is yours to choose, and
// comes back with every answer. The result is 0 when the request was taken, and otherwise:
//
//   -2  too many requests are waiting
//   -4  the investor has no permission to order (CQXCosApi only)
//   -5  the operation is not realised
//   -6  the record is NULL or cannot be sent: a '|' in a text or in a code that is sent unchanged, a '#' in a
//       reference, or too long in all; a login whose user is empty, "." or "..", or holds '/' or '\'; or a bulk
//       cancel (CQXVocApi) of other than 1 to 20 orders, with an empty first reference, or with a ',' or ';' in a
//       reference. The text of OnRspError says which: "... is NULL!" for a NULL record, otherwise what is wrong.
//   -7  not logged in
//   -8  an illegal price: DBL_MAX, or negative, in a price whose field forbids it; an unknown priceForm of a
//       conditional order; or a price or amount that is not finite. Volumes and other whole numbers are not checked.
//   -9  an unknown kind of exercise: an actionType of ReqExecOrderInsert or an execKind of ReqQXExecOrderInsert
//       outside its field's list
//
// A code outside its field's list is not refused, unless its field says so (priceForm, actionType and execKind,
// above): QXRecord.h tells what is sent for it.
// Each of these but -9 is also reported by OnRspError. A reference that is too small returns 0: the request's own
// answer callback reports it with error code 1, on the calling thread, before the call returns. Keep a counter of your
// own for references: the library compares only with the orders that the back end has already accepted.
//
// Clients reach the operations by their position, so their order never changes.
class QX_API_EXPORT CThostFtdcTraderApi {
 public:
  // Returns NULL when 256 objects are alive or the library's threads cannot start. `flowPath` is the directory for the
  // log and, below it in a directory named after the user, for the stored streams; NULL counts as empty, and only its
  // first 259 characters count. With an empty path the log lies beside the executable and the streams in "./hislog/".
  // A process has one log, in the flow path of the object that it created while no other was alive; the objects
  // created beside that one log there too.
  static CThostFtdcTraderApi* CreateFtdcTraderApi(const char* flowPath = "");

  // Ends the session and deletes the object with its extensions. It waits for the object's running callbacks, so hold
  // no lock that they need; none comes after it has returned. No other thread of yours may be inside a call of this
  // object. Never call it from a callback: on the library's threads it is ignored, and logged.
  virtual void Release() = 0;

  // Starts looking for a front that answers; OnFrontConnected follows. Needs a registered front or name server.
  virtual void Init() = 0;

  // Returns 0 at once. It does not wait.
  virtual int Join() = 0;

  // Empty before the first login. The text belongs to the object.
  virtual const char* GetTradingDay() = 0;

  // Adds a front. Fronts are tried in the order in which they were registered.
  //
  //   tcp://host:port
  //   socks5://host:port/proxyHost:proxyPort                  (also socks4 and http)
  //   socks5://host:port/user:password@proxyHost:proxyPort
  //
  // An address with another scheme, with a proxy scheme but no proxy, with a port or proxy port outside 1 to 65535, a
  // host of more than 255 characters, or a user or password of more than 99, is logged and ignored.
  virtual void RegisterFront(char* address) = 0;

  // Asks a name server for the front, and waits for the answer. The address is that of a front followed by
  // "/selector/listName". That front takes the place of all that RegisterFront added. A failure is only logged.
  virtual void RegisterNameServer(char* address) = 0;

  // Does nothing.
  virtual void ReservedSlot6(void* unused) = 0;

  // The callback object stays yours, and must live until Release has returned.
  virtual void RegisterSpi(CThostFtdcTraderSpi* spi) = 0;

  // Where the stream of your orders and trades (private), and that of statuses and notices (public), begin at login:
  //
  //   0  at the start of the trading day
  //   1  after the last record that was received
  //   2  at the login; the default
  virtual void SubscribePrivateTopic(int resumeType) = 0;
  virtual void SubscribePublicTopic(int resumeType) = 0;

  // Not realised.
  virtual int ReqAuthenticate(const AuthenticateRecord* record, int requestId) = 0;

  // Call it after OnFrontConnected. Returns -1, with no callback and nothing sent, before Init, when logged in already
  // or while a login of this object is under way. Before the first OnFrontConnected it is taken, and fails in
  // OnRspUserLogin with -14. A login that cannot reach its front ends in OnRspUserLogin with the error, then
  // OnFrontDisconnected(0x2001); one that the back end refuses leaves the front as it is. By the time of a successful
  // OnRspUserLogin the exchanges, instruments, trading codes and bank accounts are loaded.
  virtual int ReqUserLogin(const UserLoginRecord* record, int requestId) = 0;

  // Ends the session, whether or not the back end accepts. ReqUserLogin may follow. A transport error comes through
  // OnRspError instead, and does not by itself end the session.
  virtual int ReqUserLogout(const UserLogoutRecord* record, int requestId) = 0;

  virtual int ReqUserPasswordUpdate(const UserPasswordUpdateRecord* record, int requestId) = 0;
  virtual int ReqTradingAccountPasswordUpdate(const TradingAccountPasswordUpdateRecord* record, int requestId) = 0;

  // An order that the back end accepts is reported by OnRtnOrder and OnRtnTrade; OnRspOrderInsert comes only for one
  // that is refused or whose answer did not arrive. After a transport error the order may still have reached the back
  // end: query before you send it again.
  virtual int ReqOrderInsert(const OrderInsertRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqParkedOrderInsert(const ParkedOrderInsertRecord* record, int requestId) = 0;
  virtual int ReqParkedOrderAction(const ParkedOrderActionRecord* record, int requestId) = 0;

  // Cancels an order. Wait for the order's first OnRtnOrder: the library takes the back end's number of the order from
  // it, and sends an earlier cancel without that number. An accepted cancel is reported by OnRtnOrder; OnRspOrderAction
  // comes only for a failure.
  virtual int ReqOrderAction(const OrderActionRecord* record, int requestId) = 0;

  virtual int ReqQueryMaxOrderVolume(const QueryMaxOrderVolumeRecord* record, int requestId) = 0;
  virtual int ReqSettlementInfoConfirm(const SettlementInfoConfirmRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqRemoveParkedOrder(const RemoveParkedOrderRecord* record, int requestId) = 0;
  virtual int ReqRemoveParkedOrderAction(const RemoveParkedOrderActionRecord* record, int requestId) = 0;

  // Exercise orders and quotes are answered as orders are: by OnRtnExecOrder and OnRtnQuote when accepted, by the OnRsp
  // callback when not. A request for a quote is answered by OnRspForQuoteInsert either way.
  virtual int ReqExecOrderInsert(const ExecOrderInsertRecord* record, int requestId) = 0;
  virtual int ReqExecOrderAction(const ExecOrderActionRecord* record, int requestId) = 0;
  virtual int ReqForQuoteInsert(const ForQuoteInsertRecord* record, int requestId) = 0;
  virtual int ReqQuoteInsert(const QuoteInsertRecord* record, int requestId) = 0;
  virtual int ReqQuoteAction(const QuoteActionRecord* record, int requestId) = 0;

  // Each query is answered by the OnRsp callback of its name.
  virtual int ReqQryOrder(const QryOrderRecord* record, int requestId) = 0;
  virtual int ReqQryTrade(const QryTradeRecord* record, int requestId) = 0;
  virtual int ReqQryInvestorPosition(const QryInvestorPositionRecord* record, int requestId) = 0;
  virtual int ReqQryTradingAccount(const QryTradingAccountRecord* record, int requestId) = 0;
  virtual int ReqQryInvestor(const QryInvestorRecord* record, int requestId) = 0;
  virtual int ReqQryTradingCode(const QryTradingCodeRecord* record, int requestId) = 0;
  virtual int ReqQryInstrumentMarginRate(const QryInstrumentMarginRateRecord* record, int requestId) = 0;
  virtual int ReqQryInstrumentCommissionRate(const QryInstrumentCommissionRateRecord* record, int requestId) = 0;
  virtual int ReqQryExchange(const QryExchangeRecord* record, int requestId) = 0;
  virtual int ReqQryProduct(const QryProductRecord* record, int requestId) = 0;
  virtual int ReqQryInstrument(const QryInstrumentRecord* record, int requestId) = 0;
  virtual int ReqQryDepthMarketData(const QryDepthMarketDataRecord* record, int requestId) = 0;
  virtual int ReqQrySettlementInfo(const QrySettlementInfoRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQryTransferBank(const QryTransferBankRecord* record, int requestId) = 0;

  virtual int ReqQryInvestorPositionDetail(const QryInvestorPositionDetailRecord* record, int requestId) = 0;
  virtual int ReqQryNotice(const QryNoticeRecord* record, int requestId) = 0;
  virtual int ReqQrySettlementInfoConfirm(const QrySettlementInfoConfirmRecord* record, int requestId) = 0;
  virtual int ReqQryInvestorPositionCombineDetail(const QryInvestorPositionCombineDetailRecord* record,
                                                  int requestId) = 0;
  virtual int ReqQryCFMMCTradingAccountKey(const QryCFMMCTradingAccountKeyRecord* record, int requestId) = 0;
  virtual int ReqQryEWarrantOffset(const QryEWarrantOffsetRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQryInvestorProductGroupMargin(const QryInvestorProductGroupMarginRecord* record, int requestId) = 0;

  virtual int ReqQryExchangeMarginRate(const QryExchangeMarginRateRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQryExchangeMarginRateAdjust(const QryExchangeMarginRateAdjustRecord* record, int requestId) = 0;
  virtual int ReqQryExchangeRate(const QryExchangeRateRecord* record, int requestId) = 0;
  virtual int ReqQrySecAgentACIDMap(const QrySecAgentACIDMapRecord* record, int requestId) = 0;
  virtual int ReqQryOptionInstrTradeCost(const QryOptionInstrTradeCostRecord* record, int requestId) = 0;

  virtual int ReqQryOptionInstrCommRate(const QryOptionInstrCommRateRecord* record, int requestId) = 0;
  virtual int ReqQryExecOrder(const QryExecOrderRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQryForQuote(const QryForQuoteRecord* record, int requestId) = 0;

  virtual int ReqQryQuote(const QryQuoteRecord* record, int requestId) = 0;
  virtual int ReqQryTransferSerial(const QryTransferSerialRecord* record, int requestId) = 0;
  virtual int ReqQryAccountregister(const QryAccountregisterRecord* record, int requestId) = 0;
  virtual int ReqQryContractBank(const QryContractBankRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQryParkedOrder(const QryParkedOrderRecord* record, int requestId) = 0;
  virtual int ReqQryParkedOrderAction(const QryParkedOrderActionRecord* record, int requestId) = 0;

  virtual int ReqQryTradingNotice(const QryTradingNoticeRecord* record, int requestId) = 0;
  virtual int ReqQryBrokerTradingParams(const QryBrokerTradingParamsRecord* record, int requestId) = 0;
  virtual int ReqQryBrokerTradingAlgos(const QryBrokerTradingAlgosRecord* record, int requestId) = 0;

  // Not realised.
  virtual int ReqQueryCFMMCTradingAccountToken(const QueryCFMMCTradingAccountTokenRecord* record, int requestId) = 0;

  virtual int ReqFromBankToFutureByFuture(const BankFutureTransferRecord* record, int requestId) = 0;
  virtual int ReqFromFutureToBankByFuture(const BankFutureTransferRecord* record, int requestId) = 0;

  // The balance comes with OnRtnQueryBankAccountMoneyByFuture; the library waits up to 15 seconds for the bank. One
  // such query runs at a time: one that comes meanwhile is answered by OnRspError with code -2, although its call
  // returned 0. All other queries wait behind it.
  virtual int ReqQueryBankAccountMoneyByFuture(const QueryBankAccountMoneyByFutureRecord* record, int requestId) = 0;

  // Gives an extension interface, which lives as long as this object, or NULL when `spi` is NULL.
  //
  //   name           spi             result
  //   "QXCosApi"     CQXCosSpi*      CQXCosApi*      (also for any name that is not listed)
  //   "QXOptionApi"  CQXOptionSpi*   CQXOptionApi*
  //   "QXVocApi"     CQXVocSpi*      CQXVocApi*
  //
  // Convert your object to exactly that pointer type before it becomes a void*: with several base classes the
  // addresses differ. A second call replaces the callback object.
  virtual void* LoadExtApi(void* spi, const char* name) = 0;

  CThostFtdcTraderApi() = default;
  CThostFtdcTraderApi(const CThostFtdcTraderApi&) = default;
  CThostFtdcTraderApi& operator=(const CThostFtdcTraderApi&) = default;

 protected:
  ~CThostFtdcTraderApi() = default;
};

}  // namespace QuendrixAPI
