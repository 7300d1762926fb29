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
bool RayLeavesGrid(const PileGrid& grid, const FacePoint& from, const int (&firstCell)[3],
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

std::array<FacePoint, kFacePoints> FaceSamplePoints(int x, int y, int z) {
  std::array<FacePoint, kFacePoints> points;
  std::size_t n = 0;
  for (double first : kAcrossFirst) {
    for (double second : kAcrossSecond) {
      points[n++] = {x + 1.0, y + first, z + second};
      points[n++] = {x + first, y + 1.0, z + second};
      points[n++] = {x + first, y + second, z + 1.0};
    }
  }
  return points;
}

namespace {

struct FacePoints {
  std::array<FacePoint, kFacePoints> points;
  // The cell beyond each point's face, where its ray goes first.
  std::array<std::array<int, 3>, kFacePoints> firstCells;
};

FacePoints PointsOf(int x, int y, int z) {
  FacePoints faces{FaceSamplePoints(x, y, z), {}};
  for (std::size_t n = 0; n < faces.firstCells.size(); ++n) {
    // The points go round the faces at x + 1, y + 1, z + 1.
    const std::size_t axis = n % 3;
    faces.firstCells[n] = {x + (axis == 0), y + (axis == 1), z + (axis == 2)};
  }
  return faces;
}

bool SeenAlong(const PileGrid& grid, const FacePoints& faces, const double (&cellsPerUnit)[3]) {
  for (std::size_t n = 0; n < faces.points.size(); ++n) {
    const auto& c = faces.firstCells[n];
    const int firstCell[3] = {c[0], c[1], c[2]};
    if (RayLeavesGrid(grid, faces.points[n], firstCell, cellsPerUnit))
      return true;
  }
  return false;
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
      const FacePoints faces = PointsOf(i & 7, (i >> 3) & 7, i >> 6);
      for (const CellsPerUnit& view : ReachableViewSteps())
        if ((seen = SeenAlong(grid, faces, view.along)))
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
  return SeenAlong(grid, PointsOf(x, y, z), cellsPerUnit);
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
