#include "log/InterfaceLog.h"

#include <span>

#include "log/LogLine.h"
#include "log/RecordFields.h"

// The lines of the answers and pushes.
namespace QuendrixAPI {
namespace {

// How a line departs from the usual one. Tools that read the log may rely on each of these.
struct Form {
  LineTitle title = LineTitle::kQualified;
  LineDoubles doubles = LineDoubles::kSixDecimals;
  // The places of the fields to show, counted from 1 in the record's list. None means all.
  std::span<const int> places = {};
  bool blankAfterFlag = false;
  bool blankAtEnd = false;
};

// Up to timeCondition, then stopPrice.
constexpr int kOrderInsertPlaces[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17};
constexpr int kOrderActionPlaces[] = {1, 2, 4, 6, 7, 8, 14, 13, 9, 11, 10};
// bank and account.
constexpr int kBankPlaces[] = {2, 19};
// All but exchangeOrderNo and execResult.
constexpr int kExecOrderPlaces[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                    19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38};
constexpr int kQXExecOrderPlaces[] = {1,  2,  3,  4,  5,  12, 8,  7,  16, 17, 18, 19, 20, 21,
                                      22, 23, 24, 25, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37};

constexpr Form kBankAnswer{.places = kBankPlaces, .blankAtEnd = true};
constexpr Form kCosAnswer{.title = LineTitle::kBare, .doubles = LineDoubles::kTenDigits};
constexpr Form kCosPush{.title = LineTitle::kBareWithColon, .doubles = LineDoubles::kTenDigits};

template <class Record>
void Finish(LogLine& line, const Record* record, const Form& form, int level) {
  static constexpr Record kZeroed{};
  const auto fields = logged::Fields(record != nullptr ? *record : kZeroed);
  if (form.places.empty()) line.AddAll(fields);
  for (const int place : form.places) line.Add(fields.at(place - 1));
  line.Text(form.blankAtEnd ? " " : "").Write(level);
}

// `function` is the callback's name, with or without "_log".
template <class Record>
void WriteAnswer(std::string_view function, const Record* record, const ErrorRecord* error, int requestId, bool isLast,
                 int level, const Form& form = {}) {
  LogLine line(form.doubles);
  if (error != nullptr && error->errorCode != 0) {
    line.Text("Error").Title(function, LineTitle::kBare).Add(requestId).Add(FlagWord(isLast));
    line.AddAll(logged::Fields(*error)).Write(level);
    return;
  }
  line.Title(function, form.title).Add(requestId).Text(FlagWord(isLast)).Text(form.blankAfterFlag ? " |" : "|");
  Finish(line, record, form, level);
}

template <class Record>
void WritePush(std::string_view function, const Record* record, int level, const Form& form = {}) {
  Finish(LogLine(form.doubles).Title(function, form.title), record, form, level);
}

}  // namespace

void CInterfaceLog::OnRspError_log(const ErrorRecord* error, int requestId, bool isLast, int level) {
  WriteAnswer(__func__, error, nullptr, requestId, isLast, level);
}

void CInterfaceLog::OnRspUserLogin_log(const RspUserLoginRecord* record, const ErrorRecord* error, int requestId,
                                       bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspUserLogout_log(const UserLogoutRecord* record, const ErrorRecord* error, int requestId,
                                        bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspUserPasswordUpdate_log(const UserPasswordUpdateRecord* record, const ErrorRecord* error,
                                                int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspTradingAccountPasswordUpdate_log(const TradingAccountPasswordUpdateRecord* record,
                                                          const ErrorRecord* error, int requestId, bool isLast,
                                                          int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspOrderInsert_log(const OrderInsertRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, {.places = kOrderInsertPlaces});
}

void CInterfaceLog::OnRspOrderAction_log(const OrderActionRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, {.places = kOrderActionPlaces});
}

void CInterfaceLog::OnRspQueryMaxOrderVolume_log(const QueryMaxOrderVolumeRecord* record, const ErrorRecord* error,
                                                 int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspSettlementInfoConfirm_log(const SettlementInfoConfirmRecord* record, const ErrorRecord* error,
                                                   int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryOrder_log(const OrderRecord* record, const ErrorRecord* error, int requestId, bool isLast,
                                      int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryTrade_log(const TradeRecord* record, const ErrorRecord* error, int requestId, bool isLast,
                                      int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInvestorPosition_log(const InvestorPositionRecord* record, const ErrorRecord* error,
                                                 int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryTradingAccount_log(const TradingAccountRecord* record, const ErrorRecord* error,
                                               int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInvestor_log(const InvestorRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryTradingCode_log(const TradingCodeRecord* record, const ErrorRecord* error, int requestId,
                                            bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInstrumentMarginRate_log(const InstrumentMarginRateRecord* record, const ErrorRecord* error,
                                                     int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInstrumentCommissionRate_log(const InstrumentCommissionRateRecord* record,
                                                         const ErrorRecord* error, int requestId, bool isLast,
                                                         int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryExchange_log(const ExchangeRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInstrument_log(const InstrumentRecord* record, const ErrorRecord* error, int requestId,
                                           bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryProduct_log(const ProductRecord* record, const ErrorRecord* error, int requestId,
                                        bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryDepthMarketData_log(const DepthMarketDataRecord* record, const ErrorRecord* error,
                                                int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQrySettlementInfo_log(const SettlementInfoRecord* record, const ErrorRecord* error,
                                               int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInvestorPositionDetail_log(const InvestorPositionDetailRecord* record,
                                                       const ErrorRecord* error, int requestId, bool isLast,
                                                       int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, {.blankAtEnd = true});
}

void CInterfaceLog::OnRspQryNotice_log(const NoticeRecord* record, const ErrorRecord* error, int requestId, bool isLast,
                                       int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryInvestorPositionCombineDetail_log(const InvestorPositionCombineDetailRecord* record,
                                                              const ErrorRecord* error, int requestId, bool isLast,
                                                              int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryCFMMCTradingAccountKey_log(const CFMMCTradingAccountKeyRecord* record,
                                                       const ErrorRecord* error, int requestId, bool isLast,
                                                       int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryEWarrantOffset_log(const EWarrantOffsetRecord* record, const ErrorRecord* error,
                                               int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryTransferSerial_log(const TransferSerialRecord* record, const ErrorRecord* error,
                                               int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryAccountregister_log(const AccountregisterRecord* record, const ErrorRecord* error,
                                                int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, {.blankAfterFlag = true});
}

void CInterfaceLog::OnRspQryContractBank_log(const ContractBankRecord* record, const ErrorRecord* error, int requestId,
                                             bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryTradingNotice_log(const TradingNoticeRecord* record, const ErrorRecord* error,
                                              int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryBrokerTradingParams_log(const BrokerTradingParamsRecord* record, const ErrorRecord* error,
                                                    int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryBrokerTradingAlgos_log(const BrokerTradingAlgosRecord* record, const ErrorRecord* error,
                                                   int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspFromBankToFutureByFuture_log(const BankFutureTransferRecord* record, const ErrorRecord* error,
                                                      int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, kBankAnswer);
}

void CInterfaceLog::OnRspFromFutureToBankByFuture_log(const BankFutureTransferRecord* record, const ErrorRecord* error,
                                                      int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, kBankAnswer);
}

void CInterfaceLog::OnRspQueryBankAccountMoneyByFuture_log(const QueryBankAccountMoneyByFutureRecord* record,
                                                           const ErrorRecord* error, int requestId, bool isLast,
                                                           int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, kBankAnswer);
}

void CInterfaceLog::OnRspQryInvestorOpenPosition_log(const InvestorOpenPositionRecord* record, const ErrorRecord* error,
                                                     int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level, {.blankAtEnd = true});
}

void CInterfaceLog::OnRspQryInvestorOpenCombinePosition_log(const InvestorOpenCombinePositionRecord* record,
                                                            const ErrorRecord* error, int requestId, bool isLast,
                                                            int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspExecOrderAction_log(const ExecOrderActionRecord* record, const ErrorRecord* error,
                                             int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspForQuoteInsert_log(const ForQuoteInsertRecord* record, const ErrorRecord* error, int requestId,
                                            bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQuoteInsert_log(const QuoteInsertRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQuoteAction_log(const QuoteActionRecord* record, const ErrorRecord* error, int requestId,
                                         bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryExecOrder_log(const ExecOrderRecord* record, const ErrorRecord* error, int requestId,
                                          bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryQuote_log(const QuoteRecord* record, const ErrorRecord* error, int requestId, bool isLast,
                                      int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryCloseStrategy_log(const CloseStrategyRecord* record, const ErrorRecord* error,
                                              int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryCombStrategy_log(const CombStrategyRecord* record, const ErrorRecord* error, int requestId,
                                             bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspQryUserProductUrl_log(const UserProductUrlRecord* record, const ErrorRecord* error,
                                               int requestId, bool isLast, int level) {
  WriteAnswer(__func__, record, error, requestId, isLast, level);
}

void CInterfaceLog::OnRspConditionalOrder_log(const ConditionalOrderRecord* record, const ErrorRecord* error,
                                              const char* callbackName, int requestId, bool isLast, int level) {
  WriteAnswer(callbackName, record, error, requestId, isLast, level, kCosAnswer);
}

void CInterfaceLog::OnRspRemoveConditionalOrder_log(const RemoveConditionalOrderRecord* record,
                                                    const ErrorRecord* error, const char* callbackName, int requestId,
                                                    bool isLast, int level) {
  WriteAnswer(callbackName, record, error, requestId, isLast, level, kCosAnswer);
}

void CInterfaceLog::OnRspProfitAndLossOrder_log(const ProfitAndLossOrderRecord* record, const ErrorRecord* error,
                                                const char* callbackName, int requestId, bool isLast, int level) {
  WriteAnswer(callbackName, record, error, requestId, isLast, level, kCosAnswer);
}

void CInterfaceLog::OnRspRemoveProfitAndLossOrder_log(const RemoveConditionalOrderRecord* record,
                                                      const ErrorRecord* error, const char* callbackName, int requestId,
                                                      bool isLast, int level) {
  WriteAnswer(callbackName, record, error, requestId, isLast, level, kCosAnswer);
}

void CInterfaceLog::OnRtnOrder_log(const OrderRecord* record, int level) { WritePush(__func__, record, level); }

void CInterfaceLog::OnRtnTrade_log(const TradeRecord* record, int level) { WritePush(__func__, record, level); }

void CInterfaceLog::OnRtnExecOrder_log(const ExecOrderRecord* record, int level) {
  WritePush(__func__, record, level, {.places = kExecOrderPlaces});
}

void CInterfaceLog::OnRtnQXExecOrder_log(const QXExecOrderRecord* record, int level) {
  WritePush(__func__, record, level, {.places = kQXExecOrderPlaces});
}

void CInterfaceLog::OnRtnInstrumentStatus_log(const InstrumentStatusRecord* record, int level) {
  WritePush(__func__, record, level);
}

void CInterfaceLog::OnRtnTradingNotice_log(const RtnTradingNoticeRecord* record, int level) {
  WritePush(__func__, record, level);
}

void CInterfaceLog::OnRtnCOSAskSelect_log(const COSAskSelectRecord* record, int level) {
  WritePush(__func__, record, level, kCosPush);
}

void CInterfaceLog::OnRtnCOSStatus_log(const COSStatusRecord* record, int level) {
  WritePush(__func__, record, level, kCosPush);
}

void CInterfaceLog::OnRtnPLStatus_log(const PLStatusRecord* record, int level) {
  WritePush(__func__, record, level, kCosPush);
}

}  // namespace QuendrixAPI
