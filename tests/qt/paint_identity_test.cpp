// The window's paint leaves out what cannot change a pixel: cubes outside the painted area, and
// faces that a neighbour drawn later paints over, each kind of face where it is thick enough. The
// pixels must stay those of the paint that draws every face of every cube, for any pile, view,
// colour scheme, window and painted area, plain and with contrasting outlines: here through
// QPainter, as the window paints where its device pixel ratio is not whole (the pixel canvas has
// the same test in tests/render).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <sstream>
#include <vector>

#include "platform/qt/painter_canvas.h"
#include "render/paint.h"
#include "tests/support/every_face_canvas.h"
#include "tests/support/paint_cases.h"

namespace kubrix {
namespace {

QImage Paint(const PaintCase& c, bool everyFace, bool sharp) {
  QImage image(c.window.cx, c.window.cy, QImage::Format_RGB32);
  image.fill(QColor(239, 239, 239));
  QPainter painter(&image);
  PainterCanvas pixels(
      painter, QRect(QPoint(c.area.left, c.area.top), QPoint(c.area.right - 1, c.area.bottom - 1)));
  EveryFaceCanvas every(pixels);
  Canvas& canvas = everyFace ? static_cast<Canvas&>(every) : pixels;
  // The outer window is a little larger than its client area.
  const Rect outer{0, 0, c.window.cx + 16, c.window.cy + 39};
  PaintPile(canvas, c.grid, c.buttonCount, c.pileSize, c.view, outer, c.colorScheme, sharp);
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// Plain, and with contrasting outlines every second case.
void ExpectSamePixels(const PaintCase& c, int k) {
  for (const bool sharp : {false, true}) {
    if (sharp && k % 2 != 0)
      continue;
    const QImage expected = Paint(c, true, sharp);
    const QImage actual = Paint(c, false, sharp);
    if (actual != expected)
      ADD_FAILURE() << Describe(c) << (sharp ? ", sharp" : "") << ": "
                    << DifferingPixels(actual, expected) << " pixels differ";
  }
}

TEST(PaintIdentity, SamePixelsAsDrawingEveryFace) {
  ForCasesOfNewSeeds(CasesOverTheViews, ExpectSamePixels);
}

TEST(PaintIdentity, SamePixelsAboutWhereFacesAreLeftOut) {
  ForCasesOfNewSeeds(CasesAboutWhereFacesAreLeftOut, ExpectSamePixels);
}

TEST(PaintIdentity, SamePixelsBehindFullBlocksOfCubes) {
  ForCasesOfNewSeeds(CasesBehindFullBlocks, ExpectSamePixels, 4);
}

}  // namespace
}  // namespace kubrix
