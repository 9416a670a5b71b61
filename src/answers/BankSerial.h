#pragma once

#include <algorithm>
#include <string_view>

namespace QuendrixAPI {

inline constexpr std::string_view kTradeCodeBankToFuture = "202001";
inline constexpr std::string_view kTradeCodeFutureToBank = "202002";
inline constexpr std::string_view kTradeCodeBankBalance = "204002";

// The server writes a transfer's serial behind the eight digits of its day.
inline std::string_view BankSerialOf(std::string_view dayAndSerial) {
  return dayAndSerial.substr(std::min<std::size_t>(8, dayAndSerial.size()));
}

}  // namespace QuendrixAPI
