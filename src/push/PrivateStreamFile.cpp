#include "push/PrivateStreamFile.h"

#include <array>
#include <cstdint>
#include <vector>

#include "common/LittleEndian.h"
#include "common/Scrambler.h"
#include "common/Strings.h"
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

// The broker follows the trading day's NUL inside the day's field, where a reader of the day does not look, so the
// record keeps its layout. A store written without it names no broker.
StoreOwner OwnerOf(std::string_view tradingDay, std::string_view broker) {
  StoreOwner owner{std::string(tradingDay.substr(0, kTradingDaySize - 1)), {}};
  const std::size_t room = kTradingDaySize - owner.tradingDay.size() - 1;
  owner.broker = broker.substr(0, room == 0 ? 0 : room - 1);
  owner.brokerFits = owner.broker.size() == broker.size();
  return owner;
}

StoreOwner ReadOwner(const PositionBytes& position) {
  const char* field = &position[kTradingDayOffset];
  StoreOwner owner{std::string(field, strnlen(field, kTradingDaySize)), {}};
  const std::size_t brokerAt = owner.tradingDay.size() + 1;
  if (brokerAt < kTradingDaySize) {
    owner.broker.assign(field + brokerAt, strnlen(field + brokerAt, kTradingDaySize - brokerAt));
  }
  return owner;
}

void WriteOwner(const StoreOwner& owner, PositionBytes& position) {
  char* field = &position[kTradingDayOffset];
  owner.tradingDay.copy(field, owner.tradingDay.size());
  owner.broker.copy(field + owner.tradingDay.size() + 1, owner.broker.size());
}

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
  m_owner = OwnerOf(stream.loginTradingDay, stream.broker);
  const std::string directory = CreateStreamDirectory(stream);
  const std::optional<std::string> whyAfresh = Resume(directory);
  if (whyAfresh) LogFreshStart(stream, *whyAfresh);
  const bool opened = !whyAfresh || StartAfresh(directory);
  m_session.SetPrivateSeq(m_privateSequence);
  m_session.SetPublicSeq(m_publicSequence);
  if (!opened) {
    WriteLogAt("Cannot create the stream files in " + directory);
    Close();
  }
  return opened;
}

std::optional<std::string> PrivateStreamFile::Resume(const std::string& directory) {
  const std::string positionPath = directory + kPositionFileName;
  if (!m_positionFile.Open(positionPath, Mode::kOpenExisting)) {
    return WhyNotOpened(kPositionFileName, positionPath);
  }
  PositionBytes position{};
  if (m_positionFile.ReadAt(0, position) != position.size()) return Concat({kPositionFileName, " is torn"});
  const StoreOwner stored = ReadOwner(position);
  if (stored.tradingDay != m_owner.tradingDay) {
    return Concat({kPositionFileName, " is of trading day ", stored.tradingDay});
  }
  if (stored.broker != m_owner.broker) {
    return Concat({kPositionFileName, stored.broker.empty() ? " names no broker" : " is of broker ", stored.broker});
  }
  if (!m_owner.brokerFits) return Concat({kPositionFileName, " has no room for the broker beside the trading day"});
  m_privateSequence = LoadLittleEndian<std::int32_t>(&position[kPrivateSequenceOffset]);
  m_publicSequence = LoadLittleEndian<std::int32_t>(&position[kPublicSequenceOffset]);

  if (!m_recordFile.Open(directory + kRecordFileName, Mode::kOpenOrCreate)) {
    return Concat({kRecordFileName, " cannot be opened"});
  }
  // Line k of a sound store holds record k. A line that does not unscramble, or holds another number, would be left out
  // of the replay or make the records up to it look old, and the server would be asked only for what follows.
  std::int64_t lines = 0;
  std::int64_t firstDamaged = 0;
  std::string record;
  const bool whole = ForEachLine(m_recordFile, [&](std::string_view line) {
    ++lines;
    const bool sound = IsScrambledText(line) && DecryptPassword(line, record) && StreamSequenceOf(record) == lines;
    if (firstDamaged == 0 && !sound) firstDamaged = lines;
  });
  if (!whole) return Concat({kRecordFileName, " cannot be read to the end of a line"});
  if (firstDamaged != 0) return Concat({"line ", std::to_string(firstDamaged), " of ", kRecordFileName, " is damaged"});
  if (lines != m_privateSequence) {
    return Concat({"the position ", std::to_string(m_privateSequence), " differs from the line count ",
                   std::to_string(lines), " of ", kRecordFileName});
  }
  return std::nullopt;
}

// Nothing is truncated until both files are open, so a store that cannot start afresh stays as it was.
bool PrivateStreamFile::StartAfresh(const std::string& directory) {
  Close();
  m_privateSequence = 0;
  m_publicSequence = 0;
  const std::string positionPath = directory + kPositionFileName;
  const bool hadPosition = platform::GetFileInfo(positionPath).has_value();
  if (!m_positionFile.Open(positionPath, Mode::kOpenOrCreate)) return false;
  if (!m_recordFile.Open(directory + kRecordFileName, Mode::kOpenOrCreate)) {
    m_positionFile.Close();
    if (!hadPosition) platform::RemoveFile(positionPath);
    return false;
  }
  return m_positionFile.Truncate(0) && WritePosition() && m_recordFile.Truncate(0);
}

void PrivateStreamFile::Close() {
  m_positionFile.Close();
  m_recordFile.Close();
}

void PrivateStreamFile::Replay(const std::function<void(std::string_view)>& onRecord) const {
  std::string record;
  ForEachLine(m_recordFile, [&](std::string_view line) {
    if (DecryptPassword(line, record)) onRecord(record);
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
  WriteOwner(m_owner, position);
  return m_positionFile.WriteAt(0, {position.data(), position.size()});
}

bool PrivateStreamFile::WriteLine(std::string_view record) {
  if (!EncryptPassword(record, m_line)) return false;
  m_line += '\n';
  return m_recordFile.Append(m_line);
}

}  // namespace QuendrixAPI
