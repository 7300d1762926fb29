// The likely mistake behind a wrong count: the known wrong ways of counting a pile, checked in a
// fixed order, the first that gives the wrong answer named.
#pragma once

#include <string>

#include "base/grid.h"
#include "game/pile_visibility.h"

namespace kubrix {

enum class Mistake {
  None,
  Columns,      // only the columns seen from above
  BottomLayer,  // only the bottom layer
  SeenOnly,     // only the boxes with a face seen from the current view
  BoundingBox,  // every cell of the box around the pile
};

// What each wrong way of counting gives for this pile.
struct WrongCounts {
  int columns = 0;
  int bottomLayer = 0;
  int seenOnly = 0;
  int boundingBox = 0;
};

WrongCounts CountWrongWays(const PileGrid& grid, const ViewDirection& toViewer);

// The first wrong way, in the order of Mistake, that gives `answered`; None when it is the
// pile's count or no way gives it.
Mistake NameMistake(const PileGrid& grid, const ViewDirection& toViewer, int answered);

// A word for files: "columns", "bottom_layer", "seen_only", "bounding_box"; "" for None.
std::string MistakeCode(Mistake mistake);

}  // namespace kubrix
