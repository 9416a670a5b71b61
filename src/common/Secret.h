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
  SecretText(std::string text) : std::string(std::move(text)) {}  // NOLINT: a text of any kind may become one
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
  ~SecretText() { WipeText(*this); }

 private:
  void Replace(std::string_view text) {
    WipeText(*this);
    assign(text);
  }
};

}  // namespace QuendrixAPI
