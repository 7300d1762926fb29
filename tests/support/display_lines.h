// Trace lines of the kinds that came after the golden traces were first taken: texts, partial
// repaints, the timer, display settings, placed message boxes, the question box, the progress
// window, the window-menu items they brought and their check marks (the language among them). What remains of a trace without
// them is the trace of the program before them, line for line.
#pragma once

#include <string>
#include <vector>

namespace kubrix {

inline bool IsDisplayLine(const std::string& line) {
  for (const char* kind :
       {"text ", "outlined ", "timer ", "setting ", "keepclear ", "ask ", "progress ", "menu 64 ",
        "menu 80 ", "menu 96 ", "menu 112 ", "menu 128 ", "menu 144 ", "menu 160 ", "menu check "}) {
    if (line.starts_with(kind))
      return true;
  }
  // "invalidate L T R B", not the plain "invalidate" of the whole client area.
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
