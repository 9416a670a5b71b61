/*
 * Runs the log printer as a child process and checks its exit status, its lines and its error
 * text. The fixture first has the library write a real log by logging a Trader in at a scripted
 * front; Run then starts the printer through a shell and gathers what it prints. The tests compare
 * this with the log's own header, with the printout of the undamaged file, and with the messages
 * expected for damaged files, paths that are no regular file, unknown options and output that
 * cannot be written.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/LogFiles.h"
#include "support/StandInBroker.h"
#include "support/TempDirectory.h"
#include "support/Trader.h"

namespace QuendrixAPI::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr std::size_t kHeaderSize = 560;
constexpr const char* kHouseKey = "house key";

// This file's literals are GBK; the printer writes UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string BytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // printer starts.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Where each record begins: its length, the one field that is not hidden, leads to the next.
std::vector<std::size_t> RecordOffsets(const std::string& bytes) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = kHeaderSize; at + 2 <= bytes.size();) {
    offsets.push_back(at);
    // The length is two bytes, low one first, and does not count itself: 0x2C 0x01 is 44 + 256 =
    // 300, so the next record begins 302 bytes on. The casts keep a byte above 127 from counting
    // as negative.
    at += 2 + static_cast<unsigned char>(bytes[at]) + 256 * static_cast<unsigned char>(bytes[at + 1]);
  }
  return offsets;
}

struct Printout {
  int status;
  std::vector<std::string> lines;
  std::string errors;
};

class LogPrinter : public testing::Test {
 protected:
  // A session under a log key of the house's own, which the printer must be given too.
  LogPrinter() {
    // Set before the trader exists and inherited by the printer. The fixture of each test sets it
    // again, so a test may unset it.
    setenv("QX_LOG_KEY", kHouseKey, 1);
    ScriptLogin(front);
    {
      // The inner block releases the trader, so that the log is finished before it is read.
      Trader trader(flow.Path());
      trader.Connect(front.Address());
      trader.LogIn();
    }
    const std::vector<std::string> files = ListLogFiles(flow.Path());
    if (files.size() != 1) throw std::runtime_error("the session wrote no log, or more than one");
    logFile = flow.Path() + files.front();
  }

  Printout Print(const std::string& path) const { return Run("'" + path + "'"); }

  // `arguments` as a shell reads them.
  Printout Run(const std::string& arguments) const {
    const std::string errorFile = scratch.Path() + "errors";
    // popen hands over standard output only, so the error text goes through a file. Paths stand in
    // single quotes and must hold none themselves.
    const std::string command = std::string(QX_LOG_PRINTER) + " " + arguments + " 2>'" + errorFile + "'";
    Printout printout{};
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) throw std::runtime_error("the printer did not start");
    std::string line;
    // An int, so that EOF stays apart from a byte of 0xFF.
    for (int c; (c = std::fgetc(output)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
      } else {
        printout.lines.push_back(std::move(line));
        line.clear();
      }
    }
    EXPECT_THAT(line, IsEmpty()) << "the last line has no line feed";
    // Waits for the child, so the error file is complete when it is read below.
    const int status = pclose(output);
    // A child that a signal ended has no exit status; -1 differs from the 0, 1 and 2 that the
    // tests expect.
    printout.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    printout.errors = BytesOf(errorFile);
    return printout;
  }

  StandInFront front;
  TempDirectory flow;
  TempDirectory scratch;
  std::string logFile;
};

TEST_F(LogPrinter, PrintsEveryRecordOfALogThatTheLibraryWroteAsText) {
  const Printout printout = Print(logFile);
  EXPECT_EQ(printout.status, 0);
  EXPECT_THAT(printout.errors, IsEmpty());

  const logfile::LogContents log = logfile::ReadLogFile(logFile, kHouseKey);
  // Guards the comparisons below against a log with hardly any records.
  ASSERT_GT(log.HeaderNumber(52, 4), 20u);
  ASSERT_EQ(printout.lines.size(), log.HeaderNumber(52, 4)) << "one line for each record that the header counts";
  const char* const kStamp = "[0-9]{8} [0-9]{2}:[0-9]{2}:[0-9]{2}";
  for (const std::string& line : printout.lines) EXPECT_THAT(line, MatchesRegex(kStamp + std::string("  0  .+")));
  EXPECT_THAT(printout.lines.front(), HasSubstr("  0  QLG is opened..."));
  EXPECT_THAT(printout.lines.back(), HasSubstr("  0  QLG is closed!"));
  // GBK in UTF-8, and a line feed that ends a text left out.
  EXPECT_THAT(printout.lines, testing::Contains(testing::EndsWith(Utf8(u8"  0  [QXI]ReceiveThread[0]开始"))));
  EXPECT_THAT(printout.lines, testing::Contains(testing::EndsWith("  0  [0]QXI_StartConnect_B2C success")));
}

TEST_F(LogPrinter, PrintsTheRecordsBeforeTheDamageAndSaysWhereItIs) {
  const std::vector<std::string> whole = Print(logFile).lines;
  const std::string sound = BytesOf(logFile);
  const std::vector<std::size_t> records = RecordOffsets(sound);
  ASSERT_GT(records.size(), 10u);
  // The index counts from 0, so five records stand before this one, and damage here must leave
  // exactly those five printed.
  const std::size_t fifth = records[5];

  struct Damage {
    const char* name;
    std::function<void(std::string& bytes)> change;
    std::size_t recordsKept;
    std::string error;
  };
  // The cut at fifth + 9 leaves the record's 2 length bytes and 7 more. Damage to the header,
  // unlike damage to a record, leaves nothing to print.
  const Damage damages[] = {
      {"cut inside a record", [&](std::string& bytes) { bytes.resize(fifth + 9); }, 5,
       "is cut short at byte " + std::to_string(fifth + 9)},
      {"a length of 0", [&](std::string& bytes) { bytes[fifth] = bytes[fifth + 1] = '\0'; }, 5,
       "is damaged at offset " + std::to_string(fifth)},
      {"a changed stamp", [&](std::string& bytes) { bytes[fifth + 4] ^= 0x40; }, 5,
       "is damaged at offset " + std::to_string(fifth) + ": a record without a time stamp"},
      {"a changed key", [&](std::string& bytes) { bytes[30] ^= 0x01; }, 0, "or was written under another QX_LOG_KEY"},
      {"too short for a header", [&](std::string& bytes) { bytes.resize(kHeaderSize - 1); }, 0, "is not a log file"},
  };
  const std::string damaged = scratch.Path() + "damaged.qlg";
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A fresh copy each time, so that the damages do not add up.
    std::string bytes = sound;
    damage.change(bytes);
    WriteFile(damaged, bytes);
    const Printout printout = Print(damaged);
    EXPECT_EQ(printout.status, 1);
    EXPECT_THAT(printout.lines, ElementsAreArray(whole.begin(), whole.begin() + damage.recordsKept));
    EXPECT_THAT(printout.errors, testing::StartsWith("qx-log: " + damaged + " "));
    EXPECT_THAT(printout.errors, HasSubstr(damage.error));
  }

  // The file is sound: only the key that the library wrote it under is missing.
  unsetenv("QX_LOG_KEY");
  const Printout withoutKey = Print(logFile);
  EXPECT_EQ(withoutKey.status, 1);
  EXPECT_THAT(withoutKey.lines, IsEmpty());
  EXPECT_THAT(withoutKey.errors, HasSubstr("QX_LOG_KEY"));
  EXPECT_THAT(Print(flow.Path() + "missing.qlg").errors, HasSubstr("cannot be opened: No such file or directory"));
  EXPECT_THAT(Print(flow.Path()).errors, HasSubstr("cannot be read: it is a directory, not a regular file"));
  // The library leaves a FIFO of a log's name in place, and reading one would wait for a writer.
  const std::string fifo = scratch.Path() + "fifo.qlg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Printout ofFifo = Print(fifo);
  EXPECT_EQ(ofFifo.status, 1);
  EXPECT_THAT(ofFifo.errors, HasSubstr(fifo + " cannot be read: it is a FIFO, not a regular file"));
}

TEST_F(LogPrinter, FailsWhenItsOutputCannotBeWritten) {
  // A file that may not grow beyond its first bytes stands for a full disk too.
  const auto before = std::signal(SIGXFSZ, SIG_IGN);
  // With the signal ignored, which the printer inherits, writing past the limit fails with an
  // error instead of ending the process.
  const FileSizeLimit limit(512);
  for (const std::string& output : {"/dev/full"s, scratch.Path() + "printout"}) {
    // Help counts as output too, so it must fail in the same way.
    for (const std::string& arguments : {"'" + logFile + "'", "'" + logFile + "' '" + logFile + "'", "--help"s}) {
      SCOPED_TRACE(arguments + " > " + output);
      const Printout printout = Run(arguments + " >'" + output + "'");
      EXPECT_EQ(printout.status, 1);
      EXPECT_THAT(printout.errors, MatchesRegex("qx-log: the output could not be written: .+\n"));
    }
  }
  // The disposition is process-wide, so later tests need the earlier one back.
  std::signal(SIGXFSZ, before);
}

TEST_F(LogPrinter, RefusesAnUnknownOptionWhereverItStands) {
  // The first case puts the option after a good file, and the empty output shows that options are
  // checked before a file is printed. A lone "--" or "-" has no special meaning.
  for (const auto& [arguments, option] : {std::pair{"'" + logFile + "' -x", "-x"}, {"--", "--"}, {"-", "-"}}) {
    SCOPED_TRACE(arguments);
    const Printout printout = Run(arguments);
    EXPECT_EQ(printout.status, 2);
    EXPECT_THAT(printout.lines, IsEmpty());
    EXPECT_THAT(printout.errors, HasSubstr("unknown option " + std::string(option) + "\n"));
    EXPECT_THAT(printout.errors, HasSubstr("usage: qx-log FILE..."));
  }
  const Printout help = Run("'" + logFile + "' --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.lines, Contains("usage: qx-log FILE..."));
}

}  // namespace
}  // namespace QuendrixAPI::test
