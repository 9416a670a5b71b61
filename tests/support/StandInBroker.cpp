/*
 * Scripts a StandInFront to behave like a broker during login, with answers built from a
 * BrokerProfile and the tables of exchanges and instruments. ScriptLogin installs a rule for each
 * function number; the handlers run later, when requests arrive, on copies of the profile, so a
 * changed profile takes effect only with another ScriptLogin. That call puts its rules ahead of
 * the earlier lasting ones and starts with fresh session state.
 */
#include "support/StandInBroker.h"

#include <memory>
#include <set>

namespace QuendrixAPI::test {
namespace {

constexpr int kUserField = 6;
constexpr int kPasswordField = 7;
constexpr int kExchangeFilterField = 8;
constexpr int kTopicWithoutCallback = 15010;
constexpr int kResumeMark = 2;

// Only the front's thread touches it.
struct Sessions {
  int nextNumber = kFirstSessionNo;
  std::set<std::string> confirmedUsers;
};

void ScriptSessions(StandInFront& front, const BrokerProfile& profile) {
  // Shared by the login and the confirmation handlers, which keep it alive as long as their rules.
  // Another ScriptLogin makes a new one, so session numbers start at 5001 again and confirmations
  // are forgotten.
  const auto sessions = std::make_shared<Sessions>();
  front.On(6011).Handle([profile, sessions](const Call& call) {
    if (call.Field(kPasswordField) != profile.password) return call.Refuse(kWrongPassword, "wrong password");
    // Field 14 is 1 for a user whose settlement confirmation (6071) has come in and 0 otherwise,
    // as a set counts a key at most once.
    call.Answer(Row("Y")
                    .Set(14, sessions->confirmedUsers.count(call.Field(kUserField)))
                    .Set(16, profile.raisesLogLevel ? ",,,1" : "")
                    .Set(17, profile.permissions)
                    .Set(23, kSystemName)
                    .Set(39, "token")
                    .Set(41, sessions->nextNumber++)
                    .Set(43, {profile.tradingDay, ""}));
  });
  front.On(6071).Handle([sessions](const Call& call) {
    sessions->confirmedUsers.insert(call.Field(kUserField));
    call.Answer("Y|");
  });
  front.On(6061).Answer("Y|");
}

Row SystemParameters(const BrokerProfile& profile) {
  const std::string parameters =
      Concat({"SYS_MODE=", profile.sysMode ? "3" : "1", ",PA5457=", profile.pa5457 ? "YES" : "NO"});
  return Row("Y").Set(8, {kFrontName, parameters, ""});
}

Row ExchangeRow(const StandInExchange& exchange) {
  return Row().Set(3, {exchange.code, exchange.id, exchange.name, exchange.secondCode});
}

Row TradingCodeRow(const StandInExchange& exchange) {
  return Row().Set(4, {exchange.code, exchange.tradingCode, 1, exchange.secondCode, '0'});
}

Row ClockRow(const StandInExchange& exchange) { return Row().Set(3, exchange.secondCode).Set(5, 0); }

// An empty filter field gives a row for every exchange, "D" gives only the DCE row, and an unknown
// code gives a valid answer with no rows.
void ScriptRowPerExchange(StandInFront& front, int function, Row (*makeRow)(const StandInExchange&)) {
  front.On(function).Handle([makeRow](const Call& call) {
    const std::string wanted = call.Field(kExchangeFilterField);
    std::vector<Row> rows;
    for (const StandInExchange& exchange : kStandInExchanges) {
      if (wanted.empty() || wanted == exchange.code) rows.push_back(makeRow(exchange));
    }
    call.Rows(std::move(rows));
  });
}

Row InstrumentRow(const StandInInstrument& instrument) {
  Row row = Row()
                .Set(3, instrument.exchange.code)
                .Set(5, {instrument.id, Concat({instrument.id, " name"}), instrument.multiple})
                .Set(10, {instrument.delivery, 500})
                .Set(13, instrument.product)
                .Set(15, instrument.tick)
                .Set(21, {'0', '0'})
                .Set(27, {"20260316", Concat({"20", instrument.delivery, "15"})})
                .Set(32, {1, 50, 1});
  // Overwrites the '0' that field 22 got above. For kOption this leaves '1' in 22, 'C' in 24, 3000
  // in 25 and qm2703 in 29; a strike of 0 marks an instrument that is no option.
  if (instrument.strike != 0) row.Set(22, '1').Set(24, {'C', instrument.strike}).Set(29, instrument.underlying);
  return row;
}

void ScriptInstruments(StandInFront& front) {
  std::vector<Row> rows;
  for (const StandInInstrument& instrument : kStandInInstruments) rows.push_back(InstrumentRow(instrument));
  // Lists nothing whatever sysMode says, so the instruments come from 6018 in both modes.
  front.On(6153).Rows({});
  front.On(6018).Rows(std::move(rows));
  front.On(6105).Rows({Row()
                           .Set(3, {kDce.code, "SP"})
                           .Set(6, {kCombination, Concat({kCombination, " name"}), kNearLeg.id, kFarLeg.id})
                           .Set(14, kNearLeg.tick)});
}

}  // namespace

void ScriptLogin(StandInFront& front, const BrokerProfile& profile) {
  ScriptSessions(front, profile);
  front.On(5019).Answer(Row("Y").Set(5, {profile.flowControl, ""}));
  front.On(9901).Answer(SystemParameters(profile));
  ScriptRowPerExchange(front, 6038, ExchangeRow);
  ScriptInstruments(front);
  ScriptRowPerExchange(front, 6040, TradingCodeRow);
  // The back end announces one bank account more than it sends.
  front.On(6042).Rows({Row().Set(4, kBank).Set(6, kBankAccount)}, 2);
  front.On(6030).Answer(Row("Y").Set(4, profile.tradingDay).Set(9, {kServerTime, ""}));
  ScriptRowPerExchange(front, 6037, ClockRow);
  // The next number is 1, as the login rules alone send no private record.
  front.On(5457).Handle([profile](const Call& call) { AnswerStreamCheck(call, profile, 1); });
  for (const int initialLoad : {6026, 6145, 6257, 6036, 6013}) front.On(initialLoad).Rows({});
}

void AnswerStreamCheck(const Call& call, const BrokerProfile& profile, int nextSequence) {
  // The answer goes first, then the announcement. For a nextSequence of 8 the pushed text is
  // "B|2|1,0/8|15010".
  call.Front().MergeWrites([&] {
    call.Answer(Row("Y").Set(5, {profile.tradingDay, 1, 1, ""}));
    // With the number 0 the announcement takes no place in either stream.
    call.Push(Row::Topic(kTopicWithoutCallback).Set(1, {kResumeMark, "1,0/" + std::to_string(nextSequence)}).AsPush());
  });
}

Row StreamRecord(int topic, int sequence) { return Row::Topic(topic).Set(1, {1, "1," + std::to_string(sequence)}); }

}  // namespace QuendrixAPI::test
