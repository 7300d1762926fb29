// Where the main window's buttons stand for a client area of a given size.
#pragma once

#include <vector>

namespace kubrix {

struct ControlPlace {
  int id;
  int x, y, width, height;  // client pixels
};

// The forty answer buttons in four rows of ten across the bottom 3/10 of the height, then the
// view buttons: the turn and tilt cross at the top left, "次" and "色" at the top right. All
// share one size. In this order the window places them.
std::vector<ControlPlace> MainWindowLayout(int cx, int cy);

}  // namespace kubrix
