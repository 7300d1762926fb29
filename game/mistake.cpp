/*
 * Works out what four wrong ways of counting would give for a pile and matches a player's answer
 * against them. NameMistake rules out the right count first, then compares in a fixed order, so an
 * answer that fits several ways gets the earliest name.
 */
#include "game/mistake.h"

#include <algorithm>

namespace kubrix {

WrongCounts CountWrongWays(const PileGrid& grid, const ViewDirection& toViewer) {
  WrongCounts counts;
  // Starts outside the grid on both sides, so that the first box found sets both limits.
  int low[3] = {kGridSide, kGridSide, kGridSide};
  int high[3] = {-1, -1, -1};
  for (int y = 0; y < kGridSide; ++y) {
    for (int x = 0; x < kGridSide; ++x) {
      bool column = false;
      for (int z = 0; z < kGridSide; ++z) {
        if (grid[static_cast<std::size_t>(CellIndex(x, y, z))] != 1)
          continue;
        column = true;
        counts.bottomLayer += z == 0;
        const int at[3] = {x, y, z};
        for (int a = 0; a < 3; ++a) {
          low[a] = std::min(low[a], at[a]);
          high[a] = std::max(high[a], at[a]);
        }
      }
      // Adds one for each x, y position that holds a box, however many are stacked there.
      counts.columns += column;
    }
  }
  // An empty pile leaves high at -1, and the bounding box stays 0.
  if (high[0] >= 0)
    counts.boundingBox = (high[0] - low[0] + 1) * (high[1] - low[1] + 1) * (high[2] - low[2] + 1);
  counts.seenOnly = BoxesSeen(grid, toViewer);
  return counts;
}

Mistake NameMistake(const PileGrid& grid, const ViewDirection& toViewer, int answered) {
  int boxes = 0;
  for (int cell : grid)
    boxes += cell == 1;
  // Must come first: in a single flat layer the right count is also the number of columns.
  if (answered == boxes)
    return Mistake::None;
  const WrongCounts counts = CountWrongWays(grid, toViewer);
  if (answered == counts.columns)
    return Mistake::Columns;
  // Differs from the columns only where a box hangs over an empty floor cell.
  if (answered == counts.bottomLayer)
    return Mistake::BottomLayer;
  if (answered == counts.seenOnly)
    return Mistake::SeenOnly;
  if (answered == counts.boundingBox)
    return Mistake::BoundingBox;
  return Mistake::None;
}

std::string MistakeCode(Mistake mistake) {
  switch (mistake) {
    case Mistake::Columns:
      return "columns";
    case Mistake::BottomLayer:
      return "bottom_layer";
    case Mistake::SeenOnly:
      return "seen_only";
    case Mistake::BoundingBox:
      return "bounding_box";
    case Mistake::None:
      break;
  }
  return "";
}

}  // namespace kubrix
