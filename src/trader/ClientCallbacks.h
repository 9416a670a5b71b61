#pragma once

#include <atomic>
#include <tuple>
#include <type_traits>

#include "api/QXTradeAPI.h"
#include "log/Log.h"

namespace QuendrixAPI {

template <class Spi, class Record>
using AnswerCallback = void (Spi::*)(const Record*, ErrorRecord*, int, bool);
template <class Spi, class Record>
using PushCallback = void (Spi::*)(const Record*);

template <class Record>
using AnswerLog = std::type_identity_t<void (*)(const Record*, const ErrorRecord*, int, bool, int)>;
template <class Record>
using PushLog = std::type_identity_t<void (*)(const Record*, int)>;

// For a callback that has no line in the interface log.
inline constexpr std::nullptr_t kNoLog = nullptr;

enum DisconnectReason { kReasonLinkLost = 0x2001, kReasonClosedByServer = 0x2004 };

// The client's four callback objects, and the only way to them. Each call is followed by its line in the interface
// log; when the object is not registered, both are skipped.
class ClientCallbacks {
 public:
  template <class Spi>
  void Set(Spi* spi) {
    std::get<std::atomic<Spi*>>(m_objects) = spi;
  }

  template <class Spi>
  Spi* Get() const {
    return std::get<std::atomic<Spi*>>(m_objects);
  }

  template <class Spi, class Record>
  void Respond(AnswerCallback<Spi, Record> callback, AnswerLog<Record> log, const std::type_identity_t<Record>* record,
               const ErrorRecord& error, int requestId, bool isLast) const {
    Spi* const spi = Get<Spi>();
    if (spi == nullptr) return;
    ErrorRecord writable = error;
    (spi->*callback)(record, &writable, requestId, isLast);
    if (log != nullptr) log(record, &error, requestId, isLast, kApiLogLevel);
  }

  template <class Spi, class Record>
  void Notify(PushCallback<Spi, Record> callback, PushLog<Record> log, const Record& record) const {
    Spi* const spi = Get<Spi>();
    if (spi == nullptr) return;
    (spi->*callback)(&record);
    if (log != nullptr) log(&record, kApiLogLevel);
  }

  void OnFrontConnected() const;
  void OnFrontDisconnected(DisconnectReason reason, bool isLogged = true) const;
  void OnRspError(const ErrorRecord& error, int requestId) const;

 private:
  std::tuple<std::atomic<CThostFtdcTraderSpi*>, std::atomic<CQXCosSpi*>, std::atomic<CQXOptionSpi*>,
             std::atomic<CQXVocSpi*>>
      m_objects;
};

}  // namespace QuendrixAPI
