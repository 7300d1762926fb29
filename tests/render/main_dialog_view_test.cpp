/*
 * Drives the main dialog through a scripted platform and checks what its view buttons and its
 * painting do. A test builds a Window, sets the dialog's state directly, sends commands, sizes or
 * paints, and then compares the state and the platform's trace, which lists repaint requests and
 * drawn polygons as text. The trace accumulates, so it has to be cleared after any set-up step
 * that may write to it. Coordinates are compared exactly, which makes the tests sensitive to how
 * fractions become whole pixels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/support/bare_dialog.h"
#include "tests/support/display_lines.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

// Paints only the cube of cell (2, 3, 1) with the drawing values that the test set.
class CellPainter : public BareDialog {
 public:
  using BareDialog::BareDialog;
  void OnPaint(Canvas& canvas) override { DrawCube(canvas, 2, 3, 1); }
};

// Starts the dialog on its own platform and then fixes the colour scheme, level and mode, so that
// the tests do not depend on what the start left there. These values must be set after
// RunMainWindow, and clearing the trace comes last, so that a test sees only its own events.
template <typename Dialog>
struct Window {
  Window() {
    platform.RunMainWindow(kMainTemplate, dialog);
    dialog.state.colorScheme = 1;
    dialog.state.record.level = 1;
    dialog.state.record.mode = kCourseNone;
    platform.ClearTrace();
  }
  // Must stay declared before the dialog: members are built in this order, and the dialog is given
  // the platform when it is constructed.
  ScriptedPlatform platform;
  Dialog dialog{platform};
};

// A press moves the angle by 5 and stops at 80 or 10, so 77 goes to 80 and 12 to 10. A start of
// 100 shows that a press checks only the limit it moves toward: upward it drops to 80 at once,
// downward it passes through 95 and 90.
TEST(ViewButtons, StepAndClampTheirAngle) {
  struct Case {
    const char* name;
    int button;
    double start;
    std::vector<double> afterEachPress;
  };
  const Case cases[] = {
      {"左 from 45", kRotateLeftButton, 45, {50, 55, 60, 65, 70, 75, 80, 80}},
      {"右 from 45", kRotateRightButton, 45, {40, 35, 30, 25, 20, 15, 10, 10}},
      {"上 from 45", kTiltUpButton, 45, {50, 55, 60, 65, 70, 75, 80, 80}},
      {"下 from 45", kTiltDownButton, 45, {40, 35, 30, 25, 20, 15, 10, 10}},
      {"左 from 47", kRotateLeftButton, 47, {52, 57, 62, 67, 72, 77, 80}},
      {"右 from 47", kRotateRightButton, 47, {42, 37, 32, 27, 22, 17, 12, 10}},
      {"上 from 47", kTiltUpButton, 47, {52, 57, 62, 67, 72, 77, 80}},
      {"下 from 47", kTiltDownButton, 47, {42, 37, 32, 27, 22, 17, 12, 10}},
      {"左 from 100", kRotateLeftButton, 100, {80}},
      {"右 from 100", kRotateRightButton, 100, {95, 90}},
      {"上 from 100", kTiltUpButton, 100, {80}},
      {"下 from 100", kTiltDownButton, 100, {95, 90}},
  };
  for (const Case& c : cases) {
    Window<BareDialog> window;
    const bool turnsTheta = c.button == kRotateLeftButton || c.button == kRotateRightButton;
    double& turned = turnsTheta ? window.dialog.state.view.theta : window.dialog.state.view.phi;
    double& other = turnsTheta ? window.dialog.state.view.phi : window.dialog.state.view.theta;
    turned = c.start;
    // A value none of the presses would produce from these starts, so a button that turned the
    // wrong angle would be noticed.
    other = 33;
    for (double expected : c.afterEachPress) {
      window.platform.SendCommand(c.button);
      EXPECT_EQ(turned, expected) << c.name;
      EXPECT_EQ(other, 33) << c.name;
    }
    // One repaint request per press, including the presses at a limit that leave the angle
    // unchanged.
    EXPECT_EQ(window.platform.Trace(), Lines(c.afterEachPress.size(), "invalidate")) << c.name;
  }
}

// The first start equals the favourite angles, so a reset that went back to them would leave it
// unchanged and fail. The NaN start shows that the reset assigns 45 outright; any step computed
// from the old angle would stay NaN.
TEST(ViewButtons, ResetIgnoresTheFavouriteAngles) {
  const ViewAngles starts[] = {
      {30, 60}, {80, 10}, {std::numeric_limits<double>::quiet_NaN(), 1e300}};
  for (const ViewAngles& start : starts) {
    Window<BareDialog> window;
    window.dialog.state.record.faviTheta = 30;
    window.dialog.state.record.faviPhi = 60;
    window.dialog.state.view = start;
    window.platform.SendCommand(kResetViewButton);
    EXPECT_EQ(window.dialog.state.view.theta, 45);
    EXPECT_EQ(window.dialog.state.view.phi, 45);
    EXPECT_EQ(window.dialog.state.record.faviTheta, 30);
    EXPECT_EQ(window.dialog.state.record.faviPhi, 60);
    EXPECT_EQ(window.platform.Trace(), Lines{"invalidate"});
  }
}

// A skip raises the count by one, except at the largest int, where one more would overflow. The
// running set goes on: its start ticks and the number of problems done keep their values.
TEST(ViewButtons, SkipCountsAndLeavesTheSetClock) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const std::pair<int, int> skips[] = {{4, 5}, {kMax, kMax}};  // a damaged record stays in range
  for (const auto& [before, after] : skips) {
    Window<BareDialog> window;
    window.dialog.state.record.skipCount = before;
    window.dialog.state.setClock.Start(1234);
    window.dialog.state.problemsDone = 2;
    window.platform.SendCommand(kNextProblemButton);
    EXPECT_EQ(window.dialog.state.grid[0], 1) << "a new pile, which always holds the corner box";
    EXPECT_EQ(window.dialog.state.record.skipCount, after);
    EXPECT_EQ(window.dialog.state.setClock.StartTicks(), 1234);
    EXPECT_EQ(window.dialog.state.problemsDone, 2);
    // Stops the test here if nothing was traced, because back() on an empty vector is undefined.
    ASSERT_FALSE(window.platform.Trace().empty());
    EXPECT_EQ(window.platform.Trace().back(), "invalidate");
  }
}

// Cell (2, 3, 1) at edge 20 about (300, 200), seen from 45 and 45 degrees. Its first corner has
// u = 70.71 - 84.85 = -14.14, which must truncate to -14, not round down to -15.
Lines CubeOf231(const std::string& top, const std::string& left, const std::string& right) {
  // Top, left and right face, in drawing order. All three share the corner 286 189. Parallel edges
  // may differ by a pixel, as 179 to 194 and 189 to 203 do, so the numbers cannot be derived from
  // one another by adding a fixed height.
  return {"polygon " + top + " 286 189 272 179 286 169 300 179",
          "polygon " + left + " 272 179 272 194 286 203 286 189",
          "polygon " + right + " 300 179 300 194 286 203 286 189"};
}

// Seven presses from scheme 1 give white and the eighth brings back the first colours, so they
// repeat after eight steps. Schemes set directly may lie above 8: 16 draws the same white.
TEST(CubeDrawing, ColourButtonCyclesTheSchemes) {
  struct Case {
    int colorScheme;
    int presses;
    Lines cube;
  };
  const Lines scheme1 = CubeOf231("255 255 224", "0 0 255", "128 255 255");
  const Lines white = CubeOf231("255 255 255", "255 255 255", "255 255 255");
  const Case cases[] = {
      {1, 0, scheme1},
      {1, 7, white},
      {1, 8, scheme1},
      {16, 0, white},
      {13, 0, CubeOf231("0 255 0", "255 0 0", "0 0 255")},
  };
  for (const Case& c : cases) {
    Window<CellPainter> window;
    window.dialog.state.colorScheme = c.colorScheme;
    // Set by hand because CellPainter draws the one cube without laying out a pile, which would
    // otherwise supply edge and origin.
    window.dialog.state.drawing = {20.0, 300, 200};
    for (int k = 0; k < c.presses; ++k)
      window.platform.SendCommand(kNextColorButton);
    window.platform.SendPaint();
    // The presses only ask for a repaint; the three polygons follow once, from the paint sent
    // after them.
    Lines expected(static_cast<std::size_t>(c.presses), "invalidate");
    expected.insert(expected.end(), c.cube.begin(), c.cube.end());
    EXPECT_EQ(window.platform.Trace(), expected) << c.colorScheme << " + " << c.presses;
    // The bounds are the smallest and largest coordinates among the polygon corners above.
    EXPECT_EQ(window.dialog.CubeBounds(2, 3, 1), (Rect{272, 169, 300, 203}));
  }
}

// Cubes get smaller as the pile size grows: 61, 47, 41 and 27 for sizes 3, 4, 5 and 8. The origin
// stays at 400, the middle of the 800 wide window. With edge 41 the half width is 41 * 0.7071 =
// 28.99, cut to 28, hence the corners at 372 and 428.
TEST(MainDialogPaint, DrawsTheCornerBoxSizedToTheWindow) {
  struct Case {
    int buttonCount, pileSize;
    DrawingValues drawn;
    Lines trace;
  };
  const Case cases[] = {
      {10,
       3,
       {61, 400, 409},
       {"polygon 255 255 224 400 267 357 236 400 206 443 236",
        "polygon 0 0 255 357 236 357 279 400 310 400 267",
        "polygon 128 255 255 443 236 443 279 400 310 400 267"}},
      {40,
       8,
       {27, 400, 264},
       {"polygon 255 255 224 400 201 381 188 400 174 419 188",
        "polygon 0 0 255 381 188 381 207 400 220 400 201",
        "polygon 128 255 255 419 188 419 207 400 220 400 201"}},
      {20,
       5,
       {41, 400, 344},
       {"polygon 255 255 224 400 248 372 228 400 207 428 228",
        "polygon 0 0 255 372 228 372 257 400 277 400 248",
        "polygon 128 255 255 428 228 428 257 400 277 400 248"}},
      {30,
       4,
       {47, 400, 335},
       {"polygon 255 255 224 400 225 367 202 400 178 433 202",
        "polygon 0 0 255 367 202 367 235 400 259 400 225",
        "polygon 128 255 255 433 202 433 235 400 259 400 225"}},
  };
  for (const Case& c : cases) {
    Window<BareDialog> window;
    window.dialog.state.savedWindowRect = {0, 0, 800, 600};
    window.dialog.state.settings.buttonCount = c.buttonCount;
    window.dialog.state.settings.pileSize = c.pileSize;
    // A single box in the corner cell, so the expected trace is just its three faces.
    window.dialog.state.grid[static_cast<std::size_t>(CellIndex(0, 0, 0))] = 1;
    window.platform.SendPaint();
    EXPECT_EQ(WithoutDisplayLines(window.platform.Trace()), c.trace) << c.buttonCount << " buttons";
    // The paint also leaves its layout in the state, where later drawing can find it.
    EXPECT_EQ(window.dialog.state.drawing.cubeEdge, c.drawn.cubeEdge)
        << c.buttonCount << " buttons";
    EXPECT_EQ(window.dialog.state.drawing.originX, c.drawn.originX) << c.buttonCount << " buttons";
    EXPECT_EQ(window.dialog.state.drawing.originY, c.drawn.originY) << c.buttonCount << " buttons";
  }
}

// The saved rectangle is still 800 x 600 and the pile holds a box, so there would be something to
// draw; the exact trace shows that the icon replaces all of it.
TEST(MainDialogPaint, MinimisedWindowShowsOnlyTheIcon) {
  Window<BareDialog> window;
  window.dialog.state.savedWindowRect = {0, 0, 800, 600};
  window.dialog.state.settings = {.buttonCount = 10, .pileSize = 3};
  window.dialog.state.grid[0] = 1;
  window.platform.SendSize(0, 0);
  // Drops whatever the size change itself traced, so that only the paint is compared.
  window.platform.ClearTrace();
  window.platform.SendPaint();
  // A 0 x 0 client and a 32 x 32 icon: (0 - 32 + 1) / 2 truncates to -15.
  EXPECT_EQ(window.platform.Trace(), Lines{"icon -15 -15"});
}

}  // namespace
}  // namespace kubrix
