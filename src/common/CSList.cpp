#include "common/CSList.h"

#include <algorithm>
#include <limits>

namespace QuendrixAPI {
namespace {

constexpr std::string_view kBlank = " ";
// The offset of a field that is the blank and so takes no storage.
constexpr std::uint32_t kBlankOffset = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// The text is copied once and cut in place: each separator becomes the NUL that ends its field.
bool CSList::Split(std::string_view text, char separator) {
  Clear();
  Store(text);
  const char* const copy = &m_storage[0];
  for (std::size_t begin = 0, end = 0;; begin = ++end) {
    while (copy[end] != separator && copy[end] != '\0') ++end;
    const bool last = copy[end] == '\0';
    AddPiece(begin, end);
    if (last) return true;
  }
}

bool CSList::Add(std::string_view text) {
  m_fields.Append(Store(text));
  return true;
}

void CSList::SetAt(std::string_view text, int index) {
  if (Has(index)) m_fields[index] = Store(text);
}

void CSList::Clear() {
  m_storage.Clear();
  m_fields.Clear();
}

std::string_view CSList::Text(int index) const {
  if (!Has(index)) return kBlank;
  const Field field = m_fields[index];
  return field.offset == kBlankOffset ? kBlank : std::string_view(&m_storage[field.offset], field.length);
}

std::string CSList::Join(bool trim) const {
  std::string joined;
  joined.reserve(m_storage.Size() + m_fields.Size());
  for (int index = 0; index < GetCount(); ++index) {
    if (index > 0) joined += '|';
    joined += trim ? Trimmed(Text(index)) : Text(index);
  }
  return joined;
}

unsigned CSList::GetBuff(char* buffer, std::size_t size, bool trim) const {
  if (buffer == nullptr || size == 0) return 0;
  *buffer = '\0';
  const std::string joined = Join(trim);
  if (GetCount() == 0 || joined.size() >= size) return 0;
  std::memcpy(buffer, joined.c_str(), joined.size() + 1);
  return static_cast<unsigned>(joined.size() + 1);
}

CSList::Field CSList::Store(std::string_view text) {
  const Field field{static_cast<std::uint32_t>(m_storage.Size()), static_cast<std::uint32_t>(text.size())};
  m_storage.Append(text.data(), text.size());
  m_storage.Append('\0');
  return field;
}

inline void CSList::AddPiece(std::size_t begin, std::size_t end) {
  const std::size_t length = std::min(end - begin, kMaxFieldLength);
  m_storage[begin + length] = '\0';
  m_fields.Append({length == 0 ? kBlankOffset : static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(length)});
}

}  // namespace QuendrixAPI
