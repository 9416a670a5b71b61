#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Keeps passwords and tokens out of the log.
namespace QuendrixAPI {

// The text with "********" in each of the given fields that is not blank, and nothing else changed. An answer does not
// name its function, so whoever logs one that holds a secret masks it with this.
std::string MaskFields(std::string_view text, std::initializer_list<int> fields);

// The masked form of a log line that carries a request or a refused login command; nothing for any other line.
std::optional<std::string> MaskLogLine(std::string_view line);

}  // namespace QuendrixAPI
