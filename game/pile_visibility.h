// What the player can see of a pile: rays from the faces of a cell turned to the viewer, cast
// toward the viewer in the orthographic view, at the current view or at every view the view
// buttons reach. A cell is seen at a view when one of its sample points' rays leaves the grid
// without passing through a box.
#pragma once

#include <array>
#include <vector>

#include "base/grid.h"

namespace kubrix {

// In grid axes (x, y, z with z up); every component is above 0 within the views' range.
struct ViewDirection {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Angles in degrees, brought into the views' range first (a record may hold any value).
ViewDirection DirectionToViewer(double thetaDegrees, double phiDegrees);

// Both angles from the lowest to the highest in the views' steps.
const std::vector<ViewDirection>& ReachableViews();

struct FacePoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Nine points on each of the faces at x + 1, y + 1 and z + 1 of cell (x, y, z), those turned to
// the viewer.
inline constexpr int kFacePoints = 27;
std::array<FacePoint, kFacePoints> FaceSamplePoints(int x, int y, int z);

// Whether some face point of cell (x, y, z) is seen from this direction.
bool CellSeen(const PileGrid& grid, int x, int y, int z, const ViewDirection& toViewer);

// Boxes with a face seen from this direction: what a player who counts only what is shown gets.
int BoxesSeen(const PileGrid& grid, const ViewDirection& toViewer);

// Empty cells that no reachable view shows, by cell index: the picture would be the same with a
// box there, so the count cannot be told.
std::vector<int> UnseenHoles(const PileGrid& grid);
bool HasUnseenHole(const PileGrid& grid);

}  // namespace kubrix
