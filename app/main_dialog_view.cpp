// The view buttons and the paint: glue between the window's events and render/.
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
  // Whatever changes the pile repaints the whole window, so a paint that cannot reach the pile
  // as last drawn (the timer's rows of the play screen) leaves it as it is.
  const Rect clip = canvas.ClipBounds();
  const bool pileOutside = pileBounds_.right > pileBounds_.left &&
                           (clip.right <= pileBounds_.left || pileBounds_.right <= clip.left ||
                            clip.bottom <= pileBounds_.top || pileBounds_.bottom <= clip.top);
  if (!pileOutside) {
    drawing = PaintPile(canvas, grid, settings.buttonCount, settings.pileSize, view,
                        savedWindowRect, colorScheme, sharpEdges);
    const Rect pile = DrawnPileBounds(grid, view, drawing);
    // The outlines reach the last pixel row and column of the bounds.
    pileBounds_ = {pile.left, pile.top, pile.right + 1, pile.bottom + 1};
  }
  PaintPlayScreen(canvas, pileBounds_);
}

}  // namespace kubrix
