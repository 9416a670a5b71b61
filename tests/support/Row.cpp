/*
 * Builds the '|'-separated texts that the tests' server end sends. Fields are kept in a vector
 * indexed by field number, and Join writes the kind and fields 1 and 2 itself before it appends
 * the stored fields from 3 on.
 */
#include "support/Row.h"

#include <charconv>

namespace QuendrixAPI::test {
namespace {

constexpr std::size_t kUsualFieldCount = 56;
constexpr std::size_t kUsualLength = 256;

}  // namespace

FieldText::FieldText(double value) {
  char digits[400];
  // Without a precision, to_chars writes the shortest text that reads back as the same value: 0.5
  // gives "0.5" and 1e9 gives "1000000000". The buffer holds any finite double in this notation.
  text.assign(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr);
}

// Starts with four places so that field 3 exists even for an empty text; "Y|" gives "Y" in field 3
// and an empty field 4.
Row::Row(std::string_view text) : m_fields(kFirstField + 1) {
  for (const char character : text) {
    if (character == '|') {
      m_fields.emplace_back();
    } else {
      m_fields.back() += character;
    }
  }
}

Row Row::Numbered(int lastField) {
  Row row;
  for (int field = lastField; field >= kFirstField; --field) row.Set(field, 100 + field);
  return row;
}

Row& Row::Set(int field, FieldText value) {
  m_fields.reserve(kUsualFieldCount);
  if (field >= std::ssize(m_fields)) m_fields.resize(field + 1);
  m_fields[field] = std::move(value.text);
  return *this;
}

Row& Row::Set(int firstField, std::initializer_list<FieldText> values) {
  for (const FieldText& value : values) Set(firstField++, value);
  return *this;
}

std::string_view Row::Get(int field) const {
  return field < std::ssize(m_fields) ? std::string_view(m_fields[field]) : std::string_view();
}

std::string Row::AsAnswer(std::string_view field1, std::string_view field2) const { return Join('A', field1, field2); }

std::string Row::AsPush() const { return Join('B', Get(1), Get(2)); }

std::string Row::Join(char kind, std::string_view field1, std::string_view field2) const {
  std::string text{kind, '|'};
  text.reserve(kUsualLength);
  text.append(field1).append("|").append(field2);
  for (std::size_t field = kFirstField; field < m_fields.size(); ++field) {
    text += '|';
    text += m_fields[field];
  }
  return text;
}

}  // namespace QuendrixAPI::test
