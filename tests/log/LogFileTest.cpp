/*
 * Tests the log file class on real files, under a clock that the tests move by hand. With the time
 * zone and the starting second fixed, file names are known in advance: the day, then a number that
 * rises when a file cannot be used. Tests damage a file or put something else at its name, then
 * check that the log goes on under the next number and leaves what it found untouched. After a
 * failure the log tries again only when the second has changed, which is why several tests advance
 * s_now.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Settings.h"
#include "log/CQXLog.h"
#include "support/FileSizeLimit.h"
#include "support/LogFiles.h"
#include "support/NameSquatters.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;

constexpr const char* kOpened = "QLG is opened...";
constexpr const char* kClosed = "QLG is closed!";
constexpr const char* kFirstFile = "log_20140918_0.qlg";

class LogFile : public testing::Test {
 protected:
  // One second before midnight in a zone eight hours ahead of UTC.
  LogFile() {
    // In this notation the sign is reversed: -8 means eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
    // Set anew for each test, because the variable is static and keeps what the previous test
    // left. A single tick from here changes the day in the file name.
    s_now = 1411055999;
  }

  // Names the file afresh each time, so calling it after Close acts like a new start of the
  // program with the same object.
  bool Open() { return m_log.SetName(m_directory.Path().c_str(), "log_", ".qlg") && m_log.Open(); }
  std::string PathOf(const char* name) const { return m_directory.Path() + name; }
  // The limit lets a test compare just the header of a file that is gigabytes long. The minimum
  // keeps copy_n from reading past the end of a short one.
  std::string Bytes(const char* name, std::size_t most = std::string::npos) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::string bytes;
    std::copy_n(std::istreambuf_iterator<char>(file), std::min(most, fs::file_size(PathOf(name))),
                std::back_inserter(bytes));
    return bytes;
  }
  logfile::LogContents Read(const char* name = kFirstFile) const { return logfile::ReadLogFile(PathOf(name)); }

  // Changes a number of the hidden header, for which XOR needs no key.
  void ChangeHeader(int offset, std::uint32_t from, std::uint32_t to) const {
    std::fstream file(PathOf(kFirstFile), std::ios::in | std::ios::out | std::ios::binary);
    for (int i = 0; i < 4; ++i) {
      // A stored byte is value ^ key, so XOR with from ^ to leaves to ^ key. Bytes go from low to
      // high: changing 100 to 101 flips one bit of the first byte and leaves the other three as
      // they were.
      const int byte = file.seekg(offset + i).get() ^ static_cast<int>((from ^ to) >> (8 * i));
      // A stream that has just been read must be repositioned before it is written, and the read
      // has also moved past the byte.
      file.seekp(offset + i).put(static_cast<char>(byte));
    }
  }

  // Static because the clock passed to the log is a lambda without captures.
  static inline std::int64_t s_now;
  // Declared before m_log, so the log is destroyed first, while its directory still exists.
  test::TempDirectory m_directory;
  CQXLog m_log{[] { return s_now; }};
};

// The text must not be longer than size: the difference would wrap around and append would throw.
std::string Padded(std::string text, std::size_t size) { return text.append(size - text.size(), '\0'); }
// An entry takes 2 + 21 + 2 = 25 bytes, so twenty of them fill the 500 bytes between offset 60 and
// the end of the header at 560.
std::string TitleEntry(char type, const char* text) { return Padded({type}, 2) + Padded(text, 21) + "\1\0"s; }

TEST_F(LogFile, HasTheAgreedLayout) {
  ASSERT_TRUE(Open());
  // The header's 560 bytes and the opening mark: 22 bytes around its text of 16.
  EXPECT_EQ(fs::file_size(PathOf(kFirstFile)), 598u);
  EXPECT_EQ(fs::status(PathOf(kFirstFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(m_log.Printf(15, "packet %d", 7));
  // The file is read while the log still has it open, so the record has to be written out first.
  m_log.Flush();

  const logfile::LogContents log = Read();
  // Numbers are stored low byte first: version 100, then 3 titles.
  EXPECT_EQ(log.header.substr(0, 28), "\x64\0\3\0"s + Padded("Quendrix", 12) + Padded("Log file", 12));
  for (const char c : log.header.substr(28, 11)) EXPECT_TRUE(c >= ' ' && c <= 'y');
  EXPECT_EQ(log.header[39], '\0');
  // 628 is 560 + 38 for the opening mark + 30 for "packet 7", and stands both as the end offset
  // and as the high-water mark. The 2 at offset 52 counts the records.
  for (const auto& [offset, value] : std::map<int, unsigned>{{40, 560}, {44, 628}, {48, 628}, {52, 2}, {56, 1}}) {
    EXPECT_EQ(log.HeaderNumber(offset, 4), value) << "offset " << offset;
  }
  const std::string titles =
      TitleEntry(0, "日志系统日志") + TitleEntry(15, "VELNO包日志") + TitleEntry(11, "日志系统数据日志");
  EXPECT_EQ(log.header.substr(60), Padded(titles, 500));

  ASSERT_THAT(log.Lines(), ElementsAre(kOpened, "packet 7"));
  EXPECT_EQ(log.entries[0].type, 0);
  EXPECT_EQ(log.entries[1].type, 15);
  EXPECT_THAT(log.entries[1].stamp.substr(0, 8), testing::MatchesRegex("[0-9]{8}"));
  EXPECT_EQ(log.entries[1].stamp.substr(8), " 23:59:59\0"s);
}

TEST_F(LogFile, TakesTextsOfOneTo10218Bytes) {
  EXPECT_FALSE(m_log.Write(0, "before opening"));
  ASSERT_TRUE(Open());
  const std::string longest(10218, 'x');
  EXPECT_TRUE(m_log.Write(0, longest));
  // A text that is too long or empty is refused as a whole and leaves no record, so only the
  // longest one stands between the two marks.
  EXPECT_FALSE(m_log.Write(0, longest + 'x'));
  EXPECT_FALSE(m_log.Write(0, ""));
  m_log.Close();
  EXPECT_THAT(Read().Lines(), ElementsAre(kOpened, longest, kClosed));
}

TEST_F(LogFile, KeepsUpToTwentyDistinctTitles) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(m_log.AddTitle(-1, "negative"));
  // The 21 bytes of a title include its terminator, so 20 is the longest.
  EXPECT_FALSE(m_log.AddTitle(1, std::string(21, 't')));
  // Type 15 already has a title. Another name for it is refused, while the same name again
  // succeeds and takes no second entry.
  EXPECT_FALSE(m_log.AddTitle(15, "another name"));
  EXPECT_TRUE(m_log.AddTitle(15, "VELNO包日志"));
  // These 17 join the 3 that a new file starts with, which makes twenty.
  for (int type = 100; type < 117; ++type) EXPECT_TRUE(m_log.AddTitle(type, "title"));
  EXPECT_FALSE(m_log.AddTitle(117, "one too many"));
  EXPECT_EQ(Read().HeaderNumber(2, 2), 20u);
  // The twentieth entry begins at 60 + 19 * 25 = 535.
  EXPECT_EQ(Read().header.substr(535), TitleEntry(116, "title"));
}

TEST_F(LogFile, ContinuesItsOwnFileUnderTheConfiguredKeyOnly) {
  setenv("QX_LOG_KEY", "house key", 1);
  // The log sees a change of the environment only after the settings are loaded again.
  LoadSettings();
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Open());
    m_log.Close();
  }
  // Without the key the first file no longer counts as the log's own, so this run starts number 1
  // and the first file keeps its two runs.
  unsetenv("QX_LOG_KEY");
  LoadSettings();
  ASSERT_TRUE(Open());
  m_log.Close();
  EXPECT_THAT(test::ReadLogLines(m_directory.Path(), "house key"), ElementsAre(kOpened, kClosed, kOpened, kClosed));
  EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre(kOpened, kClosed));
}

TEST_F(LogFile, PassesOverAFileWithADamagedHeaderOrBodyAndLeavesItAlone) {
  ASSERT_TRUE(Open());
  m_log.Close();
  const std::string header = Read().header;
  const std::uint32_t end = Read().HeaderNumber(44, 4);
  std::vector<std::string> besideIt;
  // Opens the log beside the damaged first file and checks that not a byte of it changed. Each
  // call continues file 1, so besideIt collects what that file must hold at the end.
  const auto openBesideIt = [&](const std::string& damage) {
    const std::string damaged = Bytes(kFirstFile);
    ASSERT_TRUE(Open()) << damage;
    m_log.Write(0, damage);
    m_log.Close();
    EXPECT_EQ(Bytes(kFirstFile), damaged) << damage;
    besideIt.insert(besideIt.end(), {kOpened, damage, kClosed});
  };
  // Version, brand, kind, header size, an end inside the header and a high-water mark below the end.
  const std::tuple<int, std::uint32_t, std::uint32_t> damages[] = {{0, 100, 101},  {4, 'Q', 'q'},  {16, 'L', 'l'},
                                                                   {40, 560, 561}, {44, end, 559}, {48, end, end - 1}};
  for (const auto& [offset, from, to] : damages) {
    ChangeHeader(offset, from, to);
    openBesideIt("offset " + std::to_string(offset));
    // Undone before the next case, so that each damage is tested by itself. The check below proves
    // that the header is back as it was.
    ChangeHeader(offset, to, from);
    EXPECT_EQ(Read().header, header);
  }
  // Records that do not lead from the header to its end offset: a lost tail, a hole, a length beyond the end.
  const std::string sound = Bytes(kFirstFile);
  std::string firstLengthPastTheEnd = sound;
  // The first record's length is stored here, low byte first. The end is 634, so this writes 74,
  // the size of the whole body. As the record also needs room for more than its text, it would
  // reach beyond the end.
  firstLengthPastTheEnd[560] = static_cast<char>(end - 560);
  firstLengthPastTheEnd[561] = static_cast<char>((end - 560) >> 8);
  const std::pair<const char*, std::string> bodies[] = {{"cut short", sound.substr(0, end - 1)},
                                                        {"hole", sound.substr(0, 560) + std::string(end - 560, '\0')},
                                                        {"length past the end", firstLengthPastTheEnd}};
  for (const auto& [damage, bytes] : bodies) {
    std::ofstream(PathOf(kFirstFile), std::ios::binary | std::ios::trunc) << bytes;
    openBesideIt(damage);
  }
  // One byte short of a header.
  fs::resize_file(PathOf(kFirstFile), 559);
  openBesideIt("torn");
  EXPECT_EQ(fs::file_size(PathOf(kFirstFile)), 559u);
  EXPECT_EQ(Read("log_20140918_1.qlg").Lines(), besideIt);
}

TEST_F(LogFile, MovesOnWhenTheFileIsFullAndAtMidnight) {
  constexpr std::uint32_t kFull = 560 + 38 + 36;  // the mark and "fills the file"
  CQXLog log([] { return s_now; }, kFull);
  const auto open = [&] { return log.SetName(m_directory.Path().c_str(), "log_", ".qlg") && log.Open(); };
  ASSERT_TRUE(open());
  // With the opening mark this reaches the limit of 634 exactly, so the next text goes to file 1.
  // Moving on writes no marks: file 1 begins with "second file".
  log.Write(0, "fills the file");
  log.Write(0, "second file");
  log.Close();
  ASSERT_TRUE(open());
  // Crosses midnight while the log is open. The text goes to the new day's file, and the old one
  // ends with the opening mark of this run.
  ++s_now;
  log.Write(0, "next day");
  log.Close();

  EXPECT_EQ(fs::file_size(PathOf(kFirstFile)), kFull);
  EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre("second file", kClosed, kOpened));
  EXPECT_THAT(Read("log_20140919_0.qlg").Lines(), ElementsAre("next day", kClosed));
  EXPECT_EQ(Read("log_20140919_0.qlg").HeaderNumber(52, 4), 2u);
}

// Its body could hide a tear anywhere, and walking it would hold up the start for seconds.
TEST_F(LogFile, PassesOverAFileTooLongToWalkAndLeavesItAlone) {
  for (const std::uint32_t end : {(64u << 20) + 10'000, 1'999'995'000u, CQXLog::kFullSize}) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(Open());
    m_log.Close();
    const std::uint32_t sound = Read().HeaderNumber(44, 4);
    // The end offset, the high-water mark and the file size below all agree, so the numbers in the
    // header give no reason to refuse the file.
    for (const int offset : {44, 48}) ChangeHeader(offset, sound, end);
    fs::resize_file(PathOf(kFirstFile), end);
    const std::string header = Bytes(kFirstFile, 560);

    ASSERT_TRUE(Open());
    m_log.Write(0, "beside it");
    m_log.Close();
    EXPECT_EQ(fs::file_size(PathOf(kFirstFile)), end);
    EXPECT_EQ(Bytes(kFirstFile, 560), header);
    EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre(kOpened, "beside it", kClosed));
    // Both go, so that the next size starts again with number 0.
    for (const char* name : {kFirstFile, "log_20140918_1.qlg"}) fs::remove(PathOf(name));
  }
}

TEST_F(LogFile, PassesOverAFileThatAnotherWriterHasOpen) {
  ASSERT_TRUE(Open());
  // Both logs live in one process, so the first must keep the second out between objects too, not
  // just between processes.
  CQXLog other([] { return s_now; });
  ASSERT_TRUE(other.SetName(m_directory.Path().c_str(), "log_", ".qlg") && other.Open());
  m_log.Write(0, "ours");
  other.Write(0, "theirs");
  m_log.Close();
  other.Close();
  EXPECT_THAT(Read().Lines(), ElementsAre(kOpened, "ours", kClosed));
  EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre(kOpened, "theirs", kClosed));
}

// The empty file is not the log's own to remove when its header does not fit yet.
TEST_F(LogFile, BeginsTheEmptyFileOfAWriterThatDiedBeforeItsHeader) {
  std::ofstream{PathOf(kFirstFile)};
  {
    // No file can grow until this block ends, so the header cannot be written.
    const test::FileSizeLimit fullDisk(0);
    EXPECT_FALSE(Open());
  }
  EXPECT_TRUE(fs::exists(PathOf(kFirstFile)));
  ASSERT_TRUE(Open());
  m_log.Flush();
  EXPECT_THAT(Read().Lines(), ElementsAre(kOpened));
}

// Nothing is read from or written through what is at the name, and the log does not fall silent there.
TEST_F(LogFile, PassesOverWhatIsNotARegularFileAtItsNameAndLeavesItAsItIs) {
  std::ofstream(PathOf("theirs")) << "theirs";
  for (const test::NameSquatter& squatter : test::NameSquatters(PathOf("theirs"))) {
    SCOPED_TRACE(squatter.kind);
    squatter.make(PathOf(kFirstFile));
    // Looks at the link itself. A plain status would follow it and report the type of its target.
    const fs::file_type type = fs::symlink_status(PathOf(kFirstFile)).type();
    ASSERT_TRUE(Open());
    m_log.Write(0, squatter.kind);
    m_log.Close();
    EXPECT_EQ(fs::symlink_status(PathOf(kFirstFile)).type(), type);
    EXPECT_EQ(Bytes("theirs"), "theirs");
    // Creating a file through a link to a name that does not exist would make that name.
    EXPECT_FALSE(fs::exists(PathOf("theirs.missing")));
    EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre(kOpened, squatter.kind, kClosed));
    fs::remove(PathOf(kFirstFile));
    fs::remove(PathOf("log_20140918_1.qlg"));
  }
}

TEST_F(LogFile, PassesOverAFileOfAnotherUserAndLeavesItAsItIs) {
  const std::vector<test::NameSquatter> foreignFiles = test::ForeignFiles();
  if (foreignFiles.empty()) GTEST_SKIP() << test::kNoForeignFiles;
  for (const test::NameSquatter& foreign : foreignFiles) {
    SCOPED_TRACE(foreign.kind);
    foreign.make(PathOf(kFirstFile));
    // Kept for comparison, since narrowing the mode, as the log does with its own file, would be a
    // change to another user's file.
    const fs::perms planted = fs::status(PathOf(kFirstFile)).permissions();
    ASSERT_TRUE(Open());
    m_log.Write(0, foreign.kind);
    m_log.Close();
    // An empty file of the log's own would be taken into use. This one has to stay empty.
    EXPECT_EQ(fs::file_size(PathOf(kFirstFile)), 0U);
    EXPECT_EQ(fs::status(PathOf(kFirstFile)).permissions(), planted);
    EXPECT_THAT(Read("log_20140918_1.qlg").Lines(), ElementsAre(kOpened, foreign.kind, kClosed));
    fs::remove(PathOf(kFirstFile));
    fs::remove(PathOf("log_20140918_1.qlg"));
  }
}

// A disk that keeps no modes shows the log's own file as anyone's to write: it is continued all the same, and where
// the disk keeps modes it becomes the owner's alone.
TEST_F(LogFile, ContinuesItsOwnFileThatOthersMayWriteForItsOwnerAlone) {
  ASSERT_TRUE(Open());
  m_log.Close();
  fs::permissions(PathOf(kFirstFile), static_cast<fs::perms>(0666));
  ASSERT_TRUE(Open());
  m_log.Close();
  EXPECT_THAT(Read().Lines(), ElementsAre(kOpened, kClosed, kOpened, kClosed));
  EXPECT_EQ(fs::status(PathOf(kFirstFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(PathOf("log_20140918_1.qlg")));
}

TEST_F(LogFile, ResumesAfterAFullDiskEvenAcrossARotation) {
  ASSERT_TRUE(Open());
  bool written = false;
  {
    const test::FileSizeLimit limit(0);
    written = m_log.Write(0, "lost");
    // The first write fails in the old day's file. This tick crosses midnight, so the second one
    // fails while it needs a new file.
    ++s_now;
    written |= m_log.Write(0, "lost");
  }
  // Checked after the limit is lifted, as it could also stop the test's own output when that goes
  // to a file.
  EXPECT_FALSE(written);
  EXPECT_FALSE(m_log.Write(0, "lost")) << "tried again within the second";
  ++s_now;
  EXPECT_TRUE(m_log.Write(0, "kept"));
  m_log.Flush();
  // The new file starts with "kept": the refused texts are not made up for, and a change of day
  // writes no opening mark.
  EXPECT_THAT(Read("log_20140919_0.qlg").Lines(), ElementsAre("kept"));
}

// Only a file that refuses the log is passed over: one that could not be opened for want of descriptors is continued.
TEST_F(LogFile, ContinuesItsFileOnceDescriptorsAreFreeAgain) {
  // Moves away from midnight. The tick further down would otherwise lead to the next day's file
  // and say nothing about continuing this one.
  s_now -= 10;
  ASSERT_TRUE(Open());
  m_log.Close();
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  // Only the soft limit drops to zero. The hard limit stays, or the process might not be able to
  // raise it again.
  const rlimit none{0, descriptors.rlim_max};
  setrlimit(RLIMIT_NOFILE, &none);
  const bool opened = Open();
  // Restored before the expectation, which may need descriptors itself.
  setrlimit(RLIMIT_NOFILE, &descriptors);
  EXPECT_FALSE(opened);
  ++s_now;
  EXPECT_TRUE(m_log.Write(0, "kept"));
  m_log.Close();
  EXPECT_THAT(test::ListLogFiles(m_directory.Path()), ElementsAre(kFirstFile));
  EXPECT_THAT(Read().Lines(), ElementsAre(kOpened, kClosed, kOpened, "kept", kClosed));
}

TEST_F(LogFile, BeginsOnceItsDirectoryCanBeMade) {
  std::ofstream{PathOf("file")};
  // Naming succeeds although the directory cannot exist yet. Only opening finds that out.
  ASSERT_TRUE(m_log.SetName(PathOf("file/below").c_str(), "log_", ".qlg"));
  EXPECT_FALSE(m_log.Open());
  EXPECT_FALSE(m_log.Write(0, "lost"));
  fs::remove(PathOf("file"));
  EXPECT_FALSE(m_log.Write(0, "lost")) << "tried again within the second";
  ++s_now;
  EXPECT_TRUE(m_log.Write(0, "kept"));
  m_log.Close();
  // The tick crossed midnight, so the file has the next day's name. The opening mark, which the
  // failed Open could not write, comes before the first text.
  EXPECT_THAT(Read("file/below/log_20140919_0.qlg").Lines(), ElementsAre(kOpened, "kept", kClosed));
}

}  // namespace
}  // namespace QuendrixAPI
