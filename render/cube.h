// One cell's cube on the screen: its three visible faces and the rectangle it covers.
//
// The cube of cell (x, y, z) with edge S spans [X, X + S] x [Y, Y + S] x [Z, Z + S] in model
// space, X = (8 - x) * S, Y = (8 - y) * S, Z = (8 - z) * S: larger indices lie nearer the model
// origin and the bottom layer has the largest Z. While both angles stay strictly between 0 and 90
// degrees the top face and the faces toward -X and -Y are the ones turned to the viewer.
#pragma once

#include <array>

#include "platform/canvas.h"
#include "render/projection.h"

namespace kubrix {

// Colours of one scheme, by where the faces appear on the screen.
struct CubeColors {
  Color top;
  Color left;   // the face toward -Y
  Color right;  // the face toward -X
};

// The scheme that a colour-scheme counter selects: its low three bits pick one of eight.
CubeColors SchemeColors(int colorScheme);

// An outline colour that stands out from the face: lighter on a dark face, darker on a light one.
Color ContrastingOutline(Color face);

// The corners (i, j, k) of the top, the left and the right face, in the order they are drawn
// and outlined: edge n runs from corner n to corner n + 1.
inline constexpr int kFaceCorners[3][4][3] = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                              {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}},
                                              {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}}};
// The cell across each of those faces, relative to the cube's own: drawn after it.
inline constexpr int kAcross[3][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};

// Which of a cube's three faces to draw.
struct CubeFaces {
  bool top = true;
  bool left = true;
  bool right = true;
};

// The projected corners of every cell's cube at one edge, for a paint that needs thousands of
// them. Each corner is a lattice point (a * S, b * S, c * S), a, b and c from 1 to 9; for a whole
// edge S those products are exact, so 729 points projected once are each corner's ProjectPoint.
// Any other edge, and a cell outside the grid, projects the corner when asked. The last two
// tables of a thread are kept: a click's measuring pass and paint, and the next click's fitting,
// ask for the same ones.
class CubeCorners {
 public:
  CubeCorners(const Projection& projection, double cubeEdge);
  // Corner (i, j, k), each 0 or 1, of the cube of cell (x, y, z).
  Point operator()(int x, int y, int z, int i, int j, int k) const {
    const unsigned a = static_cast<unsigned>(7 - x + i);
    const unsigned b = static_cast<unsigned>(7 - y + j);
    const unsigned c = static_cast<unsigned>(7 - z + k);
    if (whole_ && a < 9 && b < 9 && c < 9)
      return lattice_[(a * 9 + b) * 9 + c];
    return Projected(x, y, z, i, j, k);
  }
  const Projection& View() const { return projection_; }
  double Edge() const { return edge_; }
  // Whether one corner gives each side of a cube's rectangle (CubeBounds): the projection
  // turned toward the viewer and an edge of at least 0, taken once.
  bool Monotone() const { return monotone_; }

 private:
  Point Projected(int x, int y, int z, int i, int j, int k) const;

  Projection projection_;
  double edge_;
  bool whole_;
  bool monotone_;
  std::array<Point, 9 * 9 * 9> lattice_;
};

// Fills and outlines the top, the left and the right face, in that order, each unless `faces`
// leaves it out. Drawing the cells back to front paints the nearer cubes over hidden faces.
// With sharpEdges each face is outlined in its contrasting colour instead of black.
void DrawCube(Canvas& canvas, const Projection& projection, double cubeEdge, int colorScheme, int x,
              int y, int z, CubeFaces faces = {}, bool sharpEdges = false);
void DrawCube(Canvas& canvas, const CubeCorners& corners, int colorScheme, int x, int y, int z,
              CubeFaces faces = {}, bool sharpEdges = false);
// The parts of the top, the left and the right face that `outlined` names, each outlined in its
// contrasting colour; a face without a part is left out.
void DrawCube(Canvas& canvas, const CubeCorners& corners, int colorScheme, int x, int y, int z,
              const std::array<FaceParts, 3>& outlined);

// The bounding rectangle of the cube's projection, whether or not the cell holds a box.
Rect CubeBounds(const Projection& projection, double cubeEdge, int x, int y, int z);
Rect CubeBounds(const CubeCorners& corners, int x, int y, int z);
// The same where corners.Monotone(), as a paint takes it for every box.
inline Rect MonotoneCubeBounds(const CubeCorners& corners, int x, int y, int z) {
  return {corners(x, y, z, 1, 0, 0).x, corners(x, y, z, 1, 1, 0).y, corners(x, y, z, 0, 1, 0).x,
          corners(x, y, z, 0, 0, 1).y};
}

// The cube's bottom corner nearest the viewer, the one drawn lowest while both angles stay
// strictly between 0 and 90 degrees; whether or not the cell holds a box.
Point NearBottomCorner(const Projection& projection, double cubeEdge, int x, int y, int z);

}  // namespace kubrix
