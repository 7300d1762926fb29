#include "render/cube.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
class OneCube {
 public:
  OneCube(const Projection& projection, double edge, int x, int y, int z)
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

// Up to this edge, a lattice coordinate (nine edges at most) is a whole number below 2^53: exact
// in a double, whichever way the sum is formed.
constexpr double kLargestWholeEdge = 1e15;

// Face n's corners out of kFaceCorners, the indices known where the corners are made.
template <std::size_t n, typename Corner>
std::array<Point, 4> FaceCorners(const Corner& corner) {
  constexpr auto& c = kFaceCorners[n];
  return {corner(c[0][0], c[0][1], c[0][2]), corner(c[1][0], c[1][1], c[1][2]),
          corner(c[2][0], c[2][1], c[2][2]), corner(c[3][0], c[3][1], c[3][2])};
}

// The faces that `drawn` names, top, left and right in that order: face(n, fill, corners) for
// face n.
template <typename Corner, typename Face>
void ForDrawnFaces(const Corner& corner, int colorScheme, const std::array<bool, 3>& drawn,
                   Face face) {
  const CubeColors colors = SchemeColors(colorScheme);
  if (drawn[0])
    face(0, colors.top, FaceCorners<0>(corner));
  if (drawn[1])
    face(1, colors.left, FaceCorners<1>(corner));
  if (drawn[2])
    face(2, colors.right, FaceCorners<2>(corner));
}

template <typename Corner>
void DrawFaces(Canvas& canvas, const Corner& corner, int colorScheme, CubeFaces faces,
               bool sharpEdges) {
  ForDrawnFaces(corner, colorScheme, {faces.top, faces.left, faces.right},
                [&](std::size_t, Color fill, const std::array<Point, 4>& corners) {
                  if (sharpEdges)
                    canvas.FillPolygonOutlined(fill, ContrastingOutline(fill), corners);
                  else
                    canvas.FillPolygon(fill, corners);
                });
}

template <typename Corner>
Rect BoundsOf(bool turnedTowardViewer, double cubeEdge, const Corner& corner) {
  // A paint takes the rectangles of every box: where the projection is monotone in each corner
  // index, one corner gives each side.
  if (turnedTowardViewer && std::isfinite(cubeEdge) && cubeEdge >= 0.0) {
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

// One cell's corners out of the table.
struct TableCube {
  const CubeCorners& corners;
  int x, y, z;
  Point operator()(int i, int j, int k) const { return corners(x, y, z, i, j, k); }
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

namespace {

struct KeptLattice {
  Projection projection;
  double edge;
  std::array<Point, 9 * 9 * 9> lattice;
};

// The most recently made table last.
thread_local std::array<std::optional<KeptLattice>, 2> keptLattices;

}  // namespace

CubeCorners::CubeCorners(const Projection& projection, double cubeEdge)
    : projection_(projection),
      edge_(cubeEdge),
      whole_(std::trunc(cubeEdge) == cubeEdge && std::fabs(cubeEdge) <= kLargestWholeEdge),
      monotone_(projection.TurnedTowardViewer() && std::isfinite(cubeEdge) && cubeEdge >= 0.0),
      lattice_{} {
  if (!whole_)
    return;
  for (const std::optional<KeptLattice>& kept : keptLattices) {
    if (kept && kept->projection == projection && kept->edge == cubeEdge) {
      lattice_ = kept->lattice;
      return;
    }
  }
  std::array<double, 9> heights{};
  for (int c = 1; c <= 9; ++c)
    heights[static_cast<std::size_t>(c - 1)] = c * cubeEdge;
  for (int a = 1; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      const auto column = static_cast<std::size_t>(((a - 1) * 9 + b - 1) * 9);
      projection_.ProjectColumn(a * cubeEdge, b * cubeEdge, heights,
                                std::span<Point>(lattice_).subspan(column, 9));
    }
  }
  keptLattices[0] = std::move(keptLattices[1]);
  keptLattices[1] = KeptLattice{projection, cubeEdge, lattice_};
}

Point CubeCorners::Projected(int x, int y, int z, int i, int j, int k) const {
  return OneCube(projection_, edge_, x, y, z)(i, j, k);
}

void DrawCube(Canvas& canvas, const Projection& projection, double cubeEdge, int colorScheme, int x,
              int y, int z, CubeFaces faces, bool sharpEdges) {
  DrawFaces(canvas, OneCube(projection, cubeEdge, x, y, z), colorScheme, faces, sharpEdges);
}

void DrawCube(Canvas& canvas, const CubeCorners& corners, int colorScheme, int x, int y, int z,
              CubeFaces faces, bool sharpEdges) {
  DrawFaces(canvas, TableCube{corners, x, y, z}, colorScheme, faces, sharpEdges);
}

void DrawCube(Canvas& canvas, const CubeCorners& corners, int colorScheme, int x, int y, int z,
              const std::array<FaceParts, 3>& outlined) {
  const auto any = [](FaceParts parts) { return parts.fill || parts.edges != 0; };
  ForDrawnFaces(TableCube{corners, x, y, z}, colorScheme,
                {any(outlined[0]), any(outlined[1]), any(outlined[2])},
                [&](std::size_t n, Color fill, const std::array<Point, 4>& face) {
                  canvas.FillPolygonParts(fill, ContrastingOutline(fill), face, outlined[n]);
                });
}

Rect CubeBounds(const Projection& projection, double cubeEdge, int x, int y, int z) {
  return BoundsOf(projection.TurnedTowardViewer(), cubeEdge,
                  OneCube(projection, cubeEdge, x, y, z));
}

Rect CubeBounds(const CubeCorners& corners, int x, int y, int z) {
  if (corners.Monotone())
    return MonotoneCubeBounds(corners, x, y, z);
  return BoundsOf(false, corners.Edge(), TableCube{corners, x, y, z});
}

Point NearBottomCorner(const Projection& projection, double cubeEdge, int x, int y, int z) {
  return OneCube(projection, cubeEdge, x, y, z)(0, 0, 1);
}

}  // namespace kubrix
