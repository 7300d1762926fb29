#include "game/pile_visibility.h"

#include <algorithm>
#include <cmath>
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

// Calls visit(point, cell beyond its face) for the points of FaceSamplePoints in their order,
// until it returns true; says whether it did. A ray usually leaves from the first point, so a
// search builds none of the others.
template <typename Visit>
bool AnySamplePoint(int x, int y, int z, Visit visit) {
  for (double first : kAcrossFirst) {
    for (double second : kAcrossSecond) {
      if (visit(FacePoint{x + 1.0, y + first, z + second}, {x + 1, y, z}) ||
          visit(FacePoint{x + first, y + 1.0, z + second}, {x, y + 1, z}) ||
          visit(FacePoint{x + first, y + second, z + 1.0}, {x, y, z + 1}))
        return true;
    }
  }
  return false;
}

}  // namespace

std::array<FacePoint, kFacePoints> FaceSamplePoints(int x, int y, int z) {
  std::array<FacePoint, kFacePoints> points;
  std::size_t n = 0;
  AnySamplePoint(x, y, z, [&](const FacePoint& point, const std::array<int, 3>&) {
    points[n++] = point;
    return false;
  });
  return points;
}

namespace {

bool SeenAlong(const PileGrid& grid, int x, int y, int z, const double (&cellsPerUnit)[3]) {
  return AnySamplePoint(x, y, z, [&](const FacePoint& point, const std::array<int, 3>& beyond) {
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

// Empty cells that no reachable view shows, in index order, the first only when `firstOnly`.
std::vector<int> FindUnseenHoles(const PileGrid& grid, bool firstOnly) {
  constexpr int kCells = kGridSide * kGridSide * kGridSide;
  // Every view looks along +x, +y and +z, so a ray from a cell meets only cells that are not
  // lower on any axis. An empty cell without a box in that corner of space is seen from
  // everywhere; one from which no such path of empty cells leaves the grid, from nowhere.
  std::array<bool, kCells> boxAbove{};
  std::array<bool, kCells> pathOut{};
  for (int i = kCells - 1; i >= 0; --i) {
    const int x = i & 7, y = (i >> 3) & 7, z = i >> 6;
    const auto at = static_cast<std::size_t>(i);
    const bool onEdge[3] = {x == 7, y == 7, z == 7};
    bool above = false, out = false;
    for (int a = 0; a < 3; ++a) {
      if (onEdge[a]) {
        out = true;
        continue;
      }
      const std::size_t beyond = at + (std::size_t{1} << (3 * a));
      above = above || grid[beyond] == 1 || boxAbove[beyond];
      out = out || (grid[beyond] != 1 && pathOut[beyond]);
    }
    boxAbove[at] = above;
    pathOut[at] = out;
  }
  std::vector<int> holes;
  for (int i = 0; i < kCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (grid[at] == 1 || !boxAbove[at])
      continue;
    bool seen = false;
    if (pathOut[at]) {
      for (const CellsPerUnit& view : ReachableViewSteps())
        if ((seen = SeenAlong(grid, i & 7, (i >> 3) & 7, i >> 6, view.along)))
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
  return SeenAlong(grid, x, y, z, cellsPerUnit);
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
