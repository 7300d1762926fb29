// The view buttons and the paint: glue between the window's events and render/.
#include "app/main_dialog.h"
#include "game/answer.h"
#include "render/cube.h"
#include "render/paint.h"
#include "render/projection.h"
#include "render/view_commands.h"

namespace kubrix {

void MainDialog::OnRotateLeft() {
  RotateLeft(state.view);
  platform_.Invalidate();
}

void MainDialog::OnRotateRight() {
  RotateRight(state.view);
  platform_.Invalidate();
}

void MainDialog::OnTiltUp() {
  TiltUp(state.view);
  platform_.Invalidate();
}

void MainDialog::OnTiltDown() {
  TiltDown(state.view);
  platform_.Invalidate();
}

void MainDialog::OnResetView() {
  ResetView(state.view);
  platform_.Invalidate();
}

// The set clock and counters run on: a skipped pile's time counts toward the set.
void MainDialog::OnNextProblem() {
  state.record.skipCount = AddCount(state.record.skipCount, 1);
  state.setSkipCount = AddCount(state.setSkipCount, 1);
  NewProblem();
  platform_.Invalidate();
}

void MainDialog::OnNextColor() {
  ++state.colorScheme;
  platform_.Invalidate();
}

void MainDialog::DrawCube(Canvas& canvas, int x, int y, int z) {
  kubrix::DrawCube(canvas, Projection(state.view, state.drawing.originX, state.drawing.originY),
                   state.drawing.cubeEdge, state.colorScheme, x, y, z);
}

Rect MainDialog::CubeBounds(int x, int y, int z) const {
  return kubrix::CubeBounds(Projection(state.view, state.drawing.originX, state.drawing.originY),
                            state.drawing.cubeEdge, x, y, z);
}

void MainDialog::OnPaint(Canvas& canvas) {
  if (platform_.IsMinimized()) {
    PaintIcon(canvas, platform_.GetClientRect());
    return;
  }
  state.drawing = PaintPile(canvas, state.grid, state.settings.buttonCount, state.settings.pileSize,
                            state.view, state.savedWindowRect, state.colorScheme);
}

}  // namespace kubrix
