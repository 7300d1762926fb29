// Quoting of texts in trace lines and scripts: "..." with \" \\ and \n escapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kubrix {

// The text in double quotes, with \", \\ and line feeds escaped.
std::string QuoteText(const std::string& text);

// Splits a script line into tokens separated by blanks; a token may be double-quoted with the
// escapes of QuoteText, and "" is the empty text. Returns nullopt for an unterminated quote or a
// bad escape.
std::optional<std::vector<std::string>> SplitTokens(const std::string& line);

}  // namespace kubrix
