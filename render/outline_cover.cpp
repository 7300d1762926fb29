#include "render/outline_cover.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "render/cube.h"
#include "render/projection.h"

namespace kubrix {
namespace {

// Pixels to spare past a part's own points, a little more than the sums below. Each corner is
// truncated by under a pixel each way, the part's and the block's alike (2 sqrt 2); a QPainter
// takes its fills at pixel centres, half a pixel off its outline's (sqrt 2 / 2); a band reaches
// up to 2 pixels past its edge at any scale.
constexpr double kFillMargin = 4.0;
constexpr double kEdgeMargin = 6.0;
// Stretches shorter than this many pixels leave too little undrawn to be worth a test.
constexpr double kShortestStretch = 4.0;

struct Vector {
  double x;
  double y;
};

// Cells from lo to hi (inclusive) along x, y and z, relative to the face's own cell.
struct Block {
  std::array<int, 3> lo;
  std::array<int, 3> hi;
  std::uint64_t bits = 0;  // as NearbyBoxes gives them

  bool Contains(const int (&cell)[3]) const {
    for (std::size_t a = 0; a < 3; ++a)
      if (cell[a] < lo[a] || cell[a] > hi[a])
        return false;
    return true;
  }
};

std::uint64_t BitOf(int dx, int dy, int dz) {
  return std::uint64_t{1} << ((dz * 4 + dy + 1) * 4 + dx + 1);
}

std::uint64_t BitsOf(const Block& block) {
  std::uint64_t bits = 0;
  for (int z = block.lo[2]; z <= block.hi[2]; ++z)
    for (int y = block.lo[1]; y <= block.hi[1]; ++y)
      for (int x = block.lo[0]; x <= block.hi[0]; ++x)
        bits |= BitOf(x, y, z);
  return bits;
}

// Drawn after face n of cell (0, 0, 0): a later layer, a later row, a later cell in the row.
bool DrawnLater(int dx, int dy, int dz) {
  return dz > 0 || (dz == 0 && (dy > 0 || (dy == 0 && dx > 0)));
}

// Every block within NearbyBoxes' reach whose cubes are all drawn after face n, or are the
// face's own cube with the cubes across its faces up to n; fewest cells first.
std::vector<Block> CandidateBlocks(std::size_t n) {
  std::vector<Block> blocks;
  for (int x0 = -1; x0 <= 2; ++x0)
    for (int x1 = x0; x1 <= 2; ++x1)
      for (int y0 = -1; y0 <= 2; ++y0)
        for (int y1 = y0; y1 <= 2; ++y1)
          for (int z0 = 0; z0 <= 2; ++z0)
            for (int z1 = z0; z1 <= 2; ++z1) {
              const Block block{{x0, y0, z0}, {x1, y1, z1}};
              bool later = true;
              for (int z = z0; z <= z1; ++z)
                for (int y = y0; y <= y1; ++y)
                  for (int x = x0; x <= x1; ++x)
                    later = later && (DrawnLater(x, y, z) || (x == 0 && y == 0 && z == 0));
              if (!later)
                continue;
              if (block.Contains({0, 0, 0})) {
                bool across = true;
                for (std::size_t f = 0; f <= n; ++f)
                  across = across && block.Contains(kAcross[f]);
                if (!across)
                  continue;
              }
              blocks.push_back(block);
              blocks.back().bits = BitsOf(block);
            }
  const auto cells = [](const Block& b) {
    return (b.hi[0] - b.lo[0] + 1) * (b.hi[1] - b.lo[1] + 1) * (b.hi[2] - b.lo[2] + 1);
  };
  std::array<std::vector<Block>, 4 * 4 * 3 + 1> byCells;
  for (const Block& block : blocks)
    byCells[static_cast<std::size_t>(cells(block))].push_back(block);
  std::vector<Block> fewestFirst;
  for (const std::vector<Block>& same : byCells)
    fewestFirst.insert(fewestFirst.end(), same.begin(), same.end());
  return fewestFirst;
}

// The view's three axes on the screen, one cube edge long, and the unit normals across them.
struct Axes {
  std::array<Vector, 3> step;
  std::array<Vector, 3> normal;

  Axes(const ViewAngles& view, double edge) {
    // Lattice coordinates grow against the cell indices: a cell one further along x lies one
    // edge back along the model's x axis.
    const std::array<std::array<double, 2>, 3> unit = Projection(view, 0, 0).UnitSteps();
    for (std::size_t a = 0; a < 3; ++a) {
      step[a] = {edge * unit[a][0], edge * unit[a][1]};
      const double length = std::sqrt(step[a].x * step[a].x + step[a].y * step[a].y);
      normal[a] = {-step[a].y / length, step[a].x / length};
    }
  }

  // Corner (i, j, k) of cell 0 on the screen, relative to its corner (0, 0, 0).
  Vector Corner(int i, int j, int k) const {
    return {i * step[0].x + j * step[1].x + k * step[2].x,
            i * step[0].y + j * step[1].y + k * step[2].y};
  }
};

// A block's projection: a sum of the three axes' spans, bounded across each axis by the sum of
// the other two spans there.
struct Outline {
  std::array<double, 3> lo;
  std::array<double, 3> hi;

  Outline(const Axes& axes, const Block& block) : lo{}, hi{} {
    for (std::size_t g = 0; g < 3; ++g) {
      const Vector n = axes.normal[g];
      for (std::size_t h = 0; h < 3; ++h) {
        // Lattice coordinates of the block's far and near sides along axis h.
        const double far = -block.hi[h];
        const double nearSide = 1 - block.lo[h];
        const double along = n.x * axes.step[h].x + n.y * axes.step[h].y;
        lo[g] += std::min(far * along, nearSide * along);
        hi[g] += std::max(far * along, nearSide * along);
      }
    }
  }

  // Whether every point lies at least `margin` inside: across each axis, as the points are given
  // (Across).
  bool Holds(const std::vector<std::array<double, 3>>& points, double margin) const {
    for (const std::array<double, 3>& across : points)
      for (std::size_t g = 0; g < 3; ++g)
        if (!(across[g] >= lo[g] + margin && across[g] <= hi[g] - margin))
          return false;
    return true;
  }

  // The stretch of the segment from `first` to `second` whose points lie at least `margin`
  // inside, in fractions of the way; none where from is not below to.
  EdgeStretch Held(const std::array<double, 3>& first, const std::array<double, 3>& second,
                   double margin) const {
    double from = 0.0;
    double to = 1.0;
    for (std::size_t g = 0; g < 3; ++g) {
      const double low = lo[g] + margin - first[g];
      const double high = hi[g] - margin - first[g];
      const double along = second[g] - first[g];
      if (along == 0.0) {
        if (!(low <= 0.0 && 0.0 <= high))
          return {};
      } else if (along > 0.0) {
        from = std::max(from, low / along);
        to = std::min(to, high / along);
      } else {
        from = std::max(from, high / along);
        to = std::min(to, low / along);
      }
    }
    return {from, to};
  }
};

// A point's distances across the three axes, as Outline compares them.
std::array<double, 3> Across(const Axes& axes, Vector q) {
  std::array<double, 3> across{};
  for (std::size_t g = 0; g < 3; ++g)
    across[g] = axes.normal[g].x * q.x + axes.normal[g].y * q.y;
  return across;
}

struct Kept {
  ViewAngles view;
  double edge;
  bool exactFills;
  std::shared_ptr<const OutlineCover::Tables> tables;
};

// A click's measuring pass and paint ask for the same view; the last two are kept.
thread_local std::array<std::optional<Kept>, 2> kept;

}  // namespace

NearbyBoxes::NearbyBoxes(const PileGrid& grid) {
  for (int z = 0; z < kGridSide; ++z)
    for (int y = 0; y < kGridSide; ++y)
      for (int x = 0; x < kGridSide; ++x)
        if (grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 1)
          rows_[static_cast<std::size_t>(z)][static_cast<std::size_t>(y + 1)] |=
              static_cast<std::uint16_t>(1u << (x + 1));
}

std::uint64_t NearbyBoxes::Around(int x, int y, int z) const {
  std::uint64_t around = 0;
  for (int dz = 0; dz <= 2; ++dz)
    for (int dy = -1; dy <= 2; ++dy)
      around |=
          std::uint64_t{
              static_cast<std::uint16_t>(
                  rows_[static_cast<std::size_t>(z + dz)][static_cast<std::size_t>(y + dy + 1)] >>
                  x) &
              0xFu}
          << ((dz * 4 + dy + 1) * 4);
  return around;
}

OutlineCover::OutlineCover(const ViewAngles& view, double cubeEdge, bool exactFills)
    : tables_(Empty()) {
  // The blocks' outlines tile with the very corners of their faces only where neighbouring cubes
  // share their corners' pixels, which a whole edge's lattice gives (CubeCorners).
  if (!(view.theta >= 10.0 && view.theta <= 80.0 && view.phi >= 10.0 && view.phi <= 80.0 &&
        cubeEdge > 0.0 && cubeEdge <= 1e15 && std::trunc(cubeEdge) == cubeEdge))
    return;
  for (const std::optional<Kept>& k : kept) {
    if (k && k->view.theta == view.theta && k->view.phi == view.phi && k->edge == cubeEdge &&
        k->exactFills == exactFills) {
      tables_ = k->tables;
      return;
    }
  }
  static const std::array<std::vector<Block>, 3> candidates{CandidateBlocks(0), CandidateBlocks(1),
                                                            CandidateBlocks(2)};
  const Axes axes(view, cubeEdge);
  auto tables = std::make_shared<Tables>();
  for (std::size_t n = 0; n < 3; ++n) {
    std::vector<std::array<double, 3>> corners;
    for (const auto& corner : kFaceCorners[n])
      corners.push_back(Across(axes, axes.Corner(corner[0], corner[1], corner[2])));
    std::vector<std::uint64_t>& fills = tables->fills[n];
    if (exactFills) {
      // The neighbour's six faces, made of the same eight lattice points, wind round any point
      // to a sum of zero. Truncation keeps the corners' coordinates in the lattice's order, so
      // each of those faces still winds one way only, or not at all: a point of this face, one
      // of the neighbour's hidden ones, lies in one that it shows, however near its hidden
      // corner comes to its outline.
      const auto& across = kAcross[n];
      fills.push_back(BitOf(across[0], across[1], across[2]));
    }
    for (const Block& block : candidates[n]) {
      const Outline outline(axes, block);
      if (std::none_of(fills.begin(), fills.end(),
                       [&](std::uint64_t smaller) { return (block.bits & smaller) == smaller; }) &&
          outline.Holds(corners, kFillMargin))
        fills.push_back(block.bits);
      for (std::size_t e = 0; e < 4; ++e) {
        const std::array<double, 3>& first = corners[e];
        const std::array<double, 3>& second = corners[(e + 1) % 4];
        const EdgeStretch held = outline.Held(first, second, kEdgeMargin);
        const auto& a = kFaceCorners[n][e];
        const auto& b = kFaceCorners[n][(e + 1) % 4];
        const Vector along = axes.Corner(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        if ((held.to - held.from) * std::sqrt(along.x * along.x + along.y * along.y) <
            kShortestStretch)
          continue;
        std::vector<Stretch>& stretches = tables->edges[n][e];
        // A smaller block that holds as much of the edge makes this one needless.
        if (std::none_of(stretches.begin(), stretches.end(), [&](const Stretch& smaller) {
              return (block.bits & smaller.block) == smaller.block && smaller.from <= held.from &&
                     smaller.to >= held.to;
            }))
          stretches.push_back({block.bits, held.from, held.to});
      }
    }
  }
  tables_ = tables;
  kept[0] = std::move(kept[1]);
  kept[1] = Kept{view, cubeEdge, exactFills, std::move(tables)};
}

const std::shared_ptr<const OutlineCover::Tables>& OutlineCover::Empty() {
  static const std::shared_ptr<const Tables> empty = std::make_shared<Tables>();
  return empty;
}

}  // namespace kubrix
