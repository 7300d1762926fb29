// The answer explained: a pile counted column by column and layer by layer, as a player counts
// it by hand.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/grid.h"

namespace kubrix {

struct PileExplanation {
  // Boxes standing in column (x, y), at y * 8 + x; gaps under an overhang are not counted.
  std::array<int, 64> columns{};
  // Boxes in layer z, the bottom layer first.
  std::array<int, 8> layers{};
  int total = 0;
  // Layers up to the highest that holds a box.
  int layerCount = 0;

  int Column(int x, int y) const { return columns[static_cast<std::size_t>(y * 8 + x)]; }
};

PileExplanation ExplainPile(const PileGrid& grid);

// "1段目 12", "2段目 7", "3段目 3": every layer up to the highest occupied one, empty ones too,
// so that the figures always sum to the answer and a gap under an overhang shows as a 0.
std::vector<std::string> LayerCountTexts(const PileExplanation& explanation);

}  // namespace kubrix
