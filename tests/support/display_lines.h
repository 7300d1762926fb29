// Trace lines of the kinds that the play screen, the display choices, their timer, the placed
// message boxes and the question box brought. What remains of a trace without them is the trace
// of the program before them, line for line.
#pragma once

#include <string>
#include <vector>

namespace kubrix {

inline bool IsDisplayLine(const std::string& line) {
  for (const char* kind : {"text ", "outlined ", "timer ", "setting ", "keepclear ", "ask ",
                           "menu 64 ", "menu 80 ", "menu 96 "}) {
    if (line.starts_with(kind))
      return true;
  }
  // "invalidate" alone is the whole client area, as before.
  return line.starts_with("invalidate ");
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
