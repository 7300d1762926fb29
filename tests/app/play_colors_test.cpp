#include <gtest/gtest.h>

#include <cmath>

#include "app/play_screen.h"

namespace kubrix {
namespace {

// WCAG's relative luminance of an sRGB colour.
double Luminance(Color c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double ContrastOnTheFace(Color c) {
  return (Luminance({240, 240, 240}) + 0.05) / (Luminance(c) + 0.05);
}

// Every line of the play screen, the cues included, reads at 4.5:1 or more on the window's face
// (#f0f0f0), the contrast that text needs.
TEST(PlayColorsTest, EveryLineReadsAtFourAndAHalfToOneOnTheFace) {
  const auto contrast = ContrastOnTheFace;
  for (std::size_t i = 0; i < kPlayLineCount; ++i) {
    for (PlayCue cue : {PlayCue::None, PlayCue::Right, PlayCue::Refused})
      EXPECT_GE(contrast(PlayLineColor(static_cast<PlayLine>(i), cue)), 4.5) << "line " << i;
  }
}

// The cues come and go in a moment, so they read at 7:1, the enhanced contrast.
TEST(PlayColorsTest, TheCuesReadAtSevenToOne) {
  for (PlayCue cue : {PlayCue::Right, PlayCue::Refused})
    EXPECT_GE(ContrastOnTheFace(PlayLineColor(PlayLine::Cue, cue)), 7.0)
        << "cue " << static_cast<int>(cue);
}

}  // namespace
}  // namespace kubrix
