#include "log/CQXLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "common/Settings.h"
#include "common/Strings.h"

namespace QuendrixAPI {
namespace {

using platform::File;

std::string_view ViewOf(const LogHeader& header) { return {reinterpret_cast<const char*>(&header), sizeof header}; }

// Writes the number's last `width` digits and one character after them.
char* PutDigits(char* out, std::int64_t number, int width, char after) {
  for (int i = width - 1; i >= 0; --i, number /= 10) out[i] = static_cast<char>('0' + number % 10);
  out[width] = after;
  return out + width + 1;
}

constexpr std::string_view kOpenedMark = "QLG is opened...";

// What a record's length field may hold: its text has 1 to 10,218 bytes.
constexpr std::size_t kShortestRecord = offsetof(LogRecord, text) + 1 - sizeof(LogRecord::length);
constexpr std::size_t kLongestRecord = sizeof(LogRecord) - sizeof(LogRecord::length);

// Walking the records of a full file would hold up the start for seconds. A longer file cannot be vouched for, so it
// is not continued: a heavy day that starts again begins one more file.
constexpr std::uint32_t kLongestWalk = 64u << 20;
constexpr std::size_t kWalkBlockSize = 1u << 20;

// Whether the records' lengths lead from the end of the header exactly to the header's end offset. A hole of zeros,
// a torn tail or bytes that are not our records would hide every record written after them.
bool RecordsLeadTo(const File& file, std::uint32_t end) {
  if (file.Size().value_or(0) < end || end > kLongestWalk) return false;

  std::vector<char> block(kWalkBlockSize);
  std::uint64_t blockStart = 0;
  std::size_t blockSize = 0;
  for (std::uint64_t at = sizeof(LogHeader); at < end;) {
    if (at + sizeof(LogRecord::length) > blockStart + blockSize) {
      blockStart = at;
      const std::optional<std::size_t> count = file.ReadAt(at, block);
      if (!count || *count < sizeof(LogRecord::length)) return false;
      blockSize = *count;
    }
    LogNumber<std::uint16_t> length;
    std::memcpy(&length, &block[at - blockStart], sizeof length);
    if (length < kShortestRecord || length > kLongestRecord) return false;
    at += sizeof length + length;
    if (at > end) return false;
  }
  return true;
}

void Stamp(LogRecord& record, const platform::LocalTime& now) {
  char* out = PutDigits(record.stamp, platform::MonotonicMs(), 8, ' ');
  out = PutDigits(out, now.hour, 2, ':');
  out = PutDigits(out, now.minute, 2, ':');
  PutDigits(out, now.second, 2, '\0');
}

}  // namespace

CQXLog::CQXLog(WallClock clock, std::uint32_t fullSize) : m_clock(clock), m_fullSize(fullSize) { Reset(); }

bool CQXLog::SetName(const char* directory, const char* name, const char* extension) {
  const CMUTEX::Guard guard(m_lock);
  if (directory != nullptr) {
    m_directory = directory;
    CreateDirectories(m_directory);
  }
  if (name != nullptr) m_name = name;
  if (extension != nullptr) m_extension = extension;
  const std::string previous = m_path;
  ReadClock();
  BuildPath();
  if (m_path != previous) CloseFile();
  return true;
}

bool CQXLog::Open() {
  const CMUTEX::Guard guard(m_lock);
  CloseFile();
  m_keyCover = GetSettings().logKey;
  m_writing = !m_path.empty();
  m_openedMarkOwed = true;
  const bool opened = OpenFile();
  if (!opened) m_failedAt = m_second;
  WriteOwedMark();
  return opened;
}

void CQXLog::Close() {
  const CMUTEX::Guard guard(m_lock);
  Printf(kSystemRecord, "QLG is closed!");
  CloseFile();
  Reset();
}

bool CQXLog::Write(int type, std::string_view text) {
  const CMUTEX::Guard guard(m_lock);
  if (!m_writing) return false;
  CheckRotate();
  return WriteOwedMark() && WriteRecord(type, text);
}

bool CQXLog::Printf(int type, const char* format, ...) {
  char text[kLogFormatBufferSize];
  std::va_list arguments;
  va_start(arguments, format);
  SafeVsprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return Write(type, text);
}

void CQXLog::Flush() {
  const CMUTEX::Guard guard(m_lock);
  WriteHeader();
}

bool CQXLog::WriteAndFlush(int type, std::string_view text) {
  const CMUTEX::Guard guard(m_lock);
  return Write(type, text) && m_file.RewriteAt(0, ViewOf(HideLogHeader(m_header, m_key, m_keyCover)));
}

bool CQXLog::AddTitle(int type, std::string_view title) {
  if (type < 0 || type > std::numeric_limits<std::int16_t>::max()) return false;
  if (title.size() >= sizeof(LogTitle::text)) return false;

  const CMUTEX::Guard guard(m_lock);
  const std::size_t count = std::min<std::size_t>(m_header.titleCount, std::size(m_header.titles));
  for (LogTitle& entry : std::span(m_header.titles, count)) {
    if (entry.type != type) continue;
    if (TextOf(entry.text) != title) return false;
    entry.inUse = 1;
    return true;
  }
  if (count == std::size(m_header.titles)) return false;

  LogTitle& entry = m_header.titles[count];
  entry.type = static_cast<std::uint16_t>(type);
  SafeStrCopy(entry.text, title);
  entry.inUse = 1;
  m_header.titleCount = static_cast<std::uint16_t>(count + 1);
  WriteHeader();
  return true;
}

int CQXLog::DeleteOld(int days) {
  const CMUTEX::Guard guard(m_lock);
  return DeleteOldFilesByDays(m_directory, m_extension, days);
}

void CQXLog::Reset() {
  m_writing = false;
  m_openedMarkOwed = false;
  m_failedAt = -1;
  for (std::string* text : {&m_directory, &m_name, &m_extension, &m_path}) text->clear();
  m_date = 0;
  m_header = NewLogHeader();
  m_key = LogKey(m_header);
  AddTitle(kSystemRecord, "日志系统日志");
  AddTitle(kPacketRecord, "VELNO包日志");
  AddTitle(kDataRecord, "日志系统数据日志");
}

// The conversion to local time is slow and takes a lock of the C library, so it is made once a second.
void CQXLog::ReadClock() {
  const std::int64_t second = m_clock();
  if (second == m_second) return;
  m_second = second;
  m_now = platform::ToLocalTime(second);
}

void CQXLog::BuildPath() {
  if (m_date != m_now.date) {
    m_date = m_now.date;
    m_counter = 0;
  }
  m_path = Concat({m_directory, m_name, std::to_string(m_date), "_", std::to_string(m_counter), m_extension});
}

// When no file can be opened, a later record tries again, whether the log has just begun or was rotating: a full disk
// or a directory that cannot be written does not end the log for good. It tries once a second, not for every record.
void CQXLog::CheckRotate() {
  ReadClock();
  const bool full = m_header.endOffset >= m_fullSize;
  if (m_file.IsOpen() && !full && m_date == m_now.date) return;
  if (!m_file.IsOpen() && m_failedAt == m_second) return;

  if (!m_file.IsOpen()) CreateDirectories(m_directory);
  CloseFile();
  ClearLogRecords(m_header);
  if (full) ++m_counter;
  BuildPath();
  m_failedAt = OpenFile() ? -1 : m_second;
}

// The first file that the log gets begins with the mark, however late it comes.
bool CQXLog::WriteOwedMark() {
  if (m_openedMarkOwed) m_openedMarkOwed = !WriteRecord(kSystemRecord, kOpenedMark);
  return !m_openedMarkOwed;
}

// The slot in the name keeps apart only the processes that see each other's slots. Containers that share the directory
// do not, so a file that another process is writing is passed over like a full one. So is whatever is at the name and
// cannot be opened as our own regular file (another user's file, one on a read-only disk, a link, a directory, a FIFO,
// a socket), and a file that is not a sound log of ours or that is too long to walk. All of them are left as they are:
// a foreign or damaged file must not silence the log for the rest of the day.
bool CQXLog::OpenFile() {
  if (m_path.empty()) return false;
  for (;; ++m_counter, BuildPath()) {
    if (!m_file.Open(m_path, File::Mode::kOpenOrCreate)) {
      if (m_file.WasRefused()) continue;
      break;  // a directory that takes no new file takes none under the next name either; a lack passes
    }
    if (m_file.Claim() && m_file.Size() < m_fullSize) {
      if (m_file.Size() != 0u) {
        if (ContinueFile()) return true;
      } else {
        if (BeginFile()) return true;
        break;  // a disk that takes no header takes none in the next file either
      }
    }
  }
  m_file.Close();
  return false;
}

bool CQXLog::BeginFile() {
  ClearLogRecords(m_header);
  if (WriteHeader()) return true;
  // A file with a part of its header would be refused for the rest of the day. One that was there already, empty, is
  // not ours to remove.
  if (m_file.WasCreated()) platform::RemoveFile(m_path);
  return false;
}

bool CQXLog::ContinueFile() {
  LogHeader hidden{};
  if (m_file.ReadAt(0, BytesOf(hidden)) != sizeof hidden) return false;
  const LogHeader header = RevealLogHeader(hidden, m_keyCover);
  if (!IsValidLogHeader(header) || !RecordsLeadTo(m_file, header.endOffset)) return false;
  m_header = header;
  m_key = LogKey(header);
  return true;
}

void CQXLog::CloseFile() {
  WriteHeader();
  m_file.Close();
}

bool CQXLog::WriteHeader() {
  return m_file.IsOpen() && m_file.WriteAt(0, ViewOf(HideLogHeader(m_header, m_key, m_keyCover)));
}

bool CQXLog::WriteRecord(int type, std::string_view text) {
  LogRecord record;
  if (!m_file.IsOpen() || text.empty() || text.size() > sizeof record.text) return false;

  const std::span<char> bytes = BytesOf(record).first(offsetof(LogRecord, text) + text.size());
  const std::span<char> body = bytes.subspan(sizeof record.length);
  record.length = static_cast<std::uint16_t>(body.size());
  record.type = static_cast<std::uint16_t>(type);
  Stamp(record, m_now);
  text.copy(record.text, text.size());
  m_key.Apply(body);
  if (!m_file.WriteAt(m_header.endOffset, {bytes.data(), bytes.size()})) return false;

  m_header.highWater = m_header.endOffset = m_header.endOffset + static_cast<std::uint32_t>(bytes.size());
  m_header.recordCount = m_header.recordCount + 1;
  if (type == kPacketRecord) m_header.packetRecordCount = m_header.packetRecordCount + 1;
  return true;
}

}  // namespace QuendrixAPI
