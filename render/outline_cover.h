// What of a face outlined in its contrasting colour the boxes drawn after it paint over, for a
// canvas that keeps only pixels: its fill, the band of one of its edges, or a stretch of it.
//
// A block of cells projects to a hexagon whose sides run along the three projected axes, so a
// point lies inside it by a margin exactly when it does across each of the axes. For each of the
// three faces, the smallest blocks of cells drawn after it (from one cell behind it to two in
// front) are found that hold its fill, or a stretch of an edge's band, with room for the
// corners' truncation to whole pixels and for the band's reach; a part is left out where such a
// block holds boxes only. Where a face's own cube is in the block, the cubes across its earlier
// faces must be too.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/grid.h"
#include "platform/canvas.h"
#include "render/view_angles.h"

namespace kubrix {

// The boxes about a cell, one bit each: x and y from one less to two more, z from the cell's own
// to two more, bit (dz * 4 + dy + 1) * 4 + dx + 1.
class NearbyBoxes {
 public:
  explicit NearbyBoxes(const PileGrid& grid);
  std::uint64_t Around(int x, int y, int z) const;

 private:
  // Layer z, row y + 1, bit x + 1; the rows and layers past the grid stay empty.
  std::array<std::array<std::uint16_t, kGridSide + 4>, kGridSide + 2> rows_{};
};

class OutlineCover {
 public:
  // Leaves nothing out outside 10 to 80 degrees or at an edge that is not whole. exactFills: the
  // canvas fills the points of nonzero winding, with every edge deciding its own points alike
  // (the pixel canvas), so that the neighbour across a face covers its fill at any view.
  OutlineCover(const ViewAngles& view, double cubeEdge, bool exactFills);

  // The parts of face n (0 top, 1 left, 2 right) of a box that the boxes `around` it
  // (NearbyBoxes::Around) leave to be drawn.
  FaceParts Parts(std::uint64_t around, std::size_t n) const {
    FaceParts parts;
    const std::vector<std::uint64_t>& fills = tables_->fills[n];
    parts.fill = std::none_of(fills.begin(), fills.end(),
                              [&](std::uint64_t block) { return (around & block) == block; });
    for (std::size_t e = 0; e < 4; ++e) {
      // The longest stretch that full blocks hold one after another.
      EdgeStretch held;
      for (const Stretch& stretch : tables_->edges[n][e]) {
        if ((around & stretch.block) != stretch.block)
          continue;
        if (stretch.from <= held.to && stretch.to >= held.from && held.from < held.to)
          held = {std::min(held.from, stretch.from), std::max(held.to, stretch.to)};
        else if (stretch.to - stretch.from > held.to - held.from)
          held = {stretch.from, stretch.to};
        if (held.from <= 0.0 && held.to >= 1.0)
          break;
      }
      if (held.from <= 0.0 && held.to >= 1.0)
        parts.edges = static_cast<std::uint8_t>(parts.edges & ~(1u << e));
      else
        parts.covered[e] = held;
    }
    return parts;
  }

  // A block, as NearbyBoxes bits, and the stretch of an edge that it holds.
  struct Stretch {
    std::uint64_t block;
    double from;
    double to;
  };
  // The blocks that hold each face's fill, and those that hold a stretch of each of its edges:
  // shared with the view's kept tables, which do not change.
  struct Tables {
    std::array<std::vector<std::uint64_t>, 3> fills;
    std::array<std::array<std::vector<Stretch>, 4>, 3> edges;
  };

 private:
  static const std::shared_ptr<const Tables>& Empty();

  std::shared_ptr<const Tables> tables_;
};

}  // namespace kubrix
