/*
 * Keeps exchanges, instruments, trading codes and bank accounts in sorted maps and answers text
 * lookups from them. An instrument is found directly by its key, or by another property through a
 * scan, whose direction decides between several matches. LookupInstrument lets FindInstrument
 * choose the record and then chooses the field by the same kind, so a new kind must be handled in
 * both.
 */
#include "trader/ReferenceTables.h"

#include <algorithm>
#include <limits>

#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

// Takes iterators of either direction, so the caller decides which of several matches wins. The
// pointer is to the map's own element, which later insertions do not move.
template <class Iterator, class Matches>
const InstrumentRecord* FindFirst(Iterator begin, Iterator end, Matches matches) {
  const auto found = std::find_if(begin, end, [&](const auto& entry) { return matches(entry.second); });
  return found != end ? &found->second : nullptr;
}

}  // namespace

void ReferenceTables::AddExchange(std::string_view serverCode, const CExchangeInfo& exchange) {
  m_exchanges.emplace(serverCode, exchange);
}

void ReferenceTables::AddInstrument(const InstrumentRecord& instrument) {
  m_instruments.emplace(instrument.instrument, instrument);
}

void ReferenceTables::AddTradingCode(const CTradingCodeKey& key, std::string_view tradingCode) {
  m_tradingCodes.emplace(key, tradingCode);
}

void ReferenceTables::AddBankAccount(std::string_view bank, std::string_view account) {
  m_bankAccounts.emplace(bank, account);
}

std::string ReferenceTables::TranslateExchangeCode(std::string_view text, ExchangeTranslation mode) const {
  // An exchange that we have no id for is held with an empty one, which "no exchange given" must not select.
  if (text.empty()) return {};

  // Backwards, because of several exchanges with one code the last wins.
  for (auto entry = m_exchanges.rbegin(); entry != m_exchanges.rend(); ++entry) {
    const std::string& serverCode = entry->first;
    const CExchangeInfo& exchange = entry->second;
    // At most one of these six tests applies to a mode, and the first entry that matches ends the
    // search, even if the code it gives is empty.
    if (mode == kServerCodeToId && text == serverCode) return exchange.exchangeId;
    if (mode == kServerCodeToSecondCode && text == serverCode) return exchange.secondCode;
    if (mode == kIdToServerCode && text == exchange.exchangeId) return serverCode;
    if (mode == kIdToSecondCode && text == exchange.exchangeId) return exchange.secondCode;
    if (mode == kSecondCodeToId && text == exchange.secondCode) return exchange.exchangeId;
    if (mode == kSecondCodeToServerCode && text == exchange.secondCode) return serverCode;
  }
  return {};
}

const InstrumentRecord* ReferenceTables::FindInstrument(std::string_view text, InstrumentLookup kind) const {
  if (kind == kInstrumentOfExchangeInstrument || kind == kExchangeOfExchangeInstrument) {
    // Several instruments may share an exchange instrument; from the back, the one with the
    // greatest key wins.
    return FindFirst(m_instruments.rbegin(), m_instruments.rend(),
                     [&](const InstrumentRecord& each) { return text == each.exchangeInstrument; });
  }
  if (kind == kExchangeOfProduct) {
    // Any instrument of the product will do to tell its exchange, so the first in key order is
    // taken.
    return FindFirst(m_instruments.begin(), m_instruments.end(),
                     [&](const InstrumentRecord& each) { return text == each.product; });
  }
  const auto found = m_instruments.find(text);
  return found != m_instruments.end() ? &found->second : nullptr;
}

std::string ReferenceTables::LookupInstrument(std::string_view text, InstrumentLookup kind) const {
  const InstrumentRecord* const found = FindInstrument(text, kind);
  if (found == nullptr) return {};
  switch (kind) {
    case kExchangeInstrumentOfInstrument:
      return found->exchangeInstrument;
    case kInstrumentOfExchangeInstrument:
      return found->instrument;
    case kMultipleOfInstrument:
      return std::to_string(found->volumeMultiple);
    case kProductOfInstrument:
      return found->product;
    case kExchangeOfExchangeInstrument:
    case kExchangeOfInstrument:
    case kExchangeOfProduct:
      return found->exchange;
  }
  // Reached only with a value outside the enumeration, since each enumerator returns above.
  return {};
}

std::string ReferenceTables::GetTradingCode(const CTradingCodeKey& key) const {
  auto found = m_tradingCodes.find(key);
  if (found == m_tradingCodes.end()) {
    // The least char sorts before or level with each hedge flag, so this finds the exchange's
    // first code whatever its flag.
    found = m_tradingCodes.lower_bound({key.exchange, std::numeric_limits<char>::min()});
  }
  // The lower bound may lie in the next exchange: with codes for "B" only, a search for "A" stops
  // at "B", and the comparison turns that into "@".
  return found != m_tradingCodes.end() && found->first.exchange == key.exchange ? found->second : "@";
}

std::string ReferenceTables::GetBankAccount(std::string_view bank) const {
  const auto found = m_bankAccounts.find(bank);
  return found != m_bankAccounts.end() ? found->second : std::string();
}

}  // namespace QuendrixAPI
