// Placeholder until the renderer lands.
#include "app/main_dialog.h"

namespace kubrix {

void MainDialog::OnRotateLeft() {}
void MainDialog::OnRotateRight() {}
void MainDialog::OnTiltUp() {}
void MainDialog::OnTiltDown() {}
void MainDialog::OnResetView() {}
void MainDialog::OnNextProblem() {}
void MainDialog::OnNextColor() {}
void MainDialog::DrawCube(Canvas&, int, int, int) {}
Rect MainDialog::CubeBounds(int, int, int) const {
  return {};
}
void MainDialog::OnPaint(Canvas&) {}

}  // namespace kubrix
