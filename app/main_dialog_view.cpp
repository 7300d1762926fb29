// The view buttons and the paint: glue between the window's events and render/.
#include <algorithm>

#include "app/explanation_view.h"
#include "app/main_dialog.h"
#include "game/answer.h"
#include "render/cube.h"
#include "render/paint.h"
#include "render/projection.h"
#include "render/view_commands.h"

namespace kubrix {

void MainDialog::OnRotateLeft() {
  RotateLeft(view);
  platform_.Invalidate();
}

void MainDialog::OnRotateRight() {
  RotateRight(view);
  platform_.Invalidate();
}

void MainDialog::OnTiltUp() {
  TiltUp(view);
  platform_.Invalidate();
}

void MainDialog::OnTiltDown() {
  TiltDown(view);
  platform_.Invalidate();
}

void MainDialog::OnResetView() {
  ResetView(view);
  platform_.Invalidate();
}

// The set clock and counters run on: a skipped pile's time counts toward the set.
void MainDialog::OnNextProblem() {
  record.skipCount = AddCount(record.skipCount, 1);
  NewProblem();
  platform_.Invalidate();
}

void MainDialog::OnNextColor() {
  ++colorScheme;
  platform_.Invalidate();
}

void MainDialog::DrawCube(Canvas& canvas, int x, int y, int z) {
  kubrix::DrawCube(canvas, Projection(view, drawing.originX, drawing.originY), drawing.cubeEdge,
                   colorScheme, x, y, z);
}

Rect MainDialog::CubeBounds(int x, int y, int z) const {
  return kubrix::CubeBounds(Projection(view, drawing.originX, drawing.originY), drawing.cubeEdge, x,
                            y, z);
}

void MainDialog::OnPaint(Canvas& canvas) {
  if (platform_.IsMinimized()) {
    PaintIcon(canvas, platform_.GetClientRect());
    return;
  }
  drawing = PaintPile(canvas, grid, settings.buttonCount, settings.pileSize, view, savedWindowRect,
                      colorScheme);
  if (explanation_) {
    const int firstRow = (40 - settings.buttonCount) / 10;
    DrawExplanation(canvas, *explanation_,
                    ExplanationArea(platform_.GetClientRect().right, viewButtonsBottom_ + 10,
                                    panelTop_ + firstRow * rowPitch_ - 10, PileBounds()));
  }
}

Rect MainDialog::PileBounds() const {
  Rect bounds = CubeBounds(0, 0, 0);
  for (int z = 0; z < 8; ++z) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 0)
          continue;
        const Rect cube = CubeBounds(x, y, z);
        bounds = {std::min(bounds.left, cube.left), std::min(bounds.top, cube.top),
                  std::max(bounds.right, cube.right), std::max(bounds.bottom, cube.bottom)};
      }
    }
  }
  return bounds;
}

}  // namespace kubrix
