// The window and the page draw the pile through the pixel canvas, leaving out what cannot change
// a pixel: cubes outside the painted area, and faces that a neighbour drawn later paints over,
// each kind of face where it is thick enough. The pixels must stay those of drawing every face of
// every cube through the same canvas, for any pile, view, colour scheme, window and painted
// area, at the canvas's scales of one and two device pixels to the game's pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/paint.h"
#include "render/pixel_canvas.h"
#include "tests/support/every_face_canvas.h"
#include "tests/support/paint_cases.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

std::vector<std::uint32_t> Paint(const PaintCase& c, bool everyFace, int scale, bool sharp) {
  const int width = c.window.cx * scale;
  const int height = c.window.cy * scale;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  const PixelTarget target{pixels.data(), width, height, width, PixelOrder::Argb};
  FillPixels(target, {0, 0, width, height}, {239, 239, 239});
  RecordingCanvas text;
  PixelCanvas canvas(
      target,
      {c.area.left * scale, c.area.top * scale, c.area.right * scale, c.area.bottom * scale}, text,
      scale);
  EveryFaceCanvas every(canvas);
  // The outer window is a little larger than its client area.
  const Rect outer{0, 0, c.window.cx + 16, c.window.cy + 39};
  PaintPile(everyFace ? static_cast<Canvas&>(every) : canvas, c.grid, c.buttonCount, c.pileSize,
            c.view, outer, c.colorScheme, sharp);
  return pixels;
}

// Plain at scale 1 always; every third case at scale 2, every second one with contrasting
// outlines.
void ExpectSamePixels(const PaintCase& c, int k) {
  for (const int scale : {1, 2}) {
    for (const bool sharp : {false, true}) {
      if ((scale == 2 && k % 3 != 0) || (sharp && k % 2 != 0))
        continue;
      const std::vector<std::uint32_t> expected = Paint(c, true, scale, sharp);
      const std::vector<std::uint32_t> actual = Paint(c, false, scale, sharp);
      if (actual == expected)
        continue;
      std::size_t differing = 0;
      for (std::size_t n = 0; n < actual.size(); ++n)
        differing += actual[n] != expected[n] ? 1 : 0;
      ADD_FAILURE() << Describe(c) << ", scale " << scale << (sharp ? ", sharp" : "") << ": "
                    << differing << " pixels differ";
    }
  }
}

TEST(PixelIdentity, SamePixelsAsDrawingEveryFace) {
  ForCasesOfNewSeeds(CasesOverTheViews, ExpectSamePixels);
}

TEST(PixelIdentity, SamePixelsAboutWhereFacesAreLeftOut) {
  ForCasesOfNewSeeds(CasesAboutWhereFacesAreLeftOut, ExpectSamePixels);
}

TEST(PixelIdentity, SamePixelsBehindFullBlocksOfCubes) {
  ForCasesOfNewSeeds(CasesBehindFullBlocks, ExpectSamePixels, 4);
}

}  // namespace
}  // namespace kubrix
