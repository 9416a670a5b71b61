#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comm/RecordFields.h"

// What the fuzzers share. Their inputs are texts, so that a seed or a finding can be read and edited by hand.
namespace QuendrixAPI::test {

// Each fuzzer defines this. It runs with the log open, and connects nowhere.
void Fuzz(std::string_view input);

// Reports a finding.
void Require(bool holds, std::string_view property);

// Made for this process. Ends with '/'.
const std::string& ScratchDirectory();

// The parts between lines of "--".
std::vector<std::string_view> SectionsOf(std::string_view input);

// A record from its fields, where "13=a" puts "a" into field 13 and goes on from there. A mutation then changes one
// field without shifting all that follow it. A leading "*a" fills the gaps with "a", so that one reaches them all.
std::string ExpandRecord(std::string_view fields);

}  // namespace QuendrixAPI::test
