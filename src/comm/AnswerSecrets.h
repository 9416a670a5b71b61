#pragma once

#include <optional>
#include <string>
#include <string_view>

// The log masks requests by itself, but an answer does not say which function it belongs to.
namespace QuendrixAPI {

// Nothing when the function's answers hold no secret.
std::optional<std::string> MaskAnswer(int function, std::string_view answer);

// For an answer to an unknown request: masks every field that is secret in some answer.
std::string MaskStrayAnswer(std::string_view answer);

}  // namespace QuendrixAPI
