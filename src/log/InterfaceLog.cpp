#include "log/InterfaceLog.h"

#include <charconv>
#include <iterator>

#include "log/AddressMask.h"
#include "log/LogLine.h"

// The lines of the calls that carry no record.
namespace QuendrixAPI {
namespace {

std::string_view OrNull(const char* text) { return text != nullptr ? text : "NULL"; }

void WriteValue(std::string_view function, const LogField& value, int level) {
  LogLine().Title(function).Add(value).Write(level);
}

void WriteAddress(std::string_view function, const char* address, int level) {
  WriteValue(function, std::string_view(MaskProxyPassword(OrNull(address))), level);
}

void WritePresence(std::string_view title, const void* object, int level) {
  LogLine().Text(title).Text(object != nullptr ? "" : " is NULL!").Write(level);
}

}  // namespace

void CInterfaceLog::CreateFtdcTraderApi_log(const char* flowPath, char flag, int level) {
  LogLine().Title(__func__).Add(OrNull(flowPath)).Add(FlagWord(flag == 1)).Write(level);
}

void CInterfaceLog::Release_log(int instanceId, int slot, int level) {
  LogLine().Title(__func__).Add(instanceId).Add(slot).Write(level);
}

void CInterfaceLog::Init_log(int level) { LogLine().Text("Init").Write(level); }

void CInterfaceLog::Join_log(int level) { LogLine().Text("Join").Write(level); }

void CInterfaceLog::GetTradingDay_log(const char* tradingDay, int level) {
  WriteValue(__func__, OrNull(tradingDay), level);
}

void CInterfaceLog::RegisterFront_log(const char* address, int level) { WriteAddress(__func__, address, level); }

void CInterfaceLog::RegisterNameServer_log(const char* address, int level) { WriteAddress(__func__, address, level); }

void CInterfaceLog::RegisterSpi_log(const void* spi, int level) {
  WritePresence("CInterfaceLog::RegisterSpi_log", spi, level);
}

void CInterfaceLog::SubscribePrivateTopic_log(int resumeType, int level) { WriteValue(__func__, resumeType, level); }

void CInterfaceLog::SubscribePublicTopic_log(int resumeType, int level) { WriteValue(__func__, resumeType, level); }

void CInterfaceLog::LoadExtApi_log(const void* extension, const char* /*name*/, int level) {
  WritePresence("LoadExtApi", extension, level);
}

void CInterfaceLog::OnFrontConnected_log(int level) { LogLine().Text("OnFrontConnected").Write(level); }

void CInterfaceLog::OnFrontDisconnected_log(int reason, int level) {
  char digits[2 * sizeof(reason)];
  const char* end = std::to_chars(digits, std::end(digits), static_cast<unsigned>(reason), 16).ptr;
  LogLine().Title(__func__).Text("0x").Add(std::string_view(digits, end - digits)).Write(level);
}

}  // namespace QuendrixAPI
