#include "render/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "render/cube.h"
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

DrawingValues PaintPile(Canvas& canvas, const PileGrid& grid, int buttonCount, int pileSize,
                        const ViewAngles& view, const Rect& savedWindowRect, int colorScheme,
                        bool sharpEdges) {
  const DrawingValues fitted = FitToWindow(savedWindowRect, buttonCount, pileSize);
  const Projection fittedView(view, fitted.originX, fitted.originY);
  // Every pile starts in the corner cell, so its rectangle is always part of the pile's.
  Rect bounds = CubeBounds(fittedView, fitted.cubeEdge, 0, 0, 0);
  ForEachBox(grid, [&](int x, int y, int z) {
    const Rect cube = CubeBounds(fittedView, fitted.cubeEdge, x, y, z);
    bounds.left = std::min(bounds.left, cube.left);
    bounds.top = std::min(bounds.top, cube.top);
    bounds.right = std::max(bounds.right, cube.right);
    bounds.bottom = std::max(bounds.bottom, cube.bottom);
  });

  DrawingValues drawing;
  drawing.cubeEdge = fitted.cubeEdge - 1.0;
  drawing.originX = Saturate(2 * Wide{fitted.originX} - (Wide{bounds.left} + bounds.right) / 2);
  drawing.originY =
      Saturate(2 * Wide{fitted.originY} - 10 - (Wide{bounds.top} + bounds.bottom) / 2);
  const Projection drawnView(view, drawing.originX, drawing.originY);
  ForEachBox(grid, [&](int x, int y, int z) {
    DrawCube(canvas, drawnView, drawing.cubeEdge, colorScheme, x, y, z, sharpEdges);
  });
  return drawing;
}

Rect DrawnPileBounds(const PileGrid& grid, const ViewAngles& view, const DrawingValues& drawing) {
  const Projection drawnView(view, drawing.originX, drawing.originY);
  Rect bounds;
  bool first = true;
  ForEachBox(grid, [&](int x, int y, int z) {
    const Rect cube = CubeBounds(drawnView, drawing.cubeEdge, x, y, z);
    if (first) {
      bounds = cube;
      first = false;
      return;
    }
    bounds.left = std::min(bounds.left, cube.left);
    bounds.top = std::min(bounds.top, cube.top);
    bounds.right = std::max(bounds.right, cube.right);
    bounds.bottom = std::max(bounds.bottom, cube.bottom);
  });
  return bounds;
}

void PaintIcon(Canvas& canvas, const Rect& clientRect) {
  const Size icon = canvas.IconSize();
  const Wide width = Wide{clientRect.right} - clientRect.left;
  const Wide height = Wide{clientRect.bottom} - clientRect.top;
  canvas.DrawIcon(Saturate((width - icon.cx + 1) / 2), Saturate((height - icon.cy + 1) / 2));
}

}  // namespace kubrix
