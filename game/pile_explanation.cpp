/*
 * Counts a pile in one pass over its 8 by 8 by 8 cells, then words the layer figures; the wording
 * trusts the layer count that the pass leaves behind.
 */
#include "game/pile_explanation.h"

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {

PileExplanation ExplainPile(const PileGrid& grid) {
  PileExplanation explanation;
  for (int z = 0; z < 8; ++z) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 0)
          continue;
        ++explanation.columns[static_cast<std::size_t>(y * 8 + x)];
        ++explanation.layers[static_cast<std::size_t>(z)];
        ++explanation.total;
        // z never falls during the scan, so the last box met decides: boxes in layers 0 and 2
        // alone give 3.
        explanation.layerCount = z + 1;
      }
    }
  }
  return explanation;
}

std::string LayerCountsText(const PileExplanation& explanation) {
  std::string text;
  for (int z = 0; z < explanation.layerCount; ++z) {
    if (z > 0)
      text += " / ";
    text += FormatText(Text(TextId::LayerCount).c_str(), z + 1,
                       explanation.layers[static_cast<std::size_t>(z)]);
  }
  return text;
}

}  // namespace kubrix
