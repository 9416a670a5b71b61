#include "push/PrivateStreamFile.h"

#include <array>
#include <cstdint>
#include <utility>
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

// The broker and the user follow the trading day's NUL inside the day's field, each ended by a NUL, where a reader of
// the day does not look, so the record keeps its layout. The day, the longest broker (10 characters) and the longest
// user that can log in (12, as the login identity keeps) take 33 of its 41 bytes. A store written without them names
// no broker, or no user.
StoreOwner OwnerOf(const StreamIdentity& stream) {
  StoreOwner owner{stream.loginTradingDay.substr(0, kTradingDaySize - 1), stream.broker, stream.user};
  owner.fits = owner.tradingDay.size() + owner.broker.size() + owner.user.size() + 3 <= kTradingDaySize;
  return owner;
}

StoreOwner ReadOwner(const PositionBytes& position) {
  std::string_view field(&position[kTradingDayOffset], kTradingDaySize);
  StoreOwner owner;
  for (std::string* text : {&owner.tradingDay, &owner.broker, &owner.user}) text->assign(TakeNulEnded(field));
  return owner;
}

// A day too long for the rest is written alone.
void WriteOwner(const StoreOwner& owner, PositionBytes& position) {
  char* out = &position[kTradingDayOffset];
  out += owner.tradingDay.copy(out, owner.tradingDay.size()) + 1;
  if (!owner.fits) return;
  out += owner.broker.copy(out, owner.broker.size()) + 1;
  owner.user.copy(out, owner.user.size());
}

constexpr std::size_t kReadSize = 65536;
// Each line of a sound store is one scrambled record, so a longer one is damage: reading stops there, and memory stays
// within one line whatever the file holds, a tail of zeros without line ends among them.
constexpr std::size_t kLongestLine = kMaxScrambledLength;

enum class Reading { kWhole, kStopped, kUnreadable, kEndsInsideALine, kLineTooLong };

// Hands each line to `onLine`, without its end, until `onLine` returns false. `wholeLinesEnd` is where the last whole
// line handed on ends.
Reading ForEachLine(const platform::File& file, const std::function<bool(std::string_view)>& onLine,
                    std::uint64_t* wholeLinesEnd = nullptr) {
  std::vector<char> buffer(kReadSize);
  std::string line;
  std::uint64_t lineEnd = 0;
  for (std::uint64_t offset = 0;;) {
    const std::optional<std::size_t> count = file.ReadAt(offset, buffer);
    if (!count) return Reading::kUnreadable;
    if (*count == 0) return line.empty() ? Reading::kWhole : Reading::kEndsInsideALine;
    offset += *count;

    std::string_view rest(buffer.data(), *count);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      if (line.size() + end > kLongestLine) return Reading::kLineTooLong;
      if (!onLine(line.append(rest.substr(0, end)))) return Reading::kStopped;
      lineEnd += line.size() + 1;
      if (wholeLinesEnd != nullptr) *wholeLinesEnd = lineEnd;
      line.clear();
      rest.remove_prefix(end + 1);
    }
    if (line.size() + rest.size() > kLongestLine) return Reading::kLineTooLong;
    line += rest;
  }
}

}  // namespace

UnkeptStream PrivateStreamFile::Open(const StreamIdentity& stream) {
  m_owner = OwnerOf(stream);
  m_linesStopped = false;
  const std::string directory = CreateStreamDirectory(stream);
  const std::optional<std::string> whyAfresh = Resume(directory);
  std::optional<std::string> whyUnusable;
  if (whyAfresh) {
    LogFreshStart(stream, *whyAfresh);
    whyUnusable = StartAfresh(directory);
  }
  m_session.SetPrivateSeq(m_privateSequence);
  m_session.SetPublicSeq(m_publicSequence);
  if (!whyUnusable) return std::nullopt;
  Close();
  // The reason to start afresh may name the other file, or nothing that is in the way.
  return LogUnusableStreamFiles(directory, *whyUnusable);
}

void PrivateStreamFile::ResumeAfter(int handedOn) {
  if (handedOn <= m_privateSequence) return;
  WriteLogAt(Concat({"The private stream resumes after record ", std::to_string(handedOn),
                     ", which this trader object has had, though the store ends at record ",
                     std::to_string(m_privateSequence)}));
  m_privateSequence = handedOn;
  m_session.SetPrivateSeq(handedOn);
  // Line k holds record k, and the records between the last line and this position are not at hand.
  m_linesStopped = true;
}

std::optional<std::string> PrivateStreamFile::Resume(const std::string& directory) {
  if (!m_positionFile.Open(directory + kPositionFileName, Mode::kOpenExisting)) {
    return WhyNotOpened(kPositionFileName, m_positionFile);
  }
  PositionBytes position{};
  if (m_positionFile.ReadAt(0, position) != position.size()) return Concat({kPositionFileName, " is torn"});
  const StoreOwner stored = ReadOwner(position);
  if (stored.tradingDay != m_owner.tradingDay) {
    return Concat({kPositionFileName, " is of trading day ", stored.tradingDay});
  }
  if (!m_owner.fits) {
    return Concat({kPositionFileName, " has no room for the broker and the user beside the trading day"});
  }
  if (stored.broker != m_owner.broker) {
    return Concat({kPositionFileName, stored.broker.empty() ? " names no broker" : " is of broker ", stored.broker});
  }
  if (stored.user != m_owner.user) {
    return Concat({kPositionFileName, stored.user.empty() ? " names no user" : " is of user ", stored.user});
  }
  m_privateSequence = LoadLittleEndian<std::int32_t>(&position[kPrivateSequenceOffset]);
  m_publicSequence = LoadLittleEndian<std::int32_t>(&position[kPublicSequenceOffset]);

  if (!m_recordFile.Open(directory + kRecordFileName, Mode::kOpenOrCreate)) {
    return WhyNotOpened(kRecordFileName, m_recordFile);
  }
  // Line k of a sound store holds record k. A line that does not unscramble, or holds another number, would be left out
  // of the replay or make the records up to it look old, and the server would be asked only for what follows.
  std::int64_t lines = 0;
  std::string record;
  std::uint64_t wholeLinesEnd = 0;
  const Reading reading = ForEachLine(
      m_recordFile,
      [&](std::string_view line) {
        ++lines;
        return IsScrambledText(line) && DecryptPassword(line, record) && StreamSequenceOf(record) == lines;
      },
      &wholeLinesEnd);
  if (reading == Reading::kStopped || reading == Reading::kLineTooLong) {
    const std::int64_t damaged = reading == Reading::kStopped ? lines : lines + 1;
    return Concat({"line ", std::to_string(damaged), " of ", kRecordFileName, " is damaged"});
  }
  if (reading == Reading::kUnreadable) return Concat({kRecordFileName, " cannot be read to the end of a line"});
  // A write that a power loss broke off leaves the start of its line. The position counts that record, so it comes
  // again alone, as after a kill between the two writes.
  if (reading == Reading::kEndsInsideALine) {
    if (!m_recordFile.Truncate(wholeLinesEnd)) return Concat({kRecordFileName, " cannot be written"});
    WriteLogAt(Concat({"The torn line ", std::to_string(lines + 1), " of ", kRecordFileName, " is left out"}));
  }
  // The position is written before its line, so a kill between the two leaves it one ahead. The client has had that
  // record, as it had the one whose callback a kill cut short, and it comes again alone.
  if (lines + 1 == m_privateSequence) {
    WriteLogAt(Concat({"The stored position ", std::to_string(m_privateSequence), " is one ahead of the line count ",
                       std::to_string(lines), " of ", kRecordFileName, ": that record comes again"}));
    m_privateSequence = static_cast<int>(lines);
  }
  if (lines != m_privateSequence) {
    return Concat({"the position ", std::to_string(m_privateSequence), " differs from the line count ",
                   std::to_string(lines), " of ", kRecordFileName});
  }
  m_storedPrivateSequence = m_privateSequence;
  return std::nullopt;
}

// Nothing is truncated until both files are open, so a store that cannot start afresh stays as it was, but for a
// position file that this start made.
std::optional<std::string> PrivateStreamFile::StartAfresh(const std::string& directory) {
  Close();
  m_privateSequence = 0;
  m_storedPrivateSequence = 0;
  m_publicSequence = 0;
  const std::string positionPath = directory + kPositionFileName;
  if (!m_positionFile.Open(positionPath, Mode::kOpenOrCreate)) return WhyNotMade(kPositionFileName, m_positionFile);
  if (!m_recordFile.Open(directory + kRecordFileName, Mode::kOpenOrCreate)) {
    const bool made = m_positionFile.WasCreated();
    m_positionFile.Close();
    if (made) platform::RemoveFile(positionPath);
    return WhyNotMade(kRecordFileName, m_recordFile);
  }
  if (!m_positionFile.Truncate(0) || !WritePosition()) return Concat({kPositionFileName, " cannot be written"});
  if (!m_recordFile.Truncate(0)) return Concat({kRecordFileName, " cannot be written"});
  return std::nullopt;
}

void PrivateStreamFile::Close() {
  LogBreaks();
  m_positionFile.Close();
  m_recordFile.Close();
}

void PrivateStreamFile::Replay(const std::function<void(std::string_view)>& onRecord) const {
  std::string record;
  ForEachLine(m_recordFile, [&](std::string_view line) {
    if (DecryptPassword(line, record)) onRecord(record);
    return true;
  });
}

bool PrivateStreamFile::Append(std::string_view record, bool isPrivate) {
  const bool isOpen = m_recordFile.IsOpen();
  if (record.substr(0, record.find('|')) == kOrderUpdateKind) return isOpen;

  const int sequence = StreamSequenceOf(record);
  int& position = isPrivate ? m_privateSequence : m_publicSequence;
  if (sequence <= position) return isOpen;
  if (isPrivate && sequence != std::int64_t{position} + 1) return PassOverBreak(sequence);

  // The client has had the record, so the session moves on whether or not the disk follows.
  position = sequence;
  if (isPrivate) {
    m_session.SetPrivateSeq(sequence);
  } else {
    m_session.SetPublicSeq(sequence);
  }
  // Without its files the store keeps the positions for the login alone.
  if (!isOpen) return false;

  if (!isPrivate) return WritePosition() || CannotStore(sequence);
  if (m_linesStopped) return false;
  const int stored = std::exchange(m_storedPrivateSequence, sequence);
  if (WritePosition() && WriteLine(record)) return true;
  // A line missing in the middle would cost the next login the whole day, so this login stores no more lines, and the
  // position goes back to the last line: the next login asks the server again for the records from this one on.
  m_storedPrivateSequence = stored;
  WritePosition();
  m_linesStopped = true;
  return CannotStore(sequence);
}

// Line k of the store holds record k, so a record that does not follow the last one cannot be stored. Counted as had,
// it would also make every record that fills the break look old, and a number far ahead would do that to the rest of
// the day. So the client has it, nothing else moves, and once the server sends the missing records the store goes on
// from them; else the next login asks the server for what follows the last one. Every record after the break fails to
// follow until then, so the log tells of the first and of their count.
bool PrivateStreamFile::PassOverBreak(int sequence) {
  if (m_passedOver++ != 0) return false;
  m_firstPassedOver = sequence;
  WriteLogAt(Concat({"Stream record ", std::to_string(sequence), " does not follow record ",
                     std::to_string(m_privateSequence), ": it is not stored, and the next login asks for it again"}));
  return false;
}

void PrivateStreamFile::LogBreaks() {
  const long long count = std::exchange(m_passedOver, 0);
  if (count == 0) return;
  WriteLogAt(Concat({"The login passed over ", std::to_string(count),
                     count == 1 ? " private stream record" : " private stream records",
                     " that did not follow the stored ones, the first record ", std::to_string(m_firstPassedOver),
                     "; the store ends at record ", std::to_string(m_privateSequence)}));
}

bool PrivateStreamFile::CannotStore(int sequence) {
  WriteLogAt("Cannot store stream record " + std::to_string(sequence));
  return false;
}

bool PrivateStreamFile::WritePosition() {
  PositionBytes position{};
  StoreLittleEndian<std::int32_t>(&position[kPrivateSequenceOffset], m_storedPrivateSequence);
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
