#include "TraderFixture.h"

namespace QuendrixAPI::test {
namespace {

class StartupLoaderTest : public TraderFixture {
 protected:
  // Each field that is not set holds 100 plus its number.
  static Row Single(const char* instrument, const StandInExchange& exchange, char kind) {
    return Row::Numbered(35).Set(3, exchange.code).Set(5, instrument).Set(22, kind);
  }

  InstrumentRecord Loaded(const std::string& instrument) {
    const QryInstrumentRecord all{};
    trader->ReqQryInstrument(&all, ++m_queryId);
    for (const Callback& answer : trader.WaitForAnswers(m_queryId)) {
      if (answer.As<InstrumentRecord>().instrument == instrument) return answer.As<InstrumentRecord>();
    }
    throw std::runtime_error(instrument + " was not loaded");
  }

 private:
  int m_queryId = 100;
};

TEST_F(StartupLoaderTest, ReadsEveryFieldOfAnInstrument) {
  front.On(6018).Rows({Single("m2705-P-30", kDce, '1').Set(10, "2705").Set(21, 'x').Set(24, 'P')});
  LogIn();

  const InstrumentRecord it = Loaded("m2705-P-30");
  EXPECT_THAT((std::vector<std::string>{it.exchange, it.instrumentName, it.exchangeInstrument, it.product, it.openDate,
                                        it.expireDate, it.underlyingInstrument}),
              testing::ElementsAre("DCE", "106", "m2705-P-30", "113", "127", "128", "m2705"));
  EXPECT_THAT((std::vector{it.volumeMultiple, it.deliveryYear, it.deliveryMonth, it.maxLimitOrderVolume,
                           it.minLimitOrderVolume, it.maxMarketOrderVolume, it.minMarketOrderVolume, it.isTrading}),
              testing::ElementsAre(107, 2027, 5, 111, 132, 133, 134, 1));
  EXPECT_EQ((std::string{it.productClass, it.optionsType, it.lifePhase, it.positionType, it.positionDateType,
                         it.marginSideAlgorithm}),
            "22121x");
  EXPECT_EQ(it.priceTick, 115);
  EXPECT_EQ(it.strikePrice, 125);
}

TEST_F(StartupLoaderTest, DerivesClassDeliveryAndTheExchangesOwnCode) {
  front.On(6018).Rows({Single("SR1501", kCzce, '0').Set(7, 0).Set(10, "1501"),
                       Single("SR1505C1", kCzce, '1').Set(10, "1513"), Single("IO1501-C", kCffex, '1').Set(10, "9913"),
                       Single("cu1501-C", kShfe, '2').Set(10, "")});
  LogIn();

  const auto derived = [&](const char* instrument) {
    const InstrumentRecord it = Loaded(instrument);
    return std::make_tuple(it.productClass, it.deliveryYear, it.deliveryMonth, it.volumeMultiple,
                           std::string(it.exchangeInstrument), std::string(it.underlyingInstrument));
  };
  EXPECT_EQ(derived("SR1501"), std::make_tuple('1', 2015, 1, 1, "SR501", ""));
  EXPECT_EQ(derived("SR1505C1"), std::make_tuple('2', 2015, 0, 107, "SR1505C1", "SR1505C1"));
  EXPECT_EQ(derived("IO1501-C"), std::make_tuple('6', 0, 0, 107, "IO1501-C", "IO1501"));
  EXPECT_EQ(derived("cu1501-C"), std::make_tuple('6', 0, 0, 107, "cu1501-C", "cu1501"));
}

TEST_F(StartupLoaderTest, AnEarlierListWinsAndCombinationsComeLast) {
  front.On(6153).Rows({"S|twice|listed|0.2"});
  front.On(6018).Rows({Single("twice", kDce, '0')});
  front.On(6105).Rows(
      {Row::Numbered(15).Set(3, {"Z", "SPD"}).Set(6, "SPD SR1501&SR1505").Set(8, {"SR1501", "SR1505"})});
  LogIn();

  const InstrumentRecord listed = Loaded("twice");
  EXPECT_STREQ(listed.exchange, "SHFE");
  EXPECT_STREQ(listed.instrumentName, "listed");
  EXPECT_EQ(std::tie(listed.priceTick, listed.isTrading), std::make_tuple(0.2, 0));

  const InstrumentRecord it = Loaded("SPD SR1501&SR1505");
  EXPECT_THAT((std::vector<std::string>{it.exchange, it.instrumentName, it.exchangeInstrument, it.product}),
              testing::ElementsAre("CZCE", "107", "SPD SR501&SR505", "SPD SR&SR"));
  EXPECT_EQ(std::tie(it.productClass, it.priceTick, it.volumeMultiple, it.minLimitOrderVolume, it.minMarketOrderVolume,
                     it.isTrading),
            std::make_tuple('3', 114.0, 1, 1, 1, 1));
}

TEST_F(StartupLoaderTest, TheFirstOccurrenceOfAParameterCountsAndItsCaseMatters) {
  front.On(9901).Answer(Row("Y").Set(9, {"X,SYS_MODE=3,SYS_MODE=1,PA5457=yes", ""}));
  front.On(6018).Rows({Single("a-b", kDce, '0')});
  LogInAndSettle();
  Insert(Order("1", 1, 1, "a-b"), 1);

  EXPECT_STREQ(Loaded("a-b").underlyingInstrument, "129");
  EXPECT_EQ(front.WaitFor(6021).Field(12), "1") << "the API's own hedge flag";
  EXPECT_EQ(front.Count(5457), 0);
}

TEST_F(StartupLoaderTest, AnOrderTakesTheTradingCodeOfItsHedgeFlagOrTheExchangesFirst) {
  front.On(6040).Rows(
      {"|S|hedge|1|11|1", "|S|first|1|11|0", "|S|repeated|1|11|0", "|D|dropped|2|12|0", "|J|kept|2|14|0"});
  front.On(6018).Rows({Single("s", kShfe, '0'), Single("d", kDce, '0'), Single("j", kCffex, '0')});
  LogIn();

  const std::tuple<const char*, char, const char*> cases[] = {
      {"s", '3', "hedge"}, {"s", '1', "first"}, {"s", '2', "first"}, {"d", '1', "@"}, {"j", '1', "kept"}};
  int sent = 0;
  for (const auto& [instrument, hedgeFlag, tradingCode] : cases) {
    OrderInsertRecord order = Order("1", 1, 1, instrument);
    order.hedgeFlags[0] = hedgeFlag;
    Insert(order, ++sent);
    EXPECT_EQ(front.WaitFor(6021, sent).Field(15), tradingCode) << sent;
  }
}

}  // namespace
}  // namespace QuendrixAPI::test
