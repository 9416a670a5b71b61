/*
 * Gives libFuzzer its entry point, which passes each input to the linked fuzzer's Fuzz with a log
 * open beneath it. A property that does not hold ends the process, so the run stops at the input
 * that broke it. The text helpers cut such an input into sections and records.
 */
#include "fuzz/Fuzzing.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "comm/CommLog.h"
#include "common/Numbers.h"
#include "common/Strings.h"
#include "log/Log.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {
namespace {

// A long run would otherwise fill the disk.
void StartNewLog() {
  const std::string directory = ScratchDirectory() + "log/";
  CloseLog();
  std::filesystem::remove_all(directory);
  Require(OpenLog(directory.c_str(), "fuzz", kApiLogLevel), "the log opens");
  ConfigureCommLog(kApiLogLevel, [](const char* line) { WriteLogText(line); });
}

}  // namespace

void Require(bool holds, std::string_view property) {
  if (holds) return;
  std::cerr << "Does not hold: " << property << '\n';
  // abort runs no destructors, so what the input left in the scratch directory is still there
  // afterwards.
  std::abort();
}

const std::string& ScratchDirectory() {
  static const TempDirectory directory;
  return directory.Path();
}

// The sections are views into the input and live no longer than it does. An empty input gives one
// empty section.
std::vector<std::string_view> SectionsOf(std::string_view input) {
  constexpr std::string_view kRule = "\n--\n";
  std::vector<std::string_view> sections;
  for (std::size_t end; (end = input.find(kRule)) != std::string_view::npos; input.remove_prefix(end + kRule.size())) {
    sections.push_back(input.substr(0, end));
  }
  sections.push_back(input);
  return sections;
}

// "*z|a|3=b|c" becomes "a|z|z|b|c|": "3=" moves the index to 3, and the filler takes places 1 and
// 2.
std::string ExpandRecord(std::string_view fields) {
  constexpr std::size_t kLongestNumber = 2;
  const std::string_view filler = fields.starts_with('*') ? TakePiece(fields, '|').substr(1) : "";
  std::vector<std::string_view> placed;
  for (std::size_t index = 0; !fields.empty(); ++index) {
    std::string_view field = TakePiece(fields, '|');
    // An empty field has no '=', so field[0] is not read from it. With at most two digits before
    // the '=', a mutated number cannot ask for a huge record.
    if (field.find('=') <= kLongestNumber && IsDigit(field[0])) {
      index = static_cast<std::size_t>(ToInt(TakePiece(field, '=')));
    }
    if (index >= placed.size()) placed.resize(index + 1, filler);
    placed[index] = field;
  }

  std::string record;
  for (const std::string_view field : placed) record.append(field) += '|';
  return record;
}

}  // namespace QuendrixAPI::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kInputsPerLog = 4096;
  static std::uint64_t inputs = 0;
  if (inputs++ % kInputsPerLog == 0) QuendrixAPI::test::StartNewLog();
  QuendrixAPI::test::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
