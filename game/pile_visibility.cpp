#include "game/pile_visibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/view_range.h"

namespace kubrix {
namespace {

// Positions across a face, one set per in-plane axis. No ratio of the views' direction
// components makes a ray from them run exactly through a cell edge, where a box beside the edge
// would block it or not by rounding.
constexpr double kAcrossFirst[3] = {0.211, 0.503, 0.787};
constexpr double kAcrossSecond[3] = {0.269, 0.557, 0.823};

double InViewRange(double degrees) {
  if (!(degrees >= kViewLowest))
    return kViewLowest;
  return degrees > kViewHighest ? kViewHighest : degrees;
}

// Steps from cell to cell along the ray (the first cell is the one beyond the face) until it
// leaves the grid or meets a box. `cellsPerUnit` holds 1 / the direction's components.
bool RayLeavesGrid(const PileGrid& grid, const FacePoint& from, const std::array<int, 3>& firstCell,
                   const double (&cellsPerUnit)[3]) {
  const double start[3] = {from.x, from.y, from.z};
  int cell[3] = {firstCell[0], firstCell[1], firstCell[2]};
  double next[3];
  for (int a = 0; a < 3; ++a)
    next[a] = (cell[a] + 1 - start[a]) * cellsPerUnit[a];
  for (;;) {
    if (cell[0] >= kGridSide || cell[1] >= kGridSide || cell[2] >= kGridSide)
      return true;
    if (grid[static_cast<std::size_t>(CellIndex(cell[0], cell[1], cell[2]))] == 1)
      return false;
    const int a = next[0] <= next[1] ? (next[0] <= next[2] ? 0 : 2) : (next[1] <= next[2] ? 1 : 2);
    ++cell[a];
    next[a] += cellsPerUnit[a];
  }
}

}  // namespace

ViewDirection DirectionToViewer(double thetaDegrees, double phiDegrees) {
  const double theta = InViewRange(thetaDegrees) * std::numbers::pi / 180.0;
  const double phi = InViewRange(phiDegrees) * std::numbers::pi / 180.0;
  return {std::cos(theta) * std::cos(phi), std::sin(theta) * std::cos(phi), std::sin(phi)};
}

const std::vector<ViewDirection>& ReachableViews() {
  static const std::vector<ViewDirection> views = [] {
    // The middle views first: they see into most cells, and a search stops at the first.
    std::vector<std::pair<double, double>> angles;
    for (double theta = kViewLowest; theta <= kViewHighest; theta += kViewStep)
      for (double phi = kViewLowest; phi <= kViewHighest; phi += kViewStep)
        angles.emplace_back(theta, phi);
    const double middle = (kViewLowest + kViewHighest) / 2;
    std::stable_sort(angles.begin(), angles.end(), [middle](const auto& a, const auto& b) {
      return std::abs(a.first - middle) + std::abs(a.second - middle) <
             std::abs(b.first - middle) + std::abs(b.second - middle);
    });
    std::vector<ViewDirection> all;
    for (const auto& [theta, phi] : angles)
      all.push_back(DirectionToViewer(theta, phi));
    return all;
  }();
  return views;
}

namespace {

// Faces of a cell by bit: 1 the face at x + 1, 2 at y + 1, 4 at z + 1.
constexpr unsigned kAllFaces = 7;

// Calls visit(point, cell beyond its face) for the points of FaceSamplePoints in their order, on
// the faces in `faces`, until it returns true; says whether it did. A ray usually leaves from
// the first point, so a search builds none of the others.
template <typename Visit>
bool AnySamplePoint(int x, int y, int z, unsigned faces, Visit visit) {
  for (double first : kAcrossFirst) {
    for (double second : kAcrossSecond) {
      if (((faces & 1u) && visit(FacePoint{x + 1.0, y + first, z + second}, {x + 1, y, z})) ||
          ((faces & 2u) && visit(FacePoint{x + first, y + 1.0, z + second}, {x, y + 1, z})) ||
          ((faces & 4u) && visit(FacePoint{x + first, y + second, z + 1.0}, {x, y, z + 1})))
        return true;
    }
  }
  return false;
}

}  // namespace

std::array<FacePoint, kFacePoints> FaceSamplePoints(int x, int y, int z) {
  std::array<FacePoint, kFacePoints> points;
  std::size_t n = 0;
  AnySamplePoint(x, y, z, kAllFaces, [&](const FacePoint& point, const std::array<int, 3>&) {
    points[n++] = point;
    return false;
  });
  return points;
}

namespace {

bool SeenAlong(const PileGrid& grid, int x, int y, int z, unsigned faces,
               const double (&cellsPerUnit)[3]) {
  return AnySamplePoint(x, y, z, faces,
                        [&](const FacePoint& point, const std::array<int, 3>& beyond) {
                          return RayLeavesGrid(grid, point, beyond, cellsPerUnit);
                        });
}

struct CellsPerUnit {
  double along[3];
};

const std::vector<CellsPerUnit>& ReachableViewSteps() {
  static const std::vector<CellsPerUnit> steps = [] {
    std::vector<CellsPerUnit> all;
    for (const ViewDirection& d : ReachableViews())
      all.push_back({{1 / d.x, 1 / d.y, 1 / d.z}});
    return all;
  }();
  return steps;
}

// The grid's cells as bits, a word a layer: bit x + 8y of layer z stands for cell (x, y, z).
using Layers = std::array<std::uint64_t, kGridSide>;

constexpr std::uint64_t kLastColumn = 0x8080808080808080u;  // x = 7
constexpr std::uint64_t kLastRow = 0xff00000000000000u;     // y = 7

// Each cell takes the bit of the cell one step further along x, or along y.
std::uint64_t FromNextX(std::uint64_t bits) {
  return (bits >> 1) & ~kLastColumn;
}
std::uint64_t FromNextY(std::uint64_t bits) {
  return bits >> 8;
}

bool Holds(const Layers& layers, int cell) {
  return (layers[static_cast<std::size_t>(cell >> 6)] >> (cell & 63) & 1u) != 0;
}

// Every view looks along +x, +y and +z, so a ray from a cell meets only cells that are not lower
// on any axis. An empty cell without a box in that corner of space is seen from everywhere; one
// from which no such path of empty cells leaves the grid, from nowhere. Both are taken for the
// whole grid a layer at a time, from the top, in bits.
struct Reach {
  Layers boxBeyond{};  // a box in the cell's corner of space, the cell itself left out
  Layers pathOut{};    // a path of empty cells from the cell out of the grid
};

Reach ReachOf(const PileGrid& grid) {
  Layers boxes{};
  for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i)
    if (grid[static_cast<std::size_t>(i)] == 1)
      boxes[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63);
  Reach reach;
  std::uint64_t cornerAbove = 0;  // boxes at or beyond each cell of the layer above
  std::uint64_t outAbove = 0;     // empty cells with a path out in the layer above
  for (int z = kGridSide - 1; z >= 0; --z) {
    const auto at = static_cast<std::size_t>(z);
    std::uint64_t corner = boxes[at] | cornerAbove;
    for (int step = 1; step < kGridSide; ++step)
      corner |= FromNextX(corner);
    corner |= corner >> 8;
    corner |= corner >> 16;
    corner |= corner >> 32;
    reach.boxBeyond[at] = FromNextX(corner) | FromNextY(corner) | cornerAbove;
    cornerAbove = corner;

    const std::uint64_t empty = ~boxes[at];
    const std::uint64_t edge = z == kGridSide - 1 ? ~std::uint64_t{0} : kLastColumn | kLastRow;
    std::uint64_t out = 0;
    for (;;) {
      const std::uint64_t wider = empty & (edge | outAbove | FromNextX(out) | FromNextY(out));
      if (wider == out)
        break;
      out = wider;
    }
    reach.pathOut[at] = edge | outAbove | FromNextX(out) | FromNextY(out);
    outAbove = out;
  }
  return reach;
}

// Empty cells that no reachable view shows, in index order, the first only when `firstOnly`.
std::vector<int> FindUnseenHoles(const PileGrid& grid, bool firstOnly) {
  constexpr int kCells = kGridSide * kGridSide * kGridSide;
  const Reach reach = ReachOf(grid);
  std::vector<int> holes;
  for (int i = 0; i < kCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (grid[at] == 1 || !Holds(reach.boxBeyond, i))
      continue;
    bool seen = false;
    if (Holds(reach.pathOut, i)) {
      // A face against a box sends no ray anywhere, whatever the view; most faces of a hole in a
      // dense pile are such.
      const int cell[3] = {i & 7, (i >> 3) & 7, i >> 6};
      unsigned open = 0;
      for (int a = 0; a < 3; ++a)
        if (cell[a] == kGridSide - 1 || grid[at + (std::size_t{1} << (3 * a))] != 1)
          open |= 1u << a;
      for (const CellsPerUnit& view : ReachableViewSteps())
        if ((seen = SeenAlong(grid, cell[0], cell[1], cell[2], open, view.along)))
          break;
    }
    if (!seen) {
      holes.push_back(i);
      if (firstOnly)
        break;
    }
  }
  return holes;
}

}  // namespace

bool CellSeen(const PileGrid& grid, int x, int y, int z, const ViewDirection& toViewer) {
  const double cellsPerUnit[3] = {1 / toViewer.x, 1 / toViewer.y, 1 / toViewer.z};
  return SeenAlong(grid, x, y, z, kAllFaces, cellsPerUnit);
}

int BoxesSeen(const PileGrid& grid, const ViewDirection& toViewer) {
  int seen = 0;
  for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i)
    if (grid[static_cast<std::size_t>(i)] == 1 &&
        CellSeen(grid, i & 7, (i >> 3) & 7, i >> 6, toViewer))
      ++seen;
  return seen;
}

std::vector<int> UnseenHoles(const PileGrid& grid) {
  return FindUnseenHoles(grid, false);
}

bool HasUnseenHole(const PileGrid& grid) {
  return !FindUnseenHoles(grid, true).empty();
}

}  // namespace kubrix
