#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/CMUTEX.h"
#include "common/Files.h"
#include "log/LogFormat.h"
#include "platform/Clock.h"
#include "platform/File.h"

namespace QuendrixAPI {

// A formatted line is cut to this size, with its NUL.
inline constexpr std::size_t kLogFormatBufferSize = 10240;

// Writes the log file "<directory><name><YYYYMMDD>_<counter><extension>", and moves on to another when the date changes
// or the file is full. No two objects write one file, whichever processes they are in. Any thread may call anything.
class CQXLog {
 public:
  enum RecordType { kSystemRecord = 0, kDataRecord = 11, kPacketRecord = 15 };
  using WallClock = std::int64_t (*)();

  static constexpr std::uint32_t kFullSize = 2'000'000'000;

  // A file moves on at `fullSize`, which only a test lowers.
  explicit CQXLog(WallClock clock = GetTimeNow, std::uint32_t fullSize = kFullSize);
  // Writes no closing record.
  ~CQXLog() { CloseFile(); }

  // Creates the directory. A NULL argument keeps what was set before.
  bool SetName(const char* directory, const char* name, const char* extension);
  // Continues an existing file. One that cannot be opened as a regular file, that is too long to walk, or whose header
  // or records do not check, is left alone, and the next counter is tried. Only a file that the log has made itself is
  // ever removed. When no file can be opened now, later records try again; false then.
  bool Open();
  void Close();

  // A reader sees the record after the next Flush. An empty text, and one too long for a record, is refused.
  bool Write(int type, std::string_view text);
  [[gnu::format(printf, 3, 4)]] bool Printf(int type, const char* format, ...);
  void Flush();
  // Cheaper than the two calls.
  bool WriteAndFlush(int type, std::string_view text);

  bool AddTitle(int type, std::string_view title);
  int DeleteOld(int days);

 private:
  void Reset();
  void ReadClock();
  void BuildPath();
  void CheckRotate();
  bool WriteOwedMark();
  bool OpenFile();
  bool BeginFile();
  bool ContinueFile();
  void CloseFile();
  bool WriteHeader();
  bool WriteRecord(int type, std::string_view text);

  const WallClock m_clock;
  const std::uint32_t m_fullSize;

  CMUTEX m_lock;           // guards everything below
  bool m_writing = false;  // from Open to Close, also while no file can be opened
  bool m_openedMarkOwed = false;
  std::int64_t m_failedAt = -1;  // the reading of the clock when no file could be opened
  std::string m_directory;
  std::string m_name;
  std::string m_extension;
  int m_date = 0;
  int m_counter = 0;
  std::string m_path;
  platform::File m_file;
  LogHeader m_header{};
  LogKey m_key;
  std::string m_keyCover;
  std::int64_t m_second = -1;  // the reading of the clock that m_now stands for
  platform::LocalTime m_now{};
};

}  // namespace QuendrixAPI
