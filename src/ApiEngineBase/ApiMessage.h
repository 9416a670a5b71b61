#pragma once

#include <any>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "ApiEngineBase/AnswerKeys.h"
#include "common/Secret.h"

namespace QuendrixAPI {

// A request, an answer row, a refusal, a link event or a pushed record on its way to another thread. It owns all it
// carries, and takes only the room that needs: a slow client can have a day's pushes waiting.
struct CApiMessage {
  static constexpr std::size_t kMaxTextLength = 2047;

  // Cuts a text that is too long, and says so in the log.
  void SetText(std::string_view newText);

  // The client's request record, or a zeroed one when the message carries none of that type.
  template <class Record>
  Record RecordAs() const {
    const Record* kept = KeptRecord<Record>();
    return kept != nullptr ? *kept : Record{};
  }
  // The message's own copy of the client's request record, or null: for a record with a password, which a copy would
  // leave on the stack.
  template <class Record>
  const Record* KeptRecord() const {
    if (const auto* copy = std::any_cast<Record>(&record)) return copy;
    const auto* wiped = std::any_cast<WipedRecord<Record>>(&record);
    return wiped != nullptr ? &wiped->value : nullptr;
  }

  int instanceId = 0;
  int key = 0;  // an AnswerKey, a TopicNumber or a RefusalKind
  int requestId = 0;
  bool isLast = true;
  SecretText text{};  // a request carries the password
  std::any record{};
  // When the client made the request, which the thread that takes it up must not send late. Other messages carry no
  // time and are never late.
  std::chrono::steady_clock::time_point madeAt = std::chrono::steady_clock::time_point::max();
  bool isReplayed = false;  // a pushed record that the day's store gives again at login, not one from the server
};

}  // namespace QuendrixAPI
