#pragma once

#include <compare>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "api/QXTradeAPI.h"

namespace QuendrixAPI {

// An exchange has three codes: the API's id, such as "SHFE", the server's own code, and a second code.
enum ExchangeTranslation {
  kServerCodeToId = 0,
  kIdToServerCode = 1,
  kSecondCodeToId = 2,
  kServerCodeToSecondCode = 3,
  kIdToSecondCode = 4,
  kSecondCodeToServerCode = 5,
};

// Exchanges are given as the server's code.
enum InstrumentLookup {
  kExchangeInstrumentOfInstrument = 0,
  kInstrumentOfExchangeInstrument = 1,
  kExchangeOfExchangeInstrument = 2,
  kMultipleOfInstrument = 3,
  kExchangeOfInstrument = 4,
  kProductOfInstrument = 5,
  kExchangeOfProduct = 6,
};

struct CExchangeInfo {
  char exchangeId[9];
  char secondCode[13];
  char name[51];
};

struct CTradingCodeKey {
  auto operator<=>(const CTradingCodeKey&) const = default;

  std::string exchange;  // the server's code
  char hedgeFlag;        // the API's code, or NUL for any
};

// What the server says about itself at login. One thread fills it; from then on it is shared and only read.
// Lookups give an empty text when nothing matches.
class ReferenceTables {
 public:
  template <class Value>
  using TextMap = std::map<std::string, Value, std::less<>>;

  // A key that is already there keeps its first entry.
  void AddExchange(std::string_view serverCode, const CExchangeInfo& exchange);
  void AddInstrument(const InstrumentRecord& instrument);
  void AddTradingCode(const CTradingCodeKey& key, std::string_view tradingCode);
  void AddBankAccount(std::string_view bank, std::string_view account);

  std::string TranslateExchangeCode(std::string_view text, ExchangeTranslation mode) const;
  std::string LookupInstrument(std::string_view text, InstrumentLookup kind) const;
  bool HasInstrument(std::string_view instrument) const { return m_instruments.contains(instrument); }
  // The code for the hedge flag, else the exchange's first code, else "@".
  std::string GetTradingCode(const CTradingCodeKey& key) const;
  std::string GetBankAccount(std::string_view bank) const;

  // The `exchange` of each record is the server's code.
  const TextMap<InstrumentRecord>& GetInstrumentTable() const { return m_instruments; }

 private:
  const InstrumentRecord* FindInstrument(std::string_view text, InstrumentLookup kind) const;

  TextMap<CExchangeInfo> m_exchanges;
  TextMap<InstrumentRecord> m_instruments;
  std::map<CTradingCodeKey, std::string> m_tradingCodes;
  TextMap<std::string> m_bankAccounts;
};

}  // namespace QuendrixAPI
