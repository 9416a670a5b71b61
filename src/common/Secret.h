#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Passwords that the library no longer needs are wiped before their memory goes back, so that no copy outlives its use:
// not in memory that is given to the next owner, nor in a core file. The compiler cannot leave these wipes out.
namespace QuendrixAPI {

void WipeBytes(void* bytes, std::size_t size);

template <std::size_t N>
void WipeField(char (&field)[N]) {
  WipeBytes(field, N);
}

// A copy of a client's record that holds a password, which it wipes as it goes.
template <class Record>
struct WipedRecord {
  ~WipedRecord() { WipeBytes(&value, sizeof value); }
  Record value;
};

// Wipes all that the text's buffer holds, beyond its end too, and leaves it empty.
void WipeText(std::string& text);

// A text that may hold a secret, such as a request with its password: it is wiped when it is let go or replaced.
class SecretText : public std::string {
 public:
  SecretText() = default;
  // A short text is copied, not moved, so what it leaves behind is wiped too.
  SecretText(std::string text) : std::string(std::move(text)) { WipeText(text); }  // NOLINT: any text may become one
  SecretText(const char* text) : std::string(text) {}                              // NOLINT
  SecretText(const SecretText&) = default;
  SecretText(SecretText&&) noexcept = default;
  SecretText& operator=(const SecretText& other) {
    if (this != &other) Replace(other);
    return *this;
  }
  SecretText& operator=(SecretText&& other) noexcept {
    if (this != &other) {
      WipeText(*this);
      std::string::operator=(std::move(other));
    }
    return *this;
  }
  SecretText& operator=(std::string_view text) {
    Replace(text);
    return *this;
  }
  SecretText& operator=(const char* text) { return *this = std::string_view(text); }
  ~SecretText() { WipeText(*this); }

 private:
  // The text may be a piece of this one's own.
  void Replace(std::string_view text) {
    if (text.size() > capacity()) WipeText(*this);
    assign(text);
    const size_type length = size();
    resize(capacity());
    WipeBytes(data() + length, size() - length);
    resize(length);
  }
};

}  // namespace QuendrixAPI
