#include "app/main_layout.h"

#include <algorithm>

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

namespace {

// Below these a desktop client cannot be: its outer minimum, 494 × 396, less a window frame.
constexpr int kCompactBelowWidth = 460;
constexpr int kCompactBelowHeight = 350;
constexpr int kEdge = 5;
constexpr int kGap = 4;
// The play screen's texts at 16 pixels: enough to read on a phone, small enough to leave it the
// pile.
constexpr int kCompactTextBasis = 27;
constexpr int kPlayLines = 5;

// Columns of at least kTouchTarget that fill the width between the edges.
struct Columns {
  int count, pitch;
};

Columns FitColumns(int cx, int most) {
  const int room = cx - 2 * kEdge + kGap;
  const int count = std::clamp(room / (kTouchTarget + kGap), 1, most);
  return {count, std::max(kTouchTarget + kGap, room / count)};
}

}  // namespace

bool IsCompactClient(int cx, int cy) {
  // A minimised window (0 × 0) keeps the desktop's layout for when it comes back.
  return cx > 0 && cy > 0 && (cx < kCompactBelowWidth || cy < kCompactBelowHeight);
}

WindowLayout LayOutMainWindow(int cx, int cy, int buttonCount) {
  WindowLayout layout;
  if (!IsCompactClient(cx, cy)) {
    layout.places = MainWindowLayout(cx, cy);
    layout.textBasis = layout.places.back().height;
    return layout;
  }
  layout.textBasis = kCompactTextBasis;
  const int shown =
      buttonCount > 0 && buttonCount < kAnswerButtonCount ? buttonCount : kAnswerButtonCount;
  const bool portrait = cx < cy;
  const Columns grid = FitColumns(cx, 10);
  const int w = grid.pitch - kGap;
  // Upright, the buttons may grow a little toward square; on its side a phone has no height to
  // spare.
  const int h = portrait ? std::clamp(w, kTouchTarget, 56) : kTouchTarget;
  const int rows = (shown + grid.count - 1) / grid.count;
  const int gridTop = cy - kEdge - rows * (h + kGap) + kGap;
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    const int at = k - (kAnswerButtonCount - shown);
    if (at < 0) {
      layout.places.push_back({kFirstAnswerButton + k, 0, 0, 0, 0});
      continue;
    }
    layout.places.push_back({kFirstAnswerButton + k, kEdge + (at % grid.count) * grid.pitch,
                             gridTop + (at / grid.count) * (h + kGap), w, h});
  }
  const int textBottom = kEdge + kPlayLines * (kCompactTextBasis * 3 / 5 * 3 / 2) + kGap;
  if (portrait) {
    // One row of seven where it fits; else the turn and tilt buttons, then "・", "次" and "色".
    const int order[] = {kRotateLeftButton, kTiltUpButton,      kTiltDownButton, kRotateRightButton,
                         kResetViewButton,  kNextProblemButton, kNextColorButton};
    const Columns view = FitColumns(cx, 7);
    const int perRow = view.count >= 7 ? 7 : 4;
    const int pitch = view.count >= 7 ? view.pitch : FitColumns(cx, 4).pitch;
    const int viewRows = perRow == 7 ? 1 : 2;
    const int viewTop = gridTop - kGap - viewRows * (h + kGap);
    for (int i = 0; i < 7; ++i) {
      layout.places.push_back({order[i], kEdge + (i % perRow) * pitch,
                               viewTop + (i / perRow) * (h + kGap), pitch - kGap, h});
    }
    layout.pileArea = Rect{0, textBottom, cx, viewTop - kGap};
  } else {
    const int s = kTouchTarget;
    const int p = s + kGap;
    const struct {
      int id, x, y;
    } cross[] = {
        {kRotateLeftButton, kEdge, kEdge + p},
        {kRotateRightButton, kEdge + 2 * p, kEdge + p},
        {kTiltUpButton, kEdge + p, kEdge},
        {kTiltDownButton, kEdge + p, kEdge + 2 * p},
        {kResetViewButton, kEdge + p, kEdge + p},
        {kNextProblemButton, cx - kEdge - s, kEdge},
        {kNextColorButton, cx - kEdge - s, kEdge + p},
    };
    for (const auto& button : cross)
      layout.places.push_back({button.id, button.x, button.y, s, s});
    layout.pileArea = Rect{kEdge + 3 * p, kEdge, cx - kEdge - p, gridTop - kGap};
  }
  return layout;
}

}  // namespace kubrix
