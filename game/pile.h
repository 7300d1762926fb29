// A new problem: its box count and its random pile, one box at a time, as a pure function of
// the settings and the random draws.
#pragma once

#include <functional>
#include <vector>

#include "base/grid.h"
#include "game/game_settings.h"

namespace kubrix {

struct CellPosition {
  int x = 0;
  int y = 0;
  int z = 0;
};

// The candidate cells for the next box, in scan order; a cell may stand in it more than once.
using CellList = std::vector<CellPosition>;

// A uniform draw in 0..32767.
using RandomDraw = std::function<int()>;

struct Problem {
  int answer = 0;
  PileGrid grid{};
};

// Cells scanned along each axis for this pile size.
int PileExtent(int pileSize);

// The candidates for the next box of a pile that still needs `remaining` of its `count` boxes:
// the empty upper neighbours (+x, +y, +z) of every box under the complex rule, otherwise the
// empty cells that stand on the floor or a box and lean on a wall or a box along x and y.
void CollectCandidates(const PileGrid& grid, const GameSettings& settings, int count, int remaining,
                       CellList& candidates);

// Draws the count in minCount..maxCount - 1, then one draw per box: 1 + answer draws in all.
// The settings keep every count below the scanned cells, so a candidate always exists.
Problem MakeProblem(const GameSettings& settings, const RandomDraw& draw);

}  // namespace kubrix
