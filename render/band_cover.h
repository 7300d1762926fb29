// Which faces a paint with contrasting outlines may leave out, by the pixel canvas's rules.
//
// A face may be left out where every pixel it touches (its fill and its blended band) is filled
// again by a face drawn after it: leaving out the first such face changes no pixel, nor does
// leaving out the next, whose later faces are all still drawn. In an orthographic view of the
// lattice that depends only on which cells near the cube hold boxes, not on where the cube
// stands, but for the corners' truncation to whole pixels (less than a pixel) and the band's
// reach beyond the edges (at most a pixel): so the cover is decided once for the view and the
// edge, in exact geometry with those margins, and then read for every cube from its neighbours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/grid.h"
#include "render/cube.h"
#include "render/view_angles.h"

namespace kubrix {

class BandCover {
 public:
  // For cubes of this edge (in the game's pixels) in this view.
  BandCover(const ViewAngles& view, double cubeEdge);

  // The faces of the cube in cell (x, y, z), which holds a box, that need drawing.
  CubeFaces FacesToDraw(const PileGrid& grid, int x, int y, int z) const;

  // The same cover, taken once for a view and an edge: a paint at the same view reuses it.
  static const BandCover& For(const ViewAngles& view, double cubeEdge);

 private:
  struct Offset {
    int dx, dy, dz;
  };
  // A face is covered where the neighbour it lies against and every one of its conditions
  // holds; a condition holds where the cells of one of its sets (bits of neighbours_) all hold
  // boxes.
  struct FaceCover {
    bool never = true;
    std::uint64_t neighbour = 0;
    std::vector<std::uint32_t> conditionEnds;  // into sets
    std::vector<std::uint64_t> sets;
  };

  bool Covered(const FaceCover& face, std::uint64_t boxes) const;

  std::vector<Offset> neighbours_;
  std::array<FaceCover, 3> faces_;  // top, left, right
};

}  // namespace kubrix
