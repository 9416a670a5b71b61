#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads log files without any of the code that writes them, so that the tests can hold the writer to the format and a
// user can read what the library wrote. A file may be read while it is being written.
namespace QuendrixAPI::logfile {

// The text that hides a file's key when QX_LOG_KEY is not set.
inline constexpr std::string_view kDefaultLogKey = "pelvantor";

struct LogEntry {
  int type;
  std::string stamp;  // all 18 bytes: "tttttttt HH:MM:SS", t being the milliseconds since the system started, and a NUL
  std::string text;
};

// Reads the records that a file's header counts, one at a time.
class LogReader {
 public:
  explicit LogReader(const std::string& path, std::string_view logKey = kDefaultLogKey);

  // Revealed; empty when the file has no header that the key reveals.
  const std::string& Header() const { return m_header; }
  // The little-endian number at an offset of the header.
  std::uint32_t HeaderNumber(std::size_t offset, std::size_t size) const;

  // False at the header's end offset, and where the file is damaged.
  bool Next(LogEntry& entry);
  // Why the file cannot be read up to its header's end offset, and where; empty while nothing stands in the way.
  const std::string& Damage() const { return m_damage; }

 private:
  bool ReadHeader(std::string_view logKey);
  bool Fail(std::string damage);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> m_file;
  std::string m_key;
  std::string m_header;
  std::uint64_t m_at = 0;
  std::uint64_t m_end = 0;
  std::string m_damage;
};

struct LogContents {
  std::uint32_t HeaderNumber(std::size_t offset, std::size_t size) const;
  std::vector<std::string> Lines() const;

  std::string header;             // revealed; empty when the file has none that the key reveals
  std::vector<LogEntry> entries;  // those before the damage, if any
  std::string damage;             // as LogReader::Damage says
};

LogContents ReadLogFile(const std::string& path, std::string_view logKey = kDefaultLogKey);

}  // namespace QuendrixAPI::logfile
