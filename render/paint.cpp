#include "render/paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "render/cube.h"
#include "render/outline_cover.h"
#include "render/projection.h"

namespace kubrix {
namespace {

// The window rectangle is outside input: its arithmetic is done wide and stored saturated.
using Wide = std::int64_t;

int Saturate(Wide value) {
  return static_cast<int>(
      std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Back to front: bottom layer first, each layer from the far corner toward the viewer.
template <typename Visit>
void ForEachBox(const PileGrid& grid, Visit visit) {
  for (int z = 0; z < 8; ++z) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 1)
          visit(x, y, z);
      }
    }
  }
}

// Pixels that a drawing may touch beyond the projected corners: the outline's own pixel and
// one more for rounding, and one for good measure.
constexpr Wide kStray = 3;

// Whether drawing within this rectangle of projected corners can change a pixel of the clip.
bool MayReach(const Rect& drawn, const Rect& clip) {
  return Wide{drawn.left} - kStray < clip.right && Wide{drawn.right} + kStray >= clip.left &&
         Wide{drawn.top} - kStray < clip.bottom && Wide{drawn.bottom} + kStray >= clip.top;
}

bool ClipHolds(const Rect& clip, const Rect& drawn) {
  return Wide{drawn.left} - kStray >= clip.left && Wide{drawn.right} + kStray < clip.right &&
         Wide{drawn.top} - kStray >= clip.top && Wide{drawn.bottom} + kStray < clip.bottom;
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The rectangle of projected corners of all boxes, or nothing without a box. A projected
// coordinate is a monotone function of the cell's coordinates, so the corner cells of the
// boxes' bounding block give its extremes.
std::optional<Rect> BoxesBounds(const PileGrid& grid, const CubeCorners& corners) {
  int low[3] = {8, 8, 8};
  int high[3] = {-1, -1, -1};
  ForEachBox(grid, [&](int x, int y, int z) {
    const int cell[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], cell[axis]);
      high[axis] = std::max(high[axis], cell[axis]);
    }
  });
  if (high[0] < 0)
    return std::nullopt;
  Rect bounds = CubeBounds(corners, low[0], low[1], low[2]);
  for (const int x : {low[0], high[0]})
    for (const int y : {low[1], high[1]})
      for (const int z : {low[2], high[2]})
        bounds = Union(bounds, CubeBounds(corners, x, y, z));
  return bounds;
}

// The rectangle of every box in drawing order, the common case taken out of the loop.
template <typename Visit>
void ForEachBoxBounds(const PileGrid& grid, const CubeCorners& corners, Visit visit) {
  if (corners.Monotone())
    ForEachBox(grid, [&](int x, int y, int z) { visit(MonotoneCubeBounds(corners, x, y, z)); });
  else
    ForEachBox(grid, [&](int x, int y, int z) { visit(CubeBounds(corners, x, y, z)); });
}

// The union of the boxes' rectangles, or nothing without a box.
std::optional<Rect> BoxesUnion(const PileGrid& grid, const CubeCorners& corners) {
  std::optional<Rect> bounds;
  ForEachBoxBounds(grid, corners,
                   [&](const Rect& cube) { bounds = bounds ? Union(*bounds, cube) : cube; });
  return bounds;
}

// Which covered faces may be left out. A face shared with a neighbour drawn later is a back face
// of the neighbour: three of its corners are corners of the neighbour's outline, the fourth is
// the neighbour's hidden corner, which lies inside that outline at the distance below (in exact
// geometry). Corners truncated to whole pixels and outlines a pixel wide eat into that distance,
// so a few pixels of it must remain for the neighbour alone to cover a face; with less (80/80
// and 10/80 at a full screen), every face counts as thin. Where a face grows thin, its outline
// may stray a pixel past the neighbour's outline at a corner the two share, and on the pile's
// edge nothing drawn later covers it: top faces below 20 degrees of tilt (seen at 10 to 14),
// left faces turned below 20 degrees (seen at 10 to 13) and so right faces turned above 70.
// Each of those three corners is the hidden corner of a cube drawn later still, so a thin face is
// left out only where those cubes are boxes too. A canvas that fills by the very points of its
// outlines (the pixel canvas) leaves no pixel of a face inside its neighbour's outline, however
// thin: there every face counts as thick. Contrasting outlines blend into the pixels beside the
// edges, which only a later fill makes whole again: every face counts as thin, and none is left out
// where the hidden corners lie close.
struct Covering {
  bool any = false;
  CubeFaces thick{false, false, false};
};

Covering CoveredSharedFaces(const ViewAngles& view, double cubeEdge, bool sharpEdges,
                            bool fillsWithinOutlines) {
  constexpr double pixelsInside = 4.0;
  if (!(view.theta >= 10.0 && view.theta <= 80.0 && view.phi >= 10.0 && view.phi <= 80.0))
    return {};
  if (fillsWithinOutlines && !sharpEdges)
    return {true, {true, true, true}};
  const std::array<std::array<double, 2>, 3> steps = Projection(view, 0, 0).UnitSteps();
  // The outline's edges are parallel to the steps; the hidden corner lies |a x b| / |b| from
  // the edges along b.
  double inside = std::numeric_limits<double>::infinity();
  for (const auto& a : steps) {
    for (const auto& b : steps) {
      const double cross = std::fabs(a[0] * b[1] - a[1] * b[0]);
      if (&a != &b)
        inside = std::min(inside, cross / std::hypot(b[0], b[1]));
    }
  }
  if (inside * cubeEdge < pixelsInside)
    return {!sharpEdges, {false, false, false}};
  if (sharpEdges)
    return {true, {false, false, false}};
  return {true, {view.phi >= 20.0, view.theta >= 20.0, view.theta <= 70.0}};
}

}  // namespace

DrawingValues FitToWindow(const Rect& savedWindowRect, int buttonCount, int pileSize) {
  const Wide height = Wide{savedWindowRect.bottom} - savedWindowRect.top;
  const Wide width = Wide{savedWindowRect.right} - savedWindowRect.left;
  const Wide panel = (Wide{buttonCount} >> 4) * ((3 * height / 10) >> 2);
  Wide originY = height / 2 - panel - 5;
  if (buttonCount == 10)
    originY -= height / 20;
  if (buttonCount == 30)
    originY -= height / 25;
  DrawingValues fitted;
  fitted.cubeEdge = std::trunc((0.7 * static_cast<double>(height) - static_cast<double>(panel)) /
                               (pileSize + 3.75));
  fitted.originX = Saturate(width / 2);
  fitted.originY = Saturate(originY);
  return fitted;
}

// The largest width and height of the full pileSize block over every view the buttons reach
// (10° to 80° in steps of 5°), in units of the cube edge.
std::array<double, 2> BlockExtent(int pileSize) {
  static std::array<std::array<double, 2>, 9> extents{};
  const int size = std::clamp(pileSize, 1, 8);
  std::array<double, 2>& extent = extents[static_cast<std::size_t>(size)];
  if (extent[0] > 0.0)
    return extent;
  constexpr double kProbeEdge = 1000.0;
  const int far = size - 1;
  for (int theta = 10; theta <= 80; theta += 5) {
    for (int phi = 10; phi <= 80; phi += 5) {
      const Projection view(ViewAngles{static_cast<double>(theta), static_cast<double>(phi)}, 0, 0);
      Rect bounds = CubeBounds(view, kProbeEdge, 0, 0, 0);
      for (const int corner : {1, 2, 3, 4, 5, 6, 7}) {
        bounds = Union(bounds, CubeBounds(view, kProbeEdge, corner & 1 ? far : 0,
                                          corner & 2 ? far : 0, corner & 4 ? far : 0));
      }
      extent[0] = std::max(extent[0], (Wide{bounds.right} - bounds.left) / kProbeEdge);
      extent[1] = std::max(extent[1], (Wide{bounds.bottom} - bounds.top) / kProbeEdge);
    }
  }
  return extent;
}

DrawingValues FitToArea(const Rect& area, int pileSize) {
  const Wide width = Wide{area.right} - area.left;
  const Wide height = Wide{area.bottom} - area.top;
  const std::array<double, 2> extent = BlockExtent(pileSize);
  DrawingValues fitted;
  // Two pixels a side for the outlines and the centring's rounding.
  fitted.cubeEdge = std::max(
      2.0, std::trunc(std::min(static_cast<double>(std::max<Wide>(0, width - 4)) / extent[0],
                               static_cast<double>(std::max<Wide>(0, height - 4)) / extent[1])));
  fitted.originX = Saturate(Wide{area.left} + width / 2);
  fitted.originY = Saturate(Wide{area.top} + height / 2 + 10);
  return fitted;
}

DrawingValues PaintPile(Canvas& canvas, const PileGrid& grid, int buttonCount, int pileSize,
                        const ViewAngles& view, const Rect& savedWindowRect, int colorScheme,
                        bool sharpEdges) {
  return PaintFittedPile(canvas, grid, FitToWindow(savedWindowRect, buttonCount, pileSize), view,
                         colorScheme, sharpEdges);
}

DrawingValues PaintFittedPile(Canvas& canvas, const PileGrid& grid, const DrawingValues& fitted,
                              const ViewAngles& view, int colorScheme, bool sharpEdges) {
  const CubeCorners fittedCorners(Projection(view, fitted.originX, fitted.originY),
                                  fitted.cubeEdge);
  // Every pile starts in the corner cell, so its rectangle is always part of the pile's.
  Rect bounds = CubeBounds(fittedCorners, 0, 0, 0);
  ForEachBoxBounds(grid, fittedCorners, [&](const Rect& cube) { bounds = Union(bounds, cube); });

  DrawingValues drawing;
  drawing.cubeEdge = fitted.cubeEdge - 1.0;
  drawing.originX = Saturate(2 * Wide{fitted.originX} - (Wide{bounds.left} + bounds.right) / 2);
  drawing.originY =
      Saturate(2 * Wide{fitted.originY} - 10 - (Wide{bounds.top} + bounds.bottom) / 2);
  const CubeCorners drawnCorners(Projection(view, drawing.originX, drawing.originY),
                                 drawing.cubeEdge);
  // A repaint of a button's rectangle need not draw the pile at all.
  // Antialiased outlines reach past the bounds and faces that the skipping below relies on.
  const Rect clip = sharpEdges ? kWholePlane : canvas.ClipBounds();
  const std::optional<Rect> drawn = BoxesBounds(grid, drawnCorners);
  if (!drawn || !MayReach(*drawn, clip))
    return drawing;
  if (canvas.KeepsOnlyExtent()) {
    const Rect r = *BoxesUnion(grid, drawnCorners);
    canvas.FillPolygon(
        SchemeColors(colorScheme).top,
        {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}});
    return drawing;
  }
  const bool clipHoldsPile = ClipHolds(clip, *drawn);
  const Covering covering =
      canvas.KeepsOnlyPixels()
          ? CoveredSharedFaces(view, drawing.cubeEdge, sharpEdges, canvas.FillsWithinOutlines())
          : Covering{};
  const auto boxAt = [&](int x, int y, int z) {
    return x < 8 && y < 8 && z < 8 && grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 1;
  };
  // The face toward the neighbour one step along an axis: the neighbour covers a thick face; a
  // thin one needs the 2 x 2 block of cells in front of it, whose three cubes besides the
  // neighbour have their hidden corners at the face's other corners.
  const auto coveredFace = [&](bool thick, int x, int y, int z, int dx, int dy, int dz) {
    if (!covering.any || !boxAt(x + dx, y + dy, z + dz))
      return false;
    if (thick)
      return true;
    for (int i = dx; i <= 1; ++i)
      for (int j = dy; j <= 1; ++j)
        for (int k = dz; k <= 1; ++k)
          if (!boxAt(x + i, y + j, z + k))
            return false;
    return true;
  };
  // Contrasting outlines: of a face that is not wholly covered, the fill and the edges that
  // later boxes paint over.
  const std::optional<OutlineCover> outlineCover =
      sharpEdges && canvas.KeepsOnlyPixels()
          ? std::optional<OutlineCover>(std::in_place, view, drawing.cubeEdge,
                                        canvas.FillsWithinOutlines())
          : std::nullopt;
  const std::optional<NearbyBoxes> nearby =
      outlineCover ? std::optional<NearbyBoxes>(grid) : std::nullopt;
  ForEachBox(grid, [&](int x, int y, int z) {
    if (!clipHoldsPile && !MayReach(CubeBounds(drawnCorners, x, y, z), clip))
      return;
    // The top face lies under the cube above, the left one before the cube at y + 1, the
    // right one before the cube at x + 1; each of them is drawn later.
    const CubeFaces faces{!coveredFace(covering.thick.top, x, y, z, 0, 0, 1),
                          !coveredFace(covering.thick.left, x, y, z, 0, 1, 0),
                          !coveredFace(covering.thick.right, x, y, z, 1, 0, 0)};
    if (!outlineCover) {
      DrawCube(canvas, drawnCorners, colorScheme, x, y, z, faces, sharpEdges);
      return;
    }
    const std::uint64_t around = nearby->Around(x, y, z);
    const FaceParts none{false, 0};
    DrawCube(canvas, drawnCorners, colorScheme, x, y, z,
             {faces.top ? outlineCover->Parts(around, 0) : none,
              faces.left ? outlineCover->Parts(around, 1) : none,
              faces.right ? outlineCover->Parts(around, 2) : none});
  });
  return drawing;
}

Rect DrawnPileBounds(const PileGrid& grid, const ViewAngles& view, const DrawingValues& drawing) {
  const CubeCorners corners(Projection(view, drawing.originX, drawing.originY), drawing.cubeEdge);
  return BoxesUnion(grid, corners).value_or(Rect{});
}

void PaintIcon(Canvas& canvas, const Rect& clientRect) {
  const Size icon = canvas.IconSize();
  const Wide width = Wide{clientRect.right} - clientRect.left;
  const Wide height = Wide{clientRect.bottom} - clientRect.top;
  canvas.DrawIcon(Saturate((width - icon.cx + 1) / 2), Saturate((height - icon.cy + 1) / 2));
}

}  // namespace kubrix
