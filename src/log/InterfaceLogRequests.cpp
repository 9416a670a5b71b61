#include "log/InterfaceLog.h"

#include <iterator>

#include "log/LogLine.h"
#include "log/RecordFields.h"

// The lines of the requests.
namespace QuendrixAPI {
namespace {

using logged::Fields;

// `function` is the name of the logging function, which is the operation's with "_log".
template <class Record>
void WriteRequest(std::string_view function, const Record* record, int requestId, int level,
                  LineTitle title = LineTitle::kQualified) {
  if (record == nullptr) {
    LogLine().Text("The input parameters of function ").Text(OperationOf(function)).Text(" is NULL!").Write(level);
    return;
  }
  LogLine().Title(function, title).Add(requestId).AddAll(Fields(*record)).Write(level);
}

}  // namespace

void CInterfaceLog::ReqUserLogin_log(const UserLoginRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqUserLogout_log(const UserLogoutRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqUserPasswordUpdate_log(const UserPasswordUpdateRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqTradingAccountPasswordUpdate_log(const TradingAccountPasswordUpdateRecord* record, int requestId,
                                                        int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqOrderInsert_log(const OrderInsertRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqOrderAction_log(const OrderActionRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQueryMaxOrderVolume_log(const QueryMaxOrderVolumeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqSettlementInfoConfirm_log(const SettlementInfoConfirmRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryOrder_log(const QryOrderRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryTrade_log(const QryTradeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInvestorPosition_log(const QryInvestorPositionRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryTradingAccount_log(const QryTradingAccountRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInvestor_log(const QryInvestorRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryTradingCode_log(const QryTradingCodeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInstrumentMarginRate_log(const QryInstrumentMarginRateRecord* record, int requestId,
                                                   int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInstrumentCommissionRate_log(const QryInstrumentCommissionRateRecord* record, int requestId,
                                                       int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryExchange_log(const QryExchangeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInstrument_log(const QryInstrumentRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryProduct_log(const QryProductRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryDepthMarketData_log(const QryDepthMarketDataRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQrySettlementInfo_log(const QrySettlementInfoRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInvestorPositionDetail_log(const QryInvestorPositionDetailRecord* record, int requestId,
                                                     int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryNotice_log(const QryNoticeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQrySettlementInfoConfirm_log(const QrySettlementInfoConfirmRecord* record, int requestId,
                                                    int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryInvestorPositionCombineDetail_log(const QryInvestorPositionCombineDetailRecord* record,
                                                            int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryCFMMCTradingAccountKey_log(const QryCFMMCTradingAccountKeyRecord* record, int requestId,
                                                     int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryEWarrantOffset_log(const QryEWarrantOffsetRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryTransferSerial_log(const QryTransferSerialRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryAccountregister_log(const QryAccountregisterRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryContractBank_log(const QryContractBankRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryTradingNotice_log(const QryTradingNoticeRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryBrokerTradingParams_log(const QryBrokerTradingParamsRecord* record, int requestId,
                                                  int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryBrokerTradingAlgos_log(const QryBrokerTradingAlgosRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryQuote_log(const QryQuoteRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryOptionInstrCommRate_log(const QryOptionInstrCommRateRecord* record, int requestId,
                                                  int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryExecOrder_log(const QryExecOrderRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqFromBankToFutureByFuture_log(const BankFutureTransferRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqFromFutureToBankByFuture_log(const BankFutureTransferRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQueryBankAccountMoneyByFuture_log(const QueryBankAccountMoneyByFutureRecord* record,
                                                         int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqExecOrderInsert_log(const ExecOrderInsertRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqExecOrderAction_log(const ExecOrderActionRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqForQuoteInsert_log(const ForQuoteInsertRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQuoteInsert_log(const QuoteInsertRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQuoteAction_log(const QuoteActionRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQueryInvestorOpenPosition_log(const QueryInvestorOpenPositionRecord* record, int requestId,
                                                     int level) {
  WriteRequest(__func__, record, requestId, level, LineTitle::kBare);
}

void CInterfaceLog::ReqQueryInvestorOpenCombinePosition_log(const QueryInvestorOpenCombinePositionRecord* record,
                                                            int requestId, int level) {
  WriteRequest(__func__, record, requestId, level, LineTitle::kBare);
}

void CInterfaceLog::ReqQryCloseStrategy_log(const QryCloseStrategyRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryCombStrategy_log(const QryCombStrategyRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqQryOptionCombStrategy_log(const QryOptionCombStrategyRecord* record, int requestId, int level) {
  WriteRequest(__func__, record, requestId, level);
}

void CInterfaceLog::ReqBulkCancelOrder_log(const BulkCancelOrderRecord* record, int requestId, int level) {
  if (record != nullptr && record->nCount > std::ssize(record->keys)) {
    LogLine().Text("pBulkCancelOrder->nCount is large:$").Add(requestId).Add(record->nCount).Write(level);
    return;
  }
  WriteRequest(__func__, record, requestId, level);
  for (int i = 0; record != nullptr && i < record->nCount; ++i) {
    WriteRequest("ReqBulkCancelOrder_Key", &record->keys[i], requestId, level, LineTitle::kBare);
  }
}

void CInterfaceLog::ReqBulkCancelOrder_ErrorKey_log(const BulkCancelOrderKeyRecord* key, int requestId, int level) {
  WriteRequest(__func__, key, requestId, level, LineTitle::kBare);
}

}  // namespace QuendrixAPI
