#include "fuzz/CheckCallback.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "fuzz/Fuzzing.h"

namespace QuendrixAPI::test {
namespace {

struct Texts {
  template <class... Members>
  static bool AreTerminated(const Members&... members) {
    return (IsTerminated(members) && ...);
  }

  static bool IsTerminated(double) { return true; }

  template <class Element, std::size_t N>
  static bool IsTerminated(const Element (&array)[N]) {
    if constexpr (std::is_same_v<Element, char>) {
      return std::memchr(array, '\0', N) != nullptr;
    } else {
      return std::all_of(array, array + N, [](const Element& element) { return IsTerminated(element); });
    }
  }

#define QX_RECORD(Record, ...) \
  static bool IsTerminated(const Record& r) { return AreTerminated(__VA_ARGS__); }
#include "RecordMembers.inc"
#undef QX_RECORD
};

// False for a record of an unknown type.
bool HasTerminatedTexts(const std::any& record) {
#define QX_RECORD(Record, ...) \
  if (record.type() == typeid(Record)) return Texts::IsTerminated(*std::any_cast<Record>(&record));
#include "RecordMembers.inc"
#undef QX_RECORD
  return false;
}

}  // namespace

void CheckCallback(const Callback& callback) {
  Require(callback.errorText.size() < sizeof ErrorRecord::errorText, "the error text is terminated");
  Require(!callback.HasRecord() || HasTerminatedTexts(callback.record), callback.name + " has terminated texts");
}

}  // namespace QuendrixAPI::test
