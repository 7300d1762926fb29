#include "app/main_layout.h"

#include "resources/resources.h"

namespace kubrix {

std::vector<ControlPlace> MainWindowLayout(int cx, int cy) {
  const int band = 3 * cy / 10;
  const int panelTop = cy - band;
  const int rowPitch = band >> 2;
  const int columnPitch = (cx - 10) / 10;
  const int w = columnPitch - 4;
  const int h = rowPitch - 4;
  std::vector<ControlPlace> places;
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    places.push_back({kFirstAnswerButton + k, 10 + (k % 10) * columnPitch,
                      panelTop + (k / 10) * rowPitch, w, h});
  }
  const struct {
    int id, x, y;
  } viewButtons[] = {
      {kRotateLeftButton, 10, h + 5},
      {kRotateRightButton, 2 * w + 10, h + 5},
      {kTiltUpButton, w + 10, 5},
      {kTiltDownButton, w + 10, 2 * h + 5},
      {kResetViewButton, w + 10, h + 5},
      {kNextProblemButton, cx - w - 5, 5},
      {kNextColorButton, cx - w - 5, h + 5},
  };
  for (const auto& button : viewButtons)
    places.push_back({button.id, button.x, button.y, w, h});
  return places;
}

}  // namespace kubrix
