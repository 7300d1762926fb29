// Trace lines of the kinds that the play screen, the display choices, their timer and the
// placed message boxes brought. What remains of a trace without them is the trace of the program
// before them, line for line.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace kubrix {

inline bool IsDisplayLine(const std::string& line) {
  static const std::regex kinds(
      R"(^(text|outlined|timer|setting|keepclear) .*|^invalidate -?\d.*|^menu (64|80|96) .*)");
  return std::regex_match(line, kinds);
}

inline std::vector<std::string> WithoutDisplayLines(const std::vector<std::string>& trace) {
  std::vector<std::string> old;
  for (const std::string& line : trace) {
    if (!IsDisplayLine(line))
      old.push_back(line);
  }
  return old;
}

}  // namespace kubrix
