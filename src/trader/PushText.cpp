/*
 * Builds a pushed record field by field: each setter first lengthens the record to reach its
 * field, so fields can be set in any order.
 */
#include "trader/PushText.h"

namespace QuendrixAPI {

PushText::PushText(int topic) { Set(push_field::kKind, "B").Set(push_field::kTopic, topic); }

PushText& PushText::Set(int field, std::string_view text) {
  EndAt(field).m_fields.SetAt(text, field);
  return *this;
}

PushText& PushText::Copy(int field, const CSList& source, std::initializer_list<int> sourceFields) {
  // The target moves on with each source field: Copy(5, source, {2, 9}) fills 5 from 2 and 6 from
  // 9.
  for (const int sourceField : sourceFields) Set(field++, source.Text(sourceField));
  return *this;
}

PushText& PushText::CopyRun(int field, const CSList& source, int first, int last) {
  for (int sourceField = first; sourceField <= last; ++sourceField) Set(field++, source.Text(sourceField));
  return *this;
}

// Fields count from 0, so reaching field 3 takes four of them. A longer record is left as it is.
PushText& PushText::EndAt(int lastField) {
  while (m_fields.GetCount() <= lastField) m_fields.Add("");
  return *this;
}

PushText RowText(int topic) { return PushText(topic).Set(push_field::kSource, "QhSrvAll"); }

PushText SnapshotText(int topic) { return RowText(topic).Set(push_field::kMark, kSnapshotMark); }

}  // namespace QuendrixAPI
