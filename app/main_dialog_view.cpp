// The view buttons and the paint: glue between the window's events and render/.
#include <algorithm>

#include "app/explanation_view.h"
#include "app/main_dialog.h"
#include "app/main_layout.h"
#include "game/answer.h"
#include "platform/platform.h"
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
  // Whatever changes the pile repaints the whole window, so a paint that cannot reach the pile
  // as last drawn (the timer's rows of the play screen) leaves it as it is.
  const Rect clip = canvas.ClipBounds();
  const bool pileOutside = pileBounds_.right > pileBounds_.left &&
                           (clip.right <= pileBounds_.left || pileBounds_.right <= clip.left ||
                            clip.bottom <= pileBounds_.top || pileBounds_.bottom <= clip.top);
  if (!pileOutside) {
    state.drawing =
        pileArea_
            ? PaintFittedPile(canvas, state.grid, FitToArea(*pileArea_, state.settings.pileSize),
                              state.view, state.colorScheme, sharpEdges)
            : PaintPile(canvas, state.grid, state.settings.buttonCount, state.settings.pileSize,
                        state.view, state.savedWindowRect, state.colorScheme, sharpEdges);
    const Rect pile = DrawnPileBounds(state.grid, state.view, state.drawing);
    // The outlines reach the last pixel row and column of the bounds.
    pileBounds_ = {pile.left, pile.top, pile.right + 1, pile.bottom + 1};
  }
  if (explanation_) {
    const ExplanationPlaces places = PlaceExplanation();
    DrawExplanation(canvas, *explanation_, places, state.view.theta);
    DrawCornerMark(canvas, PileMark(places.cell));
  }
  PaintPlayScreen(canvas, pileBounds_);
}

Rect MainDialog::ExplanationBand() const {
  const Rect client = platform_.GetClientRect();
  return kubrix::ExplanationBand(
      client, LayOutMainWindow(client.right, client.bottom, state.settings.buttonCount).places,
      state.settings.buttonCount);
}

ExplanationPlaces MainDialog::PlaceExplanation() const {
  const Rect client = platform_.GetClientRect();
  return LayOutExplanation(*explanation_,
                           ExplanationAreas(client, MainWindowLayout(client.right, client.bottom),
                                            state.settings.buttonCount, pileBounds_),
                           PlayTextSize(buttonHeight_));
}

std::array<Point, 4> MainDialog::PileMark(int cell) const {
  const Point nearest = NearestColumn(*explanation_, state.view.theta);
  Point corner =
      NearBottomCorner(Projection(state.view, state.drawing.originX, state.drawing.originY),
                       state.drawing.cubeEdge, nearest.x, nearest.y, 0);
  // Right under the boxes, also where the column stands on a gap.
  corner.y = pileBounds_.bottom - 1;
  return PileCornerMark(corner, cell, ExplanationBand().bottom);
}

}  // namespace kubrix
