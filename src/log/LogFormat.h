#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The bytes of a log file: one header, then records. Both are hidden by XOR with a key that is drawn for each file.
namespace QuendrixAPI {

// A number of the file: lowest byte first on any host, and at any offset.
template <class T>
class LogNumber {
 public:
  LogNumber() = default;
  LogNumber(T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) m_bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  operator T() const {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T{m_bytes[i]} << (8 * i));
    return value;
  }

 private:
  std::uint8_t m_bytes[sizeof(T)];
};

struct LogTitle {
  LogNumber<std::uint16_t> type;
  char text[21];
  LogNumber<std::uint16_t> inUse;
};

struct LogHeader {
  LogNumber<std::uint16_t> version;
  LogNumber<std::uint16_t> titleCount;
  char brand[12];
  char kind[12];
  char key[12];
  LogNumber<std::uint32_t> headerSize;
  LogNumber<std::uint32_t> endOffset;  // where the next record goes
  LogNumber<std::uint32_t> highWater;
  LogNumber<std::uint32_t> recordCount;
  LogNumber<std::uint32_t> packetRecordCount;
  LogTitle titles[20];
};
static_assert(sizeof(LogHeader) == 560);

// Only its first `length` + 2 bytes go to the file.
struct LogRecord {
  LogNumber<std::uint16_t> length;  // of what follows; the one field that is not hidden
  LogNumber<std::uint16_t> type;
  char stamp[18];  // "tttttttt HH:MM:SS", t being the milliseconds since the system started
  char text[10218];
};
static_assert(sizeof(LogRecord) == 10240);

template <class T>
std::span<char> BytesOf(T& value) {
  return {reinterpret_cast<char*>(&value), sizeof value};
}

// A file's key, laid out so that it is applied eight bytes at a time.
class LogKey {
 public:
  static constexpr std::size_t kLength = 11;

  LogKey() = default;
  explicit LogKey(const LogHeader& header);

  // Hides plain bytes and reveals hidden ones.
  void Apply(std::span<char> bytes) const;

 private:
  std::array<char, kLength * sizeof(std::uint64_t)> m_repeated{};
};

// The header of a file without records or titles, with a new key.
LogHeader NewLogHeader();
// Sets the offsets and counts to those of a file without records.
void ClearLogRecords(LogHeader& header);
bool IsValidLogHeader(const LogHeader& header);

// `key` is the header's own; `keyCover` is the text that hides it in the file.
LogHeader HideLogHeader(const LogHeader& plain, const LogKey& key, std::string_view keyCover);
LogHeader RevealLogHeader(const LogHeader& hidden, std::string_view keyCover);

}  // namespace QuendrixAPI
