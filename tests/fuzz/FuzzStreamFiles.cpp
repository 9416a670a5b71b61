// The three stream files, through a login and its replay. The sections are the session's settings, the position file,
// the record file, the list file, and records that are pushed afterwards. A second login then reads what was added.
// A file whose section begins with '+' is given as lines, and is put into its form on disk here.
#include <fstream>

#include "common/LittleEndian.h"
#include "common/Scrambler.h"
#include "fuzz/Fuzzing.h"
#include "fuzz/OfflineSession.h"

namespace QuendrixAPI::test {
namespace {

enum Section { kSettings, kPositionFile, kRecordFile, kListFile, kPushes, kSectionCount };

std::string Padded(std::string_view text, std::size_t size) {
  std::string padded(text);
  padded.resize(size);
  return padded;
}

std::string Int32Of(std::string_view text) {
  std::string bytes(4, '\0');
  StoreLittleEndian(bytes.data(), ToInt(text));
  return bytes;
}

// "<private position> <public position> <trading day>"
std::string PositionBytes(std::string_view line) {
  const CSList values(line, ' ');
  return Int32Of(values.Text(0)) + Int32Of(values.Text(1)) + Padded(values.Text(2), 44);
}

std::string RecordBytes(std::string_view line) {
  std::string scrambled;
  EncryptPassword(ExpandRecord(line), scrambled);
  return scrambled + '\n';
}

// "<trading day>" for the header, with the entry that names the session's broker, which is empty;
// "<sequence number>:<key>" for an entry.
std::string ListBytes(std::string_view line) {
  const std::string_view head = TakePiece(line, ':');
  return line.empty() ? Padded(head, 9) + Padded("broker ", 40) : Padded(line, 36) + Int32Of(head);
}

void WriteFile(const char* name, std::string_view section, std::string (*bytesOf)(std::string_view line)) {
  if (section.empty()) return;
  std::ofstream file(OfflineSession::StreamDirectory() + name, std::ios::binary);
  if (section.starts_with('+')) {
    for (section.remove_prefix(1); !section.empty();) file << bytesOf(TakePiece(section, '\n'));
  }
  file << section;
}

}  // namespace

void Fuzz(std::string_view input) {
  std::vector<std::string_view> sections = SectionsOf(input);
  sections.resize(kSectionCount);

  OfflineSession session(sections[kSettings]);
  WriteFile("QXTradingDay.con", sections[kPositionFile], PositionBytes);
  WriteFile("QXPrivate.con", sections[kRecordFile], RecordBytes);
  WriteFile("qdrix_privatelist.dat", sections[kListFile], ListBytes);
  session.LogIn();
  while (!sections[kPushes].empty()) session.PushFromServer(ExpandRecord(TakePiece(sections[kPushes], '\n')));

  const SessionStream& stream = session.Context().Stream();
  const int position = stream.GetPrivateSeq();
  session.LogIn();
  Require(stream.GetPrivateSeq() <= position, "a login does not resume beyond what the client has had");
}

}  // namespace QuendrixAPI::test
