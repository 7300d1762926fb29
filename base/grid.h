// The pile grid: which cells of the 8 × 8 × 8 space hold a box.
#pragma once

#include <array>

namespace kubrix {

inline constexpr int kGridSide = 8;

// Cell (x, y, z) at z * 64 + y * 8 + x, z vertical with layer 0 at the bottom; 1 = box, 0 = empty.
using PileGrid = std::array<int, kGridSide * kGridSide * kGridSide>;

inline constexpr int CellIndex(int x, int y, int z) {
  return (z * kGridSide + y) * kGridSide + x;
}

}  // namespace kubrix
