/*
 * Writes a text as one double-quoted token and cuts a line into tokens. SplitTokens gives back
 * unchanged what QuoteText wrote, as both use the same three escapes.
 */
#include "platform/scripted/trace_text.h"

namespace kubrix {

std::string QuoteText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      // Keeps a text of several lines on one trace line.
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

std::optional<std::vector<std::string>> SplitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (true) {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    if (i >= n)
      break;
    std::string token;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          token += c;
          continue;
        }
        if (i >= n)
          return std::nullopt;
        const char e = line[i++];
        if (e == 'n') {
          token += '\n';
        } else if (e == '"' || e == '\\') {
          token += e;
        } else {
          return std::nullopt;
        }
      }
      if (!closed)
        return std::nullopt;
    } else {
      // A bare token ends only at a blank, so a quote inside it is an ordinary character: ab"c is
      // one token, whereas "a"b gives two, a and b.
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        token += line[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace kubrix
