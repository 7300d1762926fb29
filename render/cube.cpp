#include "render/cube.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kubrix {
namespace {

constexpr std::array<CubeColors, 8> FaceColors = {{
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    {{255, 255, 224}, {0, 0, 255}, {128, 255, 255}},
    {{155, 255, 255}, {255, 155, 255}, {255, 255, 155}},
    {{255, 155, 0}, {0, 255, 155}, {155, 0, 255}},
    {{255, 0, 0}, {0, 0, 128}, {255, 128, 255}},
    {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}},
    {{255, 225, 255}, {255, 255, 225}, {225, 255, 255}},
    {{192, 255, 0}, {0, 255, 0}, {0, 128, 64}},
}};

// Corner (i, j, k) of a cell's cube lies at (X + i * S, Y + j * S, Z + k * S).
class CubeCorners {
 public:
  CubeCorners(const Projection& projection, double edge, int x, int y, int z)
      : projection_(projection),
        edge_(edge),
        modelX_((8 - x) * edge),
        modelY_((8 - y) * edge),
        modelZ_((8 - z) * edge) {}

  Point operator()(int i, int j, int k) const {
    return projection_.ProjectPoint(modelX_ + i * edge_, modelY_ + j * edge_, modelZ_ + k * edge_);
  }

 private:
  const Projection& projection_;
  double edge_;
  double modelX_;
  double modelY_;
  double modelZ_;
};

}  // namespace

CubeColors SchemeColors(int colorScheme) {
  return FaceColors[static_cast<std::size_t>(colorScheme & 7)];
}

Color ContrastingOutline(Color face) {
  // Rec. 601 luma: a face darker than mid-grey gets an outline 70 % of the way to white.
  const int luma = (299 * face.red + 587 * face.green + 114 * face.blue) / 1000;
  const int target = luma < 128 ? 255 : 0;
  const auto toward = [target](int c) { return c + (target - c) * 7 / 10; };
  return {toward(face.red), toward(face.green), toward(face.blue)};
}

void DrawCube(Canvas& canvas, const Projection& projection, double cubeEdge, int colorScheme, int x,
              int y, int z, CubeFaces faces, bool sharpEdges) {
  const CubeCorners corner(projection, cubeEdge, x, y, z);
  const CubeColors colors = SchemeColors(colorScheme);
  const auto face = [&](Color fill, const std::array<Point, 4>& corners) {
    if (sharpEdges)
      canvas.FillPolygonOutlined(fill, ContrastingOutline(fill), corners);
    else
      canvas.FillPolygon(fill, corners);
  };
  if (faces.top)
    face(colors.top, {corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0), corner(0, 1, 0)});
  if (faces.left)
    face(colors.left, {corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), corner(0, 0, 0)});
  if (faces.right)
    face(colors.right, {corner(0, 1, 0), corner(0, 1, 1), corner(0, 0, 1), corner(0, 0, 0)});
}

Rect CubeBounds(const Projection& projection, double cubeEdge, int x, int y, int z) {
  const CubeCorners corner(projection, cubeEdge, x, y, z);
  // A paint takes the rectangles of every box: where the projection is monotone in each corner
  // index, one corner gives each side.
  if (projection.TurnedTowardViewer() && std::isfinite(cubeEdge) && cubeEdge >= 0.0) {
    return {corner(1, 0, 0).x, corner(1, 1, 0).y, corner(0, 1, 0).x, corner(0, 0, 1).y};
  }
  const Point first = corner(0, 0, 0);
  Rect bounds{first.x, first.y, first.x, first.y};
  // Every corner but the hidden (1, 1, 1); the hidden one projects inside the others' outline.
  for (const Point p : {corner(1, 0, 0), corner(0, 1, 0), corner(0, 0, 1), corner(1, 1, 0),
                        corner(1, 0, 1), corner(0, 1, 1)}) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

}  // namespace kubrix
