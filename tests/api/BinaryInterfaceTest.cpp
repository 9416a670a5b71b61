#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <type_traits>

#include "api/QXTradeAPI.h"

// What a client that was compiled earlier relies on. The headers pin the sizes themselves.
namespace QuendrixAPI::test {
namespace {

// In the Itanium C++ ABI a pointer to a virtual function holds 1 + its byte offset in the table.
template <class Member>
std::size_t SlotOf(Member member) {
  struct Representation {
    std::size_t offsetPlusOne;
    std::ptrdiff_t adjustment;
  };
  return (std::bit_cast<Representation>(member).offsetPlusOne - 1) / sizeof(void*);
}

// A function that a derived class adds takes the first slot behind the table.
template <class Interface>
std::size_t SlotCount() {
  struct Derived : Interface {
    virtual void Next() = 0;
  };
  return SlotOf(&Derived::Next);
}

TEST(BinaryInterface, TraderOperationsKeepTheirSlots) {
  using Api = CThostFtdcTraderApi;
  EXPECT_EQ(SlotOf(&Api::Release), 0);
  EXPECT_EQ(SlotOf(&Api::RegisterSpi), 7);
  EXPECT_EQ(SlotOf(&Api::ReqUserLogin), 11);
  EXPECT_EQ(SlotOf(&Api::ReqOrderInsert), 15);
  EXPECT_EQ(SlotOf(&Api::ReqOrderAction), 18);
  EXPECT_EQ(SlotOf(&Api::ReqQryOrder), 28);
  EXPECT_EQ(SlotOf(&Api::ReqQryExchangeMarginRate), 49);
  EXPECT_EQ(SlotOf(&Api::ReqFromBankToFutureByFuture), 67);
  EXPECT_EQ(SlotOf(&Api::ReqFromFutureToBankByFuture), 68);
  EXPECT_EQ(SlotOf(&Api::LoadExtApi), 70);
  EXPECT_EQ(SlotCount<Api>(), 71);
}

TEST(BinaryInterface, TraderCallbacksKeepTheirSlots) {
  using Spi = CThostFtdcTraderSpi;
  EXPECT_EQ(SlotOf(&Spi::OnFrontConnected), 0);
  EXPECT_EQ(SlotOf(&Spi::OnRspUserLogin), 4);
  EXPECT_EQ(SlotOf(&Spi::OnRspOrderAction), 11);
  EXPECT_EQ(SlotOf(&Spi::OnRspQryOrder), 21);
  EXPECT_EQ(SlotOf(&Spi::OnRspQryExchangeMarginRate), 42);
  EXPECT_EQ(SlotOf(&Spi::OnRspError), 53);
  EXPECT_EQ(SlotOf(&Spi::OnRtnOrder), 54);
  EXPECT_EQ(SlotOf(&Spi::OnRtnTrade), 55);
  EXPECT_EQ(SlotOf(&Spi::OnRtnQuote), 65);
  EXPECT_EQ(SlotOf(&Spi::OnRspQryTradingNotice), 73);
  EXPECT_EQ(SlotOf(&Spi::OnRtnQueryBankAccountMoneyByFuture), 85);
  EXPECT_EQ(SlotOf(&Spi::OnRspQueryBankAccountMoneyByFuture), 95);
  EXPECT_EQ(SlotCount<Spi>(), 96);
}

TEST(BinaryInterface, ExtensionsKeepTheirSlots) {
  EXPECT_EQ(SlotOf(&CQXCosApi::ReqStateAlterConditionalOrder), 4);
  EXPECT_EQ(SlotOf(&CQXCosApi::ReqQueryProfitAndLossOrder), 9);
  EXPECT_EQ(SlotCount<CQXCosApi>(), 10);
  EXPECT_EQ(SlotOf(&CQXCosSpi::OnRspPauseConditionalOrder), 3);
  EXPECT_EQ(SlotOf(&CQXCosSpi::OnRtnPLStatus), 12);
  EXPECT_EQ(SlotCount<CQXCosSpi>(), 13);

  EXPECT_EQ(SlotOf(&CQXOptionApi::ReqQXExecOrderInsert), 1);
  EXPECT_EQ(SlotOf(&CQXOptionApi::ReqQryStockOptionAssignment), 7);
  EXPECT_EQ(SlotCount<CQXOptionApi>(), 8);
  EXPECT_EQ(SlotOf(&CQXOptionSpi::OnRtnQXExecOrder), 8);
  EXPECT_EQ(SlotCount<CQXOptionSpi>(), 9);

  EXPECT_EQ(SlotOf(&CQXVocApi::ReqBulkCancelOrder), 2);
  EXPECT_EQ(SlotOf(&CQXVocApi::ReqQryUserProductUrl), 8);
  EXPECT_EQ(SlotCount<CQXVocApi>(), 9);
  EXPECT_EQ(SlotOf(&CQXVocSpi::OnRtnQXTradingNotice), 8);
  EXPECT_EQ(SlotOf(&CQXVocSpi::OnRspQryUserProductUrl), 9);
  EXPECT_EQ(SlotCount<CQXVocSpi>(), 10);
}

TEST(BinaryInterface, ClientCannotDeleteAnInterface) {
  EXPECT_FALSE(std::is_destructible_v<CThostFtdcTraderApi>);
  EXPECT_FALSE(std::is_destructible_v<CQXCosApi>);
  EXPECT_FALSE(std::is_destructible_v<CQXOptionApi>);
  EXPECT_FALSE(std::is_destructible_v<CQXVocApi>);
}

TEST(BinaryInterface, FieldsOfAnOrderKeepTheirOffsets) {
  EXPECT_EQ(offsetof(OrderInsertRecord, direction), 135);
  EXPECT_EQ(offsetof(OrderInsertRecord, limitPrice), 152);
  EXPECT_EQ(offsetof(OrderInsertRecord, volume), 160);
  EXPECT_EQ(offsetof(OrderInsertRecord, stopPrice), 184);
  EXPECT_EQ(offsetof(OrderActionRecord, exchangeOrderNo), 65);
  EXPECT_EQ(offsetof(OrderRecord, orderStatus), 374);
  EXPECT_EQ(offsetof(OrderRecord, volumeTraded), 376);
  EXPECT_EQ(offsetof(TradeRecord, price), 248);
  EXPECT_EQ(offsetof(TradeRecord, volume), 256);
}

TEST(BinaryInterface, RecordsThatExtendAnotherBeginWithIt) {
  EXPECT_EQ(offsetof(QXExecOrderRecord, number38), offsetof(ExecOrderRecord, number38));
  EXPECT_EQ(offsetof(QXExecOrderRecord, execKind), sizeof(ExecOrderRecord));
  EXPECT_EQ(offsetof(QXExecOrderInsertRecord, execKind), offsetof(ExecOrderInsertRecord, closeFlag));
  EXPECT_EQ(offsetof(BankFutureTransferNoticeRecord, statusFlag), offsetof(BankFutureTransferRecord, statusFlag));
  EXPECT_EQ(offsetof(BankAccountMoneyNoticeRecord, spareInt2),
            offsetof(QueryBankAccountMoneyByFutureRecord, spareInt2));
  EXPECT_EQ(offsetof(InvestorOpenCombinePositionRecord, relatedInstrument),
            offsetof(InvestorPositionCombineDetailRecord, relatedInstrument));
}

}  // namespace
}  // namespace QuendrixAPI::test
