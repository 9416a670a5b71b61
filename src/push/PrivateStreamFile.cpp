#include "push/PrivateStreamFile.h"

#include <array>
#include <cstdint>
#include <vector>

#include "common/LittleEndian.h"
#include "common/Scrambler.h"
#include "log/Log.h"
#include "push/PushEngineImp.h"

namespace QuendrixAPI {
namespace {

using Mode = platform::File::Mode;

constexpr const char* kPositionFileName = "QXTradingDay.con";
constexpr const char* kRecordFileName = "QXPrivate.con";

using PositionBytes = std::array<char, 52>;
constexpr std::size_t kPrivateSequenceOffset = 0;
constexpr std::size_t kPublicSequenceOffset = 4;
constexpr std::size_t kTradingDayOffset = 8;
constexpr std::size_t kTradingDaySize = 41;

constexpr std::size_t kReadSize = 65536;

// False when the file cannot be read or ends inside a line.
bool ForEachLine(const platform::File& file, const std::function<void(std::string_view)>& onLine) {
  std::vector<char> buffer(kReadSize);
  std::string line;
  for (std::uint64_t offset = 0;;) {
    const std::optional<std::size_t> count = file.ReadAt(offset, buffer);
    if (!count) return false;
    if (*count == 0) return line.empty();
    offset += *count;

    std::string_view rest(buffer.data(), *count);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      onLine(line.append(rest.substr(0, end)));
      line.clear();
      rest.remove_prefix(end + 1);
    }
    line += rest;
  }
}

}  // namespace

bool PrivateStreamFile::Open(const StreamIdentity& stream) {
  m_tradingDay = stream.loginTradingDay.substr(0, kTradingDaySize - 1);
  const std::string directory = CreateStreamDirectory(stream);
  const bool opened = Resume(directory) || StartAfresh(directory);
  m_session.SetPrivateSeq(m_privateSequence);
  m_session.SetPublicSeq(m_publicSequence);
  if (!opened) {
    WriteLogAt("Cannot create the stream files in " + directory);
    Close();
  }
  return opened;
}

bool PrivateStreamFile::Resume(const std::string& directory) {
  PositionBytes position{};
  if (!m_positionFile.Open(directory + kPositionFileName, Mode::kOpenExisting)) return false;
  if (m_positionFile.ReadAt(0, position) != position.size()) return false;
  const char* tradingDay = &position[kTradingDayOffset];
  if (std::string_view(tradingDay, strnlen(tradingDay, kTradingDaySize)) != m_tradingDay) return false;
  m_privateSequence = LoadLittleEndian<std::int32_t>(&position[kPrivateSequenceOffset]);
  m_publicSequence = LoadLittleEndian<std::int32_t>(&position[kPublicSequenceOffset]);

  std::int64_t lines = 0;
  return m_recordFile.Open(directory + kRecordFileName, Mode::kOpenOrCreate) &&
         ForEachLine(m_recordFile, [&lines](std::string_view) { ++lines; }) && lines == m_privateSequence;
}

bool PrivateStreamFile::StartAfresh(const std::string& directory) {
  m_privateSequence = 0;
  m_publicSequence = 0;
  return m_positionFile.Open(directory + kPositionFileName, Mode::kCreateOrTruncate) && WritePosition() &&
         m_recordFile.Open(directory + kRecordFileName, Mode::kCreateOrTruncate);
}

void PrivateStreamFile::Close() {
  m_positionFile.Close();
  m_recordFile.Close();
}

void PrivateStreamFile::Replay(const std::function<void(std::string_view)>& onRecord) const {
  std::string record;
  ForEachLine(m_recordFile, [&](std::string_view line) {
    // A number beyond the position is damage. Stored again, it would make the records up to it look old.
    if (DecryptPassword(line, record) && StreamSequenceOf(record) <= m_privateSequence) onRecord(record);
  });
}

bool PrivateStreamFile::Append(std::string_view record, bool isPrivate) {
  if (!m_recordFile.IsOpen()) return false;
  if (record.substr(0, record.find('|')) == kOrderUpdateKind) return true;

  const int sequence = StreamSequenceOf(record);
  int& position = isPrivate ? m_privateSequence : m_publicSequence;
  if (sequence <= position) return true;

  // The client has had the record, so the session moves on whether or not the disk follows.
  position = sequence;
  if (isPrivate) {
    m_session.SetPrivateSeq(sequence);
  } else {
    m_session.SetPublicSeq(sequence);
  }

  if (WritePosition() && (!isPrivate || WriteLine(record))) return true;
  WriteLogAt("Cannot store stream record " + std::to_string(sequence));
  return false;
}

bool PrivateStreamFile::WritePosition() {
  PositionBytes position{};
  StoreLittleEndian<std::int32_t>(&position[kPrivateSequenceOffset], m_privateSequence);
  StoreLittleEndian<std::int32_t>(&position[kPublicSequenceOffset], m_publicSequence);
  m_tradingDay.copy(&position[kTradingDayOffset], kTradingDaySize - 1);
  return m_positionFile.WriteAt(0, {position.data(), position.size()});
}

bool PrivateStreamFile::WriteLine(std::string_view record) {
  if (!EncryptPassword(record, m_line)) return false;
  m_line += '\n';
  return m_recordFile.Append(m_line);
}

}  // namespace QuendrixAPI
