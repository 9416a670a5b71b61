#pragma once

#include <string>
#include <string_view>

#include "support/StandInFront.h"

// A made-up broker that a real client can log in to. TradingDay adds the trading.
namespace QuendrixAPI::test {

struct BrokerProfile {
  std::string broker = "9000";
  std::string user = "800001";  // the one that tests use; any other user with the password may log in too
  std::string password = "open-sesame";
  std::string tradingDay = "20270104";
  bool sysMode = false;  // announces SYS_MODE=3: only 6018 lists instruments, hedge flags are the API's own
  bool pa5457 = false;   // announces PA5457=YES: the V8 push engine, and a stream check for the loads
  std::string permissions = "11111";  // field 17 of the login answer: its fifth character is the order permission
  bool raisesLogLevel = false;        // has the client log at level 1
  std::string flowControl = "0,0";    // requests in one second and in five; 0 is no limit
  double funds = 1e9;                 // each account's balance at the start of a TradingDay
  // A TradingDay then gives out numbers that no earlier run of it gave out, so that a client's stored streams take none
  // of its records for ones that the client has had: orders and fills are counted on from the clock, and the private
  // stream under PA5457 goes on after the position that the account's first client resumes from. Otherwise each run
  // numbers from the start, as the tests expect.
  bool numbersOnFromEarlierRuns = false;
  // Under PA5457, how many private records before the asked position a stream check sends again.
  int resentBeforeAsked = 0;
};

struct StandInExchange {
  const char* id;    // the API's
  const char* code;  // the server's
  const char* name;
  const char* secondCode;
  const char* tradingCode;  // every user's, for hedge flag '1'
};

inline constexpr StandInExchange kShfe = {"SHFE", "S", "sfe", "11", "10000011"};
inline constexpr StandInExchange kDce = {"DCE", "D", "dce", "12", "10000012"};
inline constexpr StandInExchange kCzce = {"CZCE", "Z", "czce", "13", "10000013"};
inline constexpr StandInExchange kCffex = {"CFFEX", "J", "cffex", "14", "10000014"};
inline constexpr StandInExchange kStandInExchanges[] = {kShfe, kDce, kCzce, kCffex};

struct StandInInstrument {
  const char* id;
  StandInExchange exchange;
  const char* product;
  const char* delivery;  // year and month
  int multiple;
  double tick;
  double price;       // where the market stands all day
  double strike = 0;  // of a call option
  const char* underlying = "";
};

inline constexpr StandInInstrument kFuture = {"qa2703", kShfe, "qa", "2703", 10, 0.5, 3500};
inline constexpr StandInInstrument kNearLeg = {"qm2703", kDce, "qm", "2703", 10, 1, 3000};
inline constexpr StandInInstrument kFarLeg = {"qm2705", kDce, "qm", "2705", 10, 1, 3050};
inline constexpr StandInInstrument kOption = {"qm2703-C-3000", kDce, "qm_o", "2703", 10, 0.25, 80, 3000, kNearLeg.id};
inline constexpr StandInInstrument kCzceFuture = {"QC2705", kCzce, "QC", "2705", 5, 5, 14000};
inline constexpr StandInInstrument kStandInInstruments[] = {kFuture, kNearLeg, kFarLeg, kOption, kCzceFuture};
// Of kNearLeg and kFarLeg.
inline constexpr char kCombination[] = "SP qm2703&qm2705";

inline constexpr char kSystemName[] = "StandInBroker";
inline constexpr char kFrontName[] = "stand-in-front";  // the client's front number is its HashString
inline constexpr char kServerTime[] = "09:00:00";       // every exchange's clock too
inline constexpr char kBank[] = "1";
inline constexpr char kBankAccount[] = "6200000000000001";
// Each accepted login takes the next one, those of query connections too.
inline constexpr int kFirstSessionNo = 5001;
inline constexpr int kWrongPassword = 1001;

// Scripts everything that a login asks for: the login itself (6011), flow control (5019), system parameters (9901),
// exchanges (6038), instruments (6153, 6018, 6105), trading codes (6040), bank accounts (6042), clocks (6030, 6037),
// the stream check (5457) and initial loads without rows (6026, 6145, 6257, 6036, 6013); also logout (6061) and the
// settlement confirmation (6071). A later front.On(...) replaces any of them.
void ScriptLogin(StandInFront& front, const BrokerProfile& profile = {});

// Accepts a stream check and announces the number that the next new private record will carry.
void AnswerStreamCheck(const Call& call, const BrokerProfile& profile, int nextSequence);

// The start of a server's record with this number in its stream, such as "B|1|1,7|15002".
Row StreamRecord(int topic, int sequence);

}  // namespace QuendrixAPI::test
