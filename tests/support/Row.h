#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace QuendrixAPI::test {

// One field's text, from a text, a character or a number.
struct FieldText {
  FieldText(std::string value) : text(std::move(value)) {}
  FieldText(std::string_view value) : text(value) {}
  FieldText(const char* value) : text(value) {}
  FieldText(char value) : text(1, value) {}
  FieldText(std::integral auto value) : text(std::to_string(value)) {}
  FieldText(double value);

  std::string text;
};

// An answer, a row or a pushed record, with its fields numbered as the library numbers them: the leading "A" or "B" is
// field 0, and the content begins at field 3.
//
//   Row("Y|a|b")    Row().Set(3, "Y").Set(41, 7)    Row::Numbered(46).Set(8, 'a')    Row::Topic(15005).Set(9, "x")
class Row {
 public:
  static constexpr int kFirstField = 3;

  Row() = default;
  // The text holds the fields from field 3 on.
  Row(std::string_view text);
  Row(const std::string& text) : Row(std::string_view(text)) {}
  Row(const char* text) : Row(std::string_view(text)) {}

  // Each field from 3 to `lastField` holds 100 plus its number, which reads as a text, an int or a double. A reader
  // that takes the wrong field gets the wrong value.
  static Row Numbered(int lastField);
  // The start of a pushed record. The server's topics are 15xxx.
  static Row Topic(int topic) { return Row().Set(kFirstField, topic); }

  Row& Set(int field, FieldText value);
  // Sets neighbouring fields, from `firstField` on.
  Row& Set(int firstField, std::initializer_list<FieldText> values);
  // Empty for a field that was never set.
  std::string_view Get(int field) const;

  // The whole text. An answer's fields 1 and 2 are those of its request.
  std::string AsAnswer(std::string_view field1 = "", std::string_view field2 = "") const;
  std::string AsPush() const;

 private:
  std::string Join(char kind, std::string_view field1, std::string_view field2) const;

  std::vector<std::string> m_fields;
};

}  // namespace QuendrixAPI::test
