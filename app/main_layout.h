// Where the main window's buttons stand for a client area of a given size.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"

namespace kubrix {

struct ControlPlace {
  int id;
  int x, y, width, height;  // client pixels
};

// The forty answer buttons in four rows of ten across the bottom 3/10 of the height, then the
// view buttons: the turn and tilt cross at the top left, "次" and "色" at the top right. All
// share one size. In this order the window places them.
std::vector<ControlPlace> MainWindowLayout(int cx, int cy);

// A client narrower or lower than any desktop window can be (a phone, a squeezed browser): the
// desktop layout would cut its buttons below a finger's size, so the window is laid out for it.
// An empty client (a minimised window) is not compact.
bool IsCompactClient(int cx, int cy);

// The smallest side of a control in the compact layout, in pixels: a finger's tap.
inline constexpr int kTouchTarget = 44;

struct WindowLayout {
  std::vector<ControlPlace> places;  // every control once, answer buttons first
  // Where the pile is fitted; none for the desktop layout, which fits it to the window.
  std::optional<Rect> pileArea;
  int textBasis = 0;  // the button height the play screen's text size follows
};

// The desktop layout (MainWindowLayout) for a client of desktop size. A compact client gets
// buttons of at least kTouchTarget on each side: the buttons in use (the last buttonCount; 40
// for 0) in a grid along the bottom, the hidden ones empty at the origin; in portrait the view
// buttons in a row or two above the grid and the pile between the play screen's texts at the top
// and the view buttons; in landscape the desktop's cross at the top left, "次" and "色" at the
// top right and the pile between them above the grid.
WindowLayout LayOutMainWindow(int cx, int cy, int buttonCount);

}  // namespace kubrix
