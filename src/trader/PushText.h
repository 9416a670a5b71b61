#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/CSList.h"
#include "push/PushFields.h"

namespace QuendrixAPI {

// A pushed record that the library builds itself, from an answer or a row. It ends with the highest field that was
// set, and the fields that were not set are empty.
class PushText {
 public:
  // "B|||<topic>"
  explicit PushText(int topic);

  PushText& Set(int field, std::string_view text);
  PushText& Set(int field, char code) { return Set(field, {&code, 1}); }
  PushText& Set(int field, int number) { return Set(field, std::to_string(number)); }

  // Fills `field` and those behind it with the source's fields that are listed, or that run from `first` to `last`.
  PushText& Copy(int field, const CSList& source, std::initializer_list<int> sourceFields);
  PushText& CopyRun(int field, const CSList& source, int first, int last);

  // Makes the record at least this long.
  PushText& EndAt(int lastField);

  std::string Text() const { return m_fields.Join(); }

 private:
  CSList m_fields;
};

// The start of a record that stands for a row of the server's: "B|||<topic>|QhSrvAll".
PushText RowText(int topic);
// The same, marked as the snapshot of an initial load.
PushText SnapshotText(int topic);

}  // namespace QuendrixAPI
