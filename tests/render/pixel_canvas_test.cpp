// The pixel canvas against the rules written out pixel by pixel: which pixels a quadrilateral
// holds by its winding number, and which pixels its outline's edges take, computed for every
// pixel on its own, in whole numbers, without the canvas's row-by-row stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "render/pixel_canvas.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

using Wide = std::int64_t;
__extension__ typedef __int128 Wider;

constexpr Color kBackground{239, 239, 239};
constexpr Color kFace{0, 0, 255};

struct Image {
  Image(int w, int h, Color background = kBackground, PixelOrder order = PixelOrder::Argb)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w * h), PackPixel(background, order)) {}
  PixelTarget Target(PixelOrder order = PixelOrder::Argb) {
    return {pixels.data(), width, height, width, order};
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

Wide FloorDiv(Wider a, Wide b) {
  Wider q = a / b;
  if (a % b != 0 && a < 0)
    --q;
  return static_cast<Wide>(q);
}

// The winding number of the quadrilateral about pixel (x, y); a pixel on an edge counts as right
// of it, and an edge holds the rows from its top end down to, but not with, its bottom end.
int WindingAt(const std::array<Point, 4>& p, Wide x, Wide y) {
  int winding = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Wider ax = p[i].x, ay = p[i].y;
    const Wider bx = p[(i + 1) % 4].x, by = p[(i + 1) % 4].y;
    const Wider side = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    if (ay <= y && by > y && side <= 0)
      ++winding;
    else if (by <= y && ay > y && side >= 0)
      --winding;
  }
  return winding;
}

// Whether pixel (x, y) is one of the edge's: along the longer axis each step holds the pixel
// whose other coordinate is the line's, rounded half up.
bool OnEdge(Point a, Point b, Wide x, Wide y) {
  const bool alongX = std::llabs(Wide{b.x} - a.x) >= std::llabs(Wide{b.y} - a.y);
  Wide major = alongX ? x : y, minor = alongX ? y : x;
  Wide major0 = alongX ? a.x : a.y, minor0 = alongX ? a.y : a.x;
  Wide major1 = alongX ? b.x : b.y, minor1 = alongX ? b.y : b.x;
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  if (major < major0 || major > major1)
    return false;
  if (major1 == major0)
    return minor == minor0;
  const Wider numerator =
      Wider{2 * minor0 + 1} * (major1 - major0) + Wider{2 * (major - major0)} * (minor1 - minor0);
  return minor == FloorDiv(numerator, 2 * (major1 - major0));
}

// The expected pixels within the clip of a quadrilateral drawn by FillPolygon.
Image Expected(Image before, const Rect& clip, const std::array<Point, 4>& p) {
  for (int y = std::max(clip.top, 0); y < std::min(clip.bottom, before.height); ++y) {
    for (int x = std::max(clip.left, 0); x < std::min(clip.right, before.width); ++x) {
      std::uint32_t& pixel = before.pixels[static_cast<std::size_t>(y * before.width + x)];
      if (WindingAt(p, x, y) != 0)
        pixel = PackPixel(kFace, PixelOrder::Argb);
      for (std::size_t i = 0; i < 4; ++i)
        if (OnEdge(p[i], p[(i + 1) % 4], x, y))
          pixel = PackPixel({0, 0, 0}, PixelOrder::Argb);
    }
  }
  return before;
}

std::string Describe(const std::array<Point, 4>& p, const Rect& clip) {
  std::ostringstream text;
  for (const Point& q : p)
    text << "(" << q.x << "," << q.y << ") ";
  text << "clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;
  return text.str();
}

TEST(PixelCanvas, FillsAndOutlinesByTheRulesWrittenOutPixelByPixel) {
  // Random quadrilaterals of every shape: convex, folded, crossing themselves (where the
  // winding rule matters), degenerate, partly outside, and clips that cut through them.
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> coordinate(-12, 52);
  std::uniform_int_distribution<int> clipSide(-4, 44);
  RecordingCanvas other;
  for (int run = 0; run < 3000; ++run) {
    std::array<Point, 4> p;
    for (Point& q : p)
      q = {coordinate(random), coordinate(random)};
    if (run % 7 == 0)
      p[2] = p[1];  // a triangle
    Rect clip{0, 0, 40, 40};
    if (run % 3 == 0) {
      clip = {clipSide(random), clipSide(random), clipSide(random), clipSide(random)};
    }
    Image image(40, 40);
    const Image expected = Expected(image, clip, p);
    PixelCanvas canvas(image.Target(), clip, other);
    canvas.FillPolygon(kFace, p);
    ASSERT_EQ(image.pixels, expected.pixels) << Describe(p, clip);
  }
}

TEST(PixelCanvas, CornersAtTheEndsOfTheIntRangeCostOnlyTheClip) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  RecordingCanvas other;
  const std::vector<std::array<Point, 4>> quads = {
      {{{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}}},
      {{{kMin, 5}, {kMax, 30}, {kMax, 31}, {kMin, 6}}},
      {{{3, kMin}, {30, kMax}, {10, kMax}, {kMin, 20}}},
      {{{kMax, kMax}, {kMax, kMax}, {kMax, kMax}, {kMax, kMax}}},
      {{{kMin, kMax}, {kMax, kMin}, {20, 20}, {kMin, kMin}}},
  };
  for (const auto& p : quads) {
    for (const int scale : {1, 3}) {
      Image image(40, 40);
      const Rect clip{2, 3, 37, 38};
      PixelCanvas canvas(image.Target(), clip, other, scale);
      canvas.FillPolygon(kFace, p);
      canvas.FillPolygonOutlined(kFace, {255, 255, 255}, p);
      if (scale == 1) {
        Image plain(40, 40);
        PixelCanvas plainCanvas(plain.Target(), clip, other);
        plainCanvas.FillPolygon(kFace, p);
        EXPECT_EQ(plain.pixels, Expected(Image(40, 40), clip, p).pixels) << Describe(p, clip);
      }
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
            ASSERT_EQ(image.At(x, y), PackPixel(kBackground, PixelOrder::Argb)) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(PixelCanvas, AWholeScaleDrawsTheSameRectangleThatManyTimesLarger) {
  RecordingCanvas other;
  const std::array<Point, 4> rectangle{{{3, 2}, {11, 2}, {11, 9}, {3, 9}}};
  Image small(16, 12);
  PixelCanvas smallCanvas(small.Target(), {0, 0, 16, 12}, other);
  smallCanvas.FillPolygon(kFace, rectangle);
  for (const int scale : {2, 3}) {
    Image large(16 * scale, 12 * scale);
    PixelCanvas canvas(large.Target(), {0, 0, 16 * scale, 12 * scale}, other, scale);
    canvas.FillPolygon(kFace, rectangle);
    for (int y = 0; y < large.height; ++y)
      for (int x = 0; x < large.width; ++x)
        ASSERT_EQ(large.At(x, y), small.At(x / scale, y / scale))
            << "scale " << scale << " at " << x << "," << y;
  }
}

TEST(PixelCanvas, TellsItsClipInTheGamesPixelsRoundedOutward) {
  RecordingCanvas other;
  Image image(100, 100);
  const struct {
    Rect clip;
    int scale;
    Rect bounds;
  } cases[] = {
      {{0, 0, 100, 100}, 1, {0, 0, 100, 100}},
      {{3, 5, 9, 10}, 2, {1, 2, 5, 5}},
      {{3, 5, 9, 10}, 3, {1, 1, 3, 4}},
      {{-50, -8, 400, 400}, 2, {0, 0, 50, 50}},  // held to the target
      {{10, 10, 20, 20}, 0, {10, 10, 20, 20}},   // no scale below 1
  };
  for (const auto& c : cases) {
    const PixelCanvas canvas(image.Target(), c.clip, other, c.scale);
    EXPECT_EQ(canvas.ClipBounds(), c.bounds)
        << c.clip.left << "," << c.clip.top << " scale " << c.scale;
  }
}

TEST(PixelCanvas, PacksEachChannelWhereItsImageKeepsIt) {
  EXPECT_EQ(PackPixel({0x12, 0x34, 0x56}, PixelOrder::Argb), 0xff123456u);
  EXPECT_EQ(PackPixel({0x12, 0x34, 0x56}, PixelOrder::Abgr), 0xff563412u);
  EXPECT_EQ(PackPixel({-5, 300, 128}, PixelOrder::Argb), 0xff00ff80u);
  Image image(4, 3, kBackground, PixelOrder::Abgr);
  FillPixels(image.Target(PixelOrder::Abgr), {1, -2, 9, 2}, {0x12, 0x34, 0x56});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(image.At(x, y),
                x >= 1 && y < 2 ? 0xff563412u : PackPixel(kBackground, PixelOrder::Abgr));
}

// Channel c of a packed pixel.
int ChannelOf(std::uint32_t pixel, int c) {
  return static_cast<int>(pixel >> (8 * c) & 0xffu);
}

// The share of the pen that pixel (x, y) takes from the contrasting outline's edge from a to b,
// `size` pixels wide (0..255): at each pixel centre m + 1/2 along the longer axis, clamped to
// the ends' centres, the band starts at minor0 + t rise / (2 run) with t = 2 (m - major0) + 1 -
// size; that start in 255ths, rounded to the nearest, is 255 k + f: pixel k takes 255 - f, the
// next size - 1 pixels 255 and pixel k + size f. Exactly half way the start rounds as the line
// in doubles does: minor0 + (c - major0 - size / 2) * (rise / run), the fraction times 255 plus
// one half truncated.
std::uint32_t BandCoverage(Point a, Point b, Wide size, Wide x, Wide y) {
  const bool alongX = std::llabs(Wide{b.x} - a.x) >= std::llabs(Wide{b.y} - a.y);
  const Wide major = alongX ? x : y, minor = alongX ? y : x;
  Wide major0 = alongX ? a.x : a.y, minor0 = alongX ? a.y : a.x;
  Wide major1 = alongX ? b.x : b.y, minor1 = alongX ? b.y : b.x;
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  if (major < major0 || major > major1 + size - 1)
    return 0;
  const Wide run = major1 - major0, rise = minor1 - minor0;
  Wide start255 = 255 * minor0;
  if (run > 0) {
    const Wide t = std::clamp(2 * (major - major0) + 1 - size, Wide{0}, 2 * run);
    const Wider twice255 = Wider{255} * (2 * run * minor0 + t * rise) * 2 + 2 * run;
    start255 = FloorDiv(twice255, 4 * run);
    if (twice255 % (4 * run) == 0) {
      const double centre = static_cast<double>(t) / 2.0 + static_cast<double>(size) / 2.0;
      const double start =
          static_cast<double>(minor0) + (centre - static_cast<double>(size) / 2.0) *
                                            (static_cast<double>(rise) / static_cast<double>(run));
      const double whole = std::floor(start);
      start255 = static_cast<Wide>(whole) * 255 + static_cast<Wide>((start - whole) * 255.0 + 0.5);
    }
  }
  const Wide k = FloorDiv(start255, 255);
  const auto f = static_cast<std::uint32_t>(start255 - 255 * k);
  if (minor == k)
    return 255 - f;
  if (minor > k && minor < k + size)
    return 255;
  return minor == k + size ? f : 0;
}

// Each channel of `under` moved toward the pen by coverage / 255, rounded half up.
std::uint32_t BlendWrittenOut(std::uint32_t under, std::uint32_t pen, std::uint32_t coverage) {
  std::uint32_t out = 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t u = under >> shift & 0xffu, p = pen >> shift & 0xffu;
    out |= (2 * (p * coverage + u * (255 - coverage)) + 255) / 510 << shift;
  }
  return out;
}

// The expected pixels within the clip of a quadrilateral drawn by FillPolygonParts at a scale:
// the fill, then each edge's band blended over it in turn, as far as `parts` names them.
Image ExpectedOutlined(Image before, const Rect& clip, const std::array<Point, 4>& corners,
                       int scale, std::uint32_t pen, FaceParts parts = {}) {
  std::array<Point, 4> p;
  for (std::size_t i = 0; i < 4; ++i)
    p[i] = {corners[i].x * scale, corners[i].y * scale};
  for (int y = std::max(clip.top, 0); y < std::min(clip.bottom, before.height); ++y) {
    for (int x = std::max(clip.left, 0); x < std::min(clip.right, before.width); ++x) {
      std::uint32_t& pixel = before.pixels[static_cast<std::size_t>(y * before.width + x)];
      if (parts.fill && WindingAt(p, x, y) != 0)
        pixel = PackPixel(kFace, PixelOrder::Argb);
      for (std::size_t i = 0; i < 4; ++i) {
        if ((parts.edges >> i & 1u) == 0)
          continue;
        const std::uint32_t coverage = BandCoverage(p[i], p[(i + 1) % 4], scale, x, y);
        if (coverage > 0)
          pixel = BlendWrittenOut(pixel, pen, coverage);
      }
    }
  }
  return before;
}

TEST(PixelCanvas, TheContrastingOutlineFollowsTheRulesWrittenOutPixelByPixel) {
  // Quadrilaterals of every shape and slope at scales 1 to 3, some reaching far outside, and
  // clips that cut through their bands; every other one with only some of its parts.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coordinate(-12, 52);
  std::uniform_int_distribution<int> far(-3000, 3000);
  std::uniform_int_distribution<int> clipSide(-4, 44);
  std::uniform_int_distribution<int> channel(0, 255);
  RecordingCanvas other;
  for (int run = 0; run < 3000; ++run) {
    const int scale = 1 + run % 3;
    std::array<Point, 4> p;
    for (Point& q : p)
      q = {coordinate(random), coordinate(random)};
    if (run % 5 == 0)
      p[1] = {far(random), far(random)};
    if (run % 7 == 0)
      p[2] = p[1];  // a triangle
    if (run % 11 == 0)
      p[3].x = p[0].x;  // an edge along an axis
    Rect clip{0, 0, 40, 40};
    if (run % 3 == 0)
      clip = {clipSide(random), clipSide(random), clipSide(random), clipSide(random)};
    const Rect scaledClip{clip.left * scale, clip.top * scale, clip.right * scale,
                          clip.bottom * scale};
    const Color outline{channel(random), channel(random), channel(random)};
    const std::uint32_t pen = PackPixel(outline, PixelOrder::Argb);
    const bool whole = run % 2 == 0;
    const FaceParts parts =
        whole ? FaceParts{} : FaceParts{run % 4 == 1, static_cast<std::uint8_t>(random() & 0xFu)};
    Image image(40 * scale, 40 * scale);
    const Image expected = ExpectedOutlined(image, scaledClip, p, scale, pen, parts);
    PixelCanvas canvas(image.Target(), scaledClip, other, scale);
    if (whole)
      canvas.FillPolygonOutlined(kFace, outline, p);
    else
      canvas.FillPolygonParts(kFace, outline, p, parts);
    ASSERT_EQ(image.pixels, expected.pixels) << Describe(p, clip) << " scale " << scale << " fill "
                                             << parts.fill << " edges " << int{parts.edges};
  }
}

TEST(PixelCanvas, AnEdgesCoveredStretchLeavesOnlyPixelsBesideThatStretch) {
  // Each edge with a stretch left out differs from the whole drawing only in pixels within the
  // band's reach of the stretch's points; and a long stretch is left out indeed.
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> coordinate(-8, 48);
  std::uniform_real_distribution<double> fraction(-0.2, 1.2);
  RecordingCanvas other;
  int leftOut = 0;
  for (int run = 0; run < 2000; ++run) {
    const int scale = 1 + run % 2;
    std::array<Point, 4> p;
    for (Point& q : p)
      q = {coordinate(random), coordinate(random)};
    FaceParts parts;
    for (EdgeStretch& stretch : parts.covered)
      stretch = {fraction(random), fraction(random)};
    const Rect clip{0, 0, 40 * scale, 40 * scale};
    Image whole(40 * scale, 40 * scale);
    Image some = whole;
    PixelCanvas(whole.Target(), clip, other, scale).FillPolygonOutlined(kFace, {255, 255, 255}, p);
    PixelCanvas(some.Target(), clip, other, scale)
        .FillPolygonParts(kFace, {255, 255, 255}, p, parts);
    for (int y = 0; y < some.height; ++y) {
      for (int x = 0; x < some.width; ++x) {
        if (some.At(x, y) == whole.At(x, y))
          continue;
        ++leftOut;
        bool beside = false;
        for (std::size_t i = 0; i < 4 && !beside; ++i) {
          const EdgeStretch& stretch = parts.covered[i];
          const Point a = p[i];
          const Point b = p[(i + 1) % 4];
          for (double t = std::max(stretch.from, 0.0); t <= std::min(stretch.to, 1.0); t += 0.01) {
            const double px = (a.x + t * (b.x - a.x)) * scale;
            const double py = (a.y + t * (b.y - a.y)) * scale;
            beside = beside || std::hypot(x - px, y - py) <= 2.0 * scale + 1.0;
          }
        }
        ASSERT_TRUE(beside) << Describe(p, clip) << " scale " << scale << " pixel " << x << ","
                            << y;
      }
    }
  }
  EXPECT_GT(leftOut, 1000);
}

TEST(PixelCanvas, TheContrastingOutlineBlendsOverAnyPixelsAsWrittenOut) {
  // Flat quadrilaterals, so that nothing is filled and each band, drawn there and back, blends
  // over noise: every coverage against many pixels, pens and both orders. A rise of one over
  // 255 steps moves the band's start by one 255th a step; a clip across the band takes the
  // pixel-by-pixel way. The alpha of the noise is random too: blended pixels end opaque, the
  // others keep theirs.
  struct Case {
    Point a;
    Point b;
    int scale;
    Rect clip;  // in the game's pixels
  };
  const Case cases[] = {
      {{0, 2}, {255, 3}, 1, {0, 0, 260, 8}},    {{2, 0}, {3, 255}, 1, {0, 0, 8, 260}},
      {{0, 5}, {255, 4}, 1, {0, 0, 260, 8}},    {{5, 0}, {4, 255}, 1, {0, 0, 8, 260}},
      {{1, 3}, {120, 97}, 1, {0, 0, 130, 130}}, {{110, 2}, {7, 121}, 1, {0, 0, 130, 130}},
      {{0, 2}, {255, 3}, 2, {0, 0, 260, 8}},    {{3, 1}, {2, 127}, 3, {0, 0, 8, 130}},
      {{1, 90}, {126, 3}, 2, {0, 0, 130, 130}}, {{0, 2}, {255, 3}, 1, {0, 3, 260, 8}},
      {{1, 3}, {120, 97}, 2, {30, 0, 100, 60}}, {{2, 0}, {3, 255}, 2, {3, 40, 8, 200}},
  };
  std::mt19937 random(20261223);
  std::uniform_int_distribution<std::uint32_t> noise;
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<bool> coverageSeen(256, false);
  RecordingCanvas other;
  for (const Case& c : cases) {
    const std::array<Point, 4> p{c.a, c.b, c.b, c.a};
    const int s = c.scale;
    const Rect clip{c.clip.left * s, c.clip.top * s, c.clip.right * s, c.clip.bottom * s};
    for (int repeat = 0; repeat < 8; ++repeat) {
      const PixelOrder order = repeat % 2 == 0 ? PixelOrder::Argb : PixelOrder::Abgr;
      Image image(c.clip.right * s, c.clip.bottom * s);
      for (std::uint32_t& pixel : image.pixels)
        pixel = noise(random);
      const Color outline{channel(random), channel(random), channel(random)};
      const Image expected = ExpectedOutlined(image, clip, p, s, PackPixel(outline, order));
      PixelCanvas canvas(image.Target(order), clip, other, s);
      canvas.FillPolygonOutlined(kFace, outline, p);
      ASSERT_EQ(image.pixels, expected.pixels)
          << Describe(p, c.clip) << " scale " << s << " order " << static_cast<int>(order);
    }
    for (int y = clip.top; y < clip.bottom; ++y)
      for (int x = clip.left; x < clip.right; ++x)
        coverageSeen[BandCoverage({c.a.x * s, c.a.y * s}, {c.b.x * s, c.b.y * s}, s, x, y)] = true;
  }
  EXPECT_EQ(std::count(coverageSeen.begin(), coverageSeen.end(), true), 256);
}

TEST(PixelCanvas, TheContrastingOutlineBlendsBesideTheLineAndFillsOnIt) {
  RecordingCanvas other;
  const Color white{255, 255, 255};
  const std::uint32_t face = PackPixel(kFace, PixelOrder::Argb);
  const std::uint32_t pen = PackPixel(white, PixelOrder::Argb);
  // Axis-aligned edges run through the pixel centres: full colour, no blend.
  Image square(20, 20);
  PixelCanvas squareCanvas(square.Target(), {0, 0, 20, 20}, other);
  squareCanvas.FillPolygonOutlined(kFace, white, {{{4, 4}, {14, 4}, {14, 12}, {4, 12}}});
  EXPECT_EQ(square.At(9, 4), pen);
  EXPECT_EQ(square.At(4, 8), pen);
  EXPECT_EQ(square.At(14, 8), pen);
  EXPECT_EQ(square.At(9, 12), pen);
  EXPECT_EQ(square.At(9, 8), face);
  EXPECT_EQ(square.At(9, 3), PackPixel(kBackground, PixelOrder::Argb));
  // A sloped edge: on each column the two pixels around the line share the pen between them,
  // and only those two change.
  Image slope(40, 20);
  const Image before = slope;
  PixelCanvas slopeCanvas(slope.Target(), {0, 0, 40, 20}, other);
  // Filled with the background itself, and its other edges outside the columns looked at.
  slopeCanvas.FillPolygonOutlined(kBackground, white, {{{2, 3}, {32, 13}, {32, 30}, {2, 30}}});
  int blended = 0;
  for (int x = 3; x < 32; ++x) {
    int changed = 0;
    int share = 0;
    for (int y = 0; y < 20; ++y) {
      const std::uint32_t p = slope.At(x, y);
      if (p == before.At(x, y))
        continue;
      ++changed;
      // How much of the pen this pixel took, from its red channel: 239 toward 255.
      share += (ChannelOf(p, 2) - 239) * 255 / 16;
      if (p != pen)
        ++blended;
    }
    EXPECT_LE(changed, 2) << "column " << x;
    EXPECT_NEAR(share, 255, 40) << "column " << x;
  }
  EXPECT_GT(blended, 20);
}

}  // namespace
}  // namespace kubrix

namespace kubrix {
namespace {

TEST(PixelCanvas, ARepaintOfPartOfTheFrameGivesThePixelsOfTheWhole) {
  // A window repaints only the rectangle that changed: inside it the contrasting outline must
  // come out as in a paint of the whole frame, whichever way its edges meet the rectangle.
  std::mt19937 random(1221);
  std::uniform_int_distribution<int> coordinate(-8, 72);
  std::uniform_int_distribution<int> side(0, 63);
  RecordingCanvas other;
  for (int run = 0; run < 2000; ++run) {
    std::array<Point, 4> p;
    for (Point& q : p)
      q = {coordinate(random), coordinate(random)};
    int left = side(random), right = side(random), top = side(random), bottom = side(random);
    const Rect clip{std::min(left, right), std::min(top, bottom), std::max(left, right) + 1,
                    std::max(top, bottom) + 1};
    for (const int scale : {1, 2}) {
      Image whole(64 * scale, 64 * scale);
      Image part(64 * scale, 64 * scale);
      const Rect scaledClip{clip.left * scale, clip.top * scale, clip.right * scale,
                            clip.bottom * scale};
      PixelCanvas wholeCanvas(whole.Target(), {0, 0, 64 * scale, 64 * scale}, other, scale);
      PixelCanvas partCanvas(part.Target(), scaledClip, other, scale);
      wholeCanvas.FillPolygonOutlined(kFace, {255, 255, 255}, p);
      partCanvas.FillPolygonOutlined(kFace, {255, 255, 255}, p);
      for (int y = scaledClip.top; y < scaledClip.bottom; ++y)
        for (int x = scaledClip.left; x < scaledClip.right; ++x)
          ASSERT_EQ(part.At(x, y), whole.At(x, y))
              << Describe(p, clip) << " scale " << scale << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kubrix
