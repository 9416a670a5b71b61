/*
 * Opens a log file, reveals its XOR-hidden header and hands out the records behind it one by one.
 * Construction does all the opening and header checks; ReadHeader leaves behind the file's own key
 * and the end offset, on which Next then relies to decode bodies and to know where to stop. Every
 * failure goes through Fail, whose text both ends the reading and tells the caller why.
 * ReadLogFile drives the same reader to its end and gathers the result in memory.
 */
#include "tools/LogReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace QuendrixAPI::logfile {
namespace {

constexpr std::size_t kHeaderSize = 560;
constexpr std::size_t kVersionOffset = 0;
constexpr std::uint32_t kVersion = 100;
constexpr std::size_t kBrandOffset = 4;
// The explicit length keeps the trailing NULs in the view, so the padding is compared too.
constexpr std::string_view kBrand{"Quendrix\0\0\0\0", 12};
constexpr std::size_t kKindOffset = 16;
constexpr std::string_view kKind{"Log file\0\0\0\0", 12};
constexpr std::size_t kKeyOffset = 28;
constexpr std::size_t kKeyLength = 11;
constexpr std::size_t kEndOffset = 44;

// A record is a plain length, then a hidden body of type, stamp and text. The length does not
// count its own two bytes: one that reads 21 takes up 23 bytes of the file.
constexpr std::size_t kLengthSize = 2;
constexpr std::size_t kTypeSize = 2;
constexpr std::size_t kStampSize = 18;
constexpr std::size_t kShortestRecord = kTypeSize + kStampSize + 1;  // what follows the length, with one byte of text

// XOR undoes itself. The key starts again at its first byte on each call and repeats when shorter
// than the bytes: under a key of 9, byte 9 meets key[0]. The early return for an empty key also
// avoids a remainder by zero.
std::string Xor(std::string bytes, std::string_view key) {
  if (key.empty()) return bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

// Goes from the last byte down, as the lowest comes first: 64 00 (hex) gives 0 * 256 + 0, then 0 *
// 256 + 100 = 100. Reading beyond the bytes throws std::out_of_range.
std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
  std::uint32_t number = 0;
  while (size-- > 0) number = number * 256 + static_cast<unsigned char>(bytes.at(offset + size));
  return number;
}

// "tttttttt HH:MM:SS" and a NUL.
bool IsStamp(std::string_view stamp) {
  // A '0' stands for any digit, other characters for themselves. Only the form is checked, not
  // whether the hour is below 24. The caller must pass at least kStampSize bytes.
  constexpr std::string_view kPattern{"00000000 00:00:00\0", kStampSize};
  for (std::size_t i = 0; i < kStampSize; ++i) {
    const bool matches = kPattern[i] == '0' ? stamp[i] >= '0' && stamp[i] <= '9' : stamp[i] == kPattern[i];
    if (!matches) return false;
  }
  return true;
}

std::string DamagedAt(std::uint64_t offset, std::string_view what) {
  return "is damaged at offset " + std::to_string(offset) + ": " + std::string(what);
}

// Why a name that is not a regular file cannot be read as a log.
std::string NotRegular(const struct stat& status) {
  const char* kind = S_ISDIR(status.st_mode)    ? "a directory"
                     : S_ISFIFO(status.st_mode) ? "a FIFO"
                     : S_ISSOCK(status.st_mode) ? "a socket"
                     : S_ISCHR(status.st_mode)  ? "a character device"
                     : S_ISBLK(status.st_mode)  ? "a block device"
                                                : "something else";
  return std::string("cannot be read: it is ") + kind + ", not a regular file";
}

}  // namespace

// Only a regular file is opened, and the open does not wait: a FIFO would hold it until a writer came. What was opened
// is looked at again, in case something else took the name in between.
LogReader::LogReader(const std::string& path, std::string_view logKey) {
  struct stat status {};
  // A failed stat is not reported here, since the open below fails likewise and gives the reason.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    Fail(NotRegular(status));
    return;
  }
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor >= 0) m_file.reset(fdopen(descriptor, "rb"));
  if (!m_file) {
    Fail(std::string("cannot be opened: ") + std::strerror(errno));
    // Once fdopen succeeds, m_file owns the descriptor; it is closed by hand only when fdopen
    // failed, and after errno has been used.
    if (descriptor >= 0) close(descriptor);
  } else if (fstat(descriptor, &status) != 0) {
    Fail(std::string("cannot be read: ") + std::strerror(errno));
  } else if (!S_ISREG(status.st_mode)) {
    Fail(NotRegular(status));
  } else if (!ReadHeader(logKey)) {
    m_header.clear();
  }
}

bool LogReader::ReadHeader(std::string_view logKey) {
  std::string bytes(kHeaderSize, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), m_file.get());
  // Asked before the count, so that a read error is not reported as a short file.
  if (std::ferror(m_file.get())) return Fail(std::string("cannot be read: ") + std::strerror(errno));
  if (got < kHeaderSize) {
    return Fail("is not a log file: it holds " + std::to_string(got) + " bytes, fewer than the " +
                std::to_string(kHeaderSize) + " of a log header");
  }

  // The key field is hidden by the log key, the rest of the header by the file's own key.
  const std::string keyField = Xor(bytes.substr(kKeyOffset, kKeyLength + 1), logKey);
  m_key = keyField.substr(0, kKeyLength);
  // The file's key would garble the key field, so the field revealed above is put back. It has the
  // same 12 bytes, and offsets stay as they were.
  m_header = Xor(bytes, m_key).replace(kKeyOffset, keyField.size(), keyField);
  // This also tests the log key: a wrong one yields a wrong file key, and the fixed texts then do
  // not match.
  if (HeaderNumber(kVersionOffset, 2) != kVersion || m_header.compare(kBrandOffset, kBrand.size(), kBrand) != 0 ||
      m_header.compare(kKindOffset, kKind.size(), kKind) != 0) {
    return Fail("is not a log file, or was written under another QX_LOG_KEY: its header does not read as one");
  }
  m_at = kHeaderSize;
  // Taken once: records appended after this are not seen by this reader.
  m_end = HeaderNumber(kEndOffset, 4);
  if (m_end < kHeaderSize) {
    return Fail(DamagedAt(kEndOffset, "the header's end offset " + std::to_string(m_end) + " lies inside the header"));
  }
  return true;
}

std::uint32_t LogReader::HeaderNumber(std::size_t offset, std::size_t size) const {
  return NumberAt(m_header, offset, size);
}

// The entry is assigned only when a whole record was accepted. Damage is final, because the file
// position may then no longer agree with m_at.
bool LogReader::Next(LogEntry& entry) {
  if (!m_damage.empty() || m_at >= m_end) return false;
  // A field that begins `from` bytes into the record.
  const auto read = [&](std::string& bytes, std::size_t from) {
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), m_file.get());
    if (std::ferror(m_file.get())) return Fail(std::string("cannot be read: ") + std::strerror(errno));
    if (got < bytes.size()) {
      return Fail("is cut short at byte " + std::to_string(m_at + from + got) + ", inside the record at offset " +
                  std::to_string(m_at) + ": its header counts " + std::to_string(m_end) + " bytes");
    }
    return true;
  };

  std::string lengthField(kLengthSize, '\0');
  // The subtraction cannot wrap, as m_at is below m_end here.
  if (m_end - m_at < kLengthSize) return Fail(DamagedAt(m_at, "the header's end offset cuts a record's length"));
  if (!read(lengthField, 0)) return false;
  std::string body(NumberAt(lengthField, 0, kLengthSize), '\0');
  if (body.size() < kShortestRecord) {
    return Fail(DamagedAt(m_at, "a record's length reads " + std::to_string(body.size()) + ", below the " +
                                    std::to_string(kShortestRecord) + " of the shortest"));
  }
  // Checked before the body is read, so bytes beyond the counted end are never taken for a record.
  // With m_at 560 and a body of 21, an end of 583 just fits and 582 does not.
  if (m_at + kLengthSize + body.size() > m_end) {
    return Fail(DamagedAt(m_at, "a record of " + std::to_string(body.size()) +
                                    " bytes runs past the header's end offset " + std::to_string(m_end)));
  }
  if (!read(body, kLengthSize)) return false;
  // The key restarts with each body, so a record is decoded without regard to those before it.
  body = Xor(std::move(body), m_key);
  if (!IsStamp(std::string_view(body).substr(kTypeSize, kStampSize))) {
    return Fail(DamagedAt(m_at, "a record without a time stamp"));
  }
  entry = {static_cast<int>(NumberAt(body, 0, kTypeSize)), body.substr(kTypeSize, kStampSize),
           body.substr(kTypeSize + kStampSize)};
  // Moved on only now, so that the messages above name the offset where the record begins.
  m_at += kLengthSize + body.size();
  return true;
}

// Returns false so that callers can fail and return in one statement. The text must not be empty,
// since an empty one means no damage.
bool LogReader::Fail(std::string damage) {
  m_damage = std::move(damage);
  return false;
}

// Throws std::out_of_range when the header is empty and size is not 0.
std::uint32_t LogContents::HeaderNumber(std::size_t offset, std::size_t size) const {
  return NumberAt(header, offset, size);
}

std::vector<std::string> LogContents::Lines() const {
  std::vector<std::string> lines;
  for (const LogEntry& entry : entries) lines.push_back(entry.text);
  return lines;
}

LogContents ReadLogFile(const std::string& path, std::string_view logKey) {
  LogReader reader(path, logKey);
  LogContents log;
  log.header = reader.Header();
  // Moving the entry out is fine, as Next assigns all its fields anew.
  for (LogEntry entry; reader.Next(entry);) log.entries.push_back(std::move(entry));
  // Fetched after the loop, because Next may set it while reading.
  log.damage = reader.Damage();
  return log;
}

}  // namespace QuendrixAPI::logfile
