#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/InlineVector.h"
#include "common/Numbers.h"
#include "common/Strings.h"

namespace QuendrixAPI {

// The fields of one record of the back end's text protocol. An empty piece or a missing field reads as a single blank.
// Texts handed out are NUL-terminated and stay valid until the list is changed.
class CSList {
 public:
  static constexpr std::size_t kMaxFieldLength = 4096;

  CSList() = default;
  explicit CSList(std::string_view text, char separator = '|') { Split(text, separator); }

  // Replaces the contents by the pieces of the text, which ends at its first NUL.
  bool Split(std::string_view text, char separator = '|');
  bool Add(std::string_view text);
  // Ignored when the list has no such field.
  void SetAt(std::string_view text, int index);
  void Clear();

  int GetCount() const { return static_cast<int>(m_fields.Size()); }
  const char* GetAt(int index) const { return Text(index).data(); }
  std::string_view Text(int index) const;
  char Code(int index) const { return *GetAt(index); }
  int Int(int index) const { return ToInt(Text(index)); }
  double Double(int index) const { return ToDouble(Text(index)); }
  double Price(int index) const { return StrToPrice(Text(index)); }
  bool IsBlank(int index) const { return IsBlankString(Text(index)); }

  // The fields joined by '|', each trimmed first when `trim` is set.
  std::string Join(bool trim = false) const;
  // Empties the list and wipes what it held, for a request that carries a password.
  void Wipe() {
    m_storage.Wipe();
    m_fields.Clear();
  }
  // Joins into a buffer and returns the text's length plus one, or 0 for an empty list or a text that does not fit.
  unsigned GetBuff(char* buffer, std::size_t size, bool trim) const;

 private:
  struct Field {
    std::uint32_t offset;
    std::uint32_t length;
  };

  bool Has(int index) const { return index >= 0 && index < GetCount(); }
  Field Store(std::string_view text);
  void AddPiece(std::size_t begin, std::size_t end);

  // Sized so that an ordinary record needs no allocation.
  InlineVector<char, 1024> m_storage;
  InlineVector<Field, 100> m_fields;
};

// The fields of a request that carries a password, wiped when the list goes.
class SecretList : public CSList {
 public:
  using CSList::CSList;
  SecretList(const SecretList&) = delete;
  SecretList& operator=(const SecretList&) = delete;
  ~SecretList() { Wipe(); }
};

}  // namespace QuendrixAPI
