// The view buttons and the paint: glue between the window's events and render/.
#include <algorithm>

#include "app/explanation_view.h"
#include "app/main_dialog.h"
#include "app/main_layout.h"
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
  if (explanation_)
    DrawExplanation(canvas, *explanation_, ExplanationArea(ExplanationBand(), PileBounds()));
}

Rect MainDialog::ExplanationBand() const {
  const Rect client = platform_.GetClientRect();
  return kubrix::ExplanationBand(client, MainWindowLayout(client.right, client.bottom),
                                 state.settings.buttonCount);
}

Rect MainDialog::PileBounds() const {
  Rect bounds = CubeBounds(0, 0, 0);
  for (int z = 0; z < kGridSide; ++z) {
    for (int y = 0; y < kGridSide; ++y) {
      for (int x = 0; x < kGridSide; ++x) {
        if (state.grid[static_cast<std::size_t>(CellIndex(x, y, z))] == 0)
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
