#include "render/pixel_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace kubrix {
namespace {

using Wide = std::int64_t;
// Corners up to the int range times the scale multiply past 64 bits once, when an edge starts.
__extension__ typedef __int128 Wider;

// Device pixels: right and bottom exclusive.
struct Box {
  Wide left;
  Wide top;
  Wide right;
  Wide bottom;
};

struct WidePoint {
  Wide x;
  Wide y;
};

// Floor of a / b and the rest a - floor * b, for b > 0.
struct Division {
  Wide quotient;
  Wide rest;
};

Division FloorDivide(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && a < 0)
    --q;
  return {q, a - q * b};
}

// Whether products of whole numbers of this size, and a sum of two of them, stay within 64 bits;
// a page's wasm has no 128-bit instructions, and a screen's corners are far smaller.
bool Small(Wide a) {
  return a > -(Wide{1} << 30) && a < (Wide{1} << 30);
}

// The same beyond 64 bits, for corners past a screen's size.
Wide FloorDiv(Wider a, Wide b) {  // b > 0
  Wider q = a / b;
  if (a % b != 0 && a < 0)
    --q;
  return static_cast<Wide>(q);
}

// Whole floor and ceiling of coordinates well inside 64 bits, without a library call.
Wide Floor(double v) {
  const Wide whole = static_cast<Wide>(v);
  return static_cast<double>(whole) > v ? whole - 1 : whole;
}

Wide Ceil(double v) {
  const Wide whole = static_cast<Wide>(v);
  return static_cast<double>(whole) < v ? whole + 1 : whole;
}

int Channel(int value) {
  return std::clamp(value, 0, 255);
}

std::uint32_t* Row(const PixelTarget& target, Wide y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
}

// n pixels from `from`, which the compiler stores a vector at a time.
template <int n>
void Store(std::uint32_t* from, std::uint32_t pixel) {
  for (int j = 0; j < n; ++j)
    from[j] = pixel;
}

// 64 pixels a turn, then the rest by its binary digits: a face's rows are short, an erase's long.
// Inlined, so that a face's walk along its edges stays in registers across it.
[[gnu::always_inline]] inline void Run(std::uint32_t* from, Wide count, std::uint32_t pixel) {
  std::uint32_t* const end = from + count;
  for (; end - from >= 64; from += 64)
    Store<64>(from, pixel);
  const Wide rest = end - from;
  if (rest & 32) {
    Store<32>(from, pixel);
    from += 32;
  }
  if (rest & 16) {
    Store<16>(from, pixel);
    from += 16;
  }
  if (rest & 8) {
    Store<8>(from, pixel);
    from += 8;
  }
  if (rest & 4) {
    Store<4>(from, pixel);
    from += 4;
  }
  if (rest & 2) {
    Store<2>(from, pixel);
    from += 2;
  }
  if (rest & 1)
    *from = pixel;
}

[[gnu::always_inline]] inline void Span(const PixelTarget& target, Wide y, Wide left, Wide right,
                                        std::uint32_t pixel) {
  Run(Row(target, y) + left, right - left, pixel);
}

// One edge of a filled polygon, top to bottom, stepping row by row: x is the first pixel at or
// right of the edge on the current row, exact in whole numbers. With the edge from (x0, y0) to
// (x1, y1), that pixel q is the least with (q - x0) (y1 - y0) >= (row - y0) (x1 - x0), so
// q = ceil(M / D) with M growing by x1 - x0 a row.
struct EdgeWalk {
  Wide top = 0;     // the first row it crosses
  Wide bottom = 0;  // the first row below it
  int winding = 0;
  Wide x = 0;
  Wide rest = 0;  // x * D - M, in [0, D)
  Wide height = 0;
  Wide wholeStep = 0;
  Wide partStep = 0;  // x1 - x0 = wholeStep * D + partStep, 0 <= partStep < D

  void Start(WidePoint high, WidePoint low, Wide row, int edgeWinding) {
    top = row;
    bottom = low.y;
    winding = edgeWinding;
    height = low.y - high.y;
    const Wide dx = low.x - high.x;
    // ceil(m / D) = -floor(-m / D)
    if (Small(row - high.y) && Small(dx) && Small(high.x) && Small(height)) {
      const Division d = FloorDivide(-((row - high.y) * dx + high.x * height), height);
      x = -d.quotient;
      rest = d.rest;
    } else {
      const Wider m = Wider{row - high.y} * dx + Wider{high.x} * height;
      x = -FloorDiv(-m, height);
      rest = static_cast<Wide>(Wider{x} * height - m);
    }
    const Division step = FloorDivide(dx, height);
    wholeStep = step.quotient;
    partStep = step.rest;
  }

  void Step() {
    x += wholeStep;
    rest -= partStep;
    if (rest < 0) {
      ++x;
      rest += height;
    }
  }
};

// Rows where more than two edges cross, which only a folded or crossing quadrilateral has:
// the spans between the crossings sorted by x, where the winding number is not zero.
void FillCrossingRow(const PixelTarget& target, const Box& clip, Wide row,
                     std::array<EdgeWalk*, 4> crossing, std::size_t n, std::uint32_t pixel) {
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0 && crossing[j - 1]->x > crossing[j]->x; --j)
      std::swap(crossing[j - 1], crossing[j]);
  int winding = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    winding += crossing[i]->winding;
    if (winding == 0)
      continue;
    const Wide left = std::max(crossing[i]->x, clip.left);
    const Wide right = std::min(crossing[i + 1]->x, clip.right);
    if (left < right)
      Span(target, row, left, right, pixel);
  }
}

// +1 or -1 when the quadrilateral is convex with area, turning right or left on the screen at
// every corner where it turns at all; 0 otherwise (folded, crossing or flat).
int ConvexTurn(const std::array<WidePoint, 4>& p) {
  int turn = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const WidePoint& a = p[i];
    const WidePoint& b = p[(i + 1) % 4];
    const WidePoint& c = p[(i + 2) % 4];
    const Wider cross = Wider{b.x - a.x} * (c.y - b.y) - Wider{b.y - a.y} * (c.x - b.x);
    const int sign = (cross > 0) - (cross < 0);
    if (sign == 0)
      continue;
    if (turn != 0 && sign != turn)
      return 0;
    turn = sign;
  }
  return turn;
}

// The rows of one band between two edges, copied so that they stay in registers across the
// stores. Ordered: the left edge is known to stay left. Clamped: the face reaches outside the
// clip's columns.
template <bool kOrdered, bool kClamped>
void FillBand(const PixelTarget& target, const Box& clip, EdgeWalk& first, EdgeWalk& second,
              Wide row, Wide bandEnd, std::uint32_t pixel) {
  EdgeWalk a = first;
  EdgeWalk b = second;
  std::uint32_t* rowPixels = Row(target, row);
  for (; row < bandEnd; ++row) {
    Wide left = kOrdered ? a.x : std::min(a.x, b.x);
    Wide right = kOrdered ? b.x : std::max(a.x, b.x);
    if constexpr (kClamped) {
      left = std::max(left, clip.left);
      right = std::min(right, clip.right);
    }
    if (left < right)
      Run(rowPixels + left, right - left, pixel);
    a.Step();
    b.Step();
    rowPixels += target.stride;
  }
  first = a;
  second = b;
}

void FillQuad(const PixelTarget& target, const Box& clip, const std::array<WidePoint, 4>& p,
              std::uint32_t pixel) {
  Wide top = p[0].y;
  Wide bottom = p[0].y;
  Wide leftmost = p[0].x;
  Wide rightmost = p[0].x;
  for (const WidePoint& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
    leftmost = std::min(leftmost, q.x);
    rightmost = std::max(rightmost, q.x);
  }
  const bool inColumns = leftmost >= clip.left && rightmost <= clip.right;
  const int turn = ConvexTurn(p);
  // A row crosses the corners' span for top <= row < bottom; the bottom row is left to the
  // outline, as the right column is.
  const Wide first = std::max(top, clip.top);
  const Wide last = std::min(bottom, clip.bottom);
  if (first >= last)
    return;
  std::array<EdgeWalk, 4> edges;
  std::size_t count = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const WidePoint a = p[i];
    const WidePoint b = p[(i + 1) % 4];
    if (a.y == b.y)
      continue;
    const bool down = a.y < b.y;
    const WidePoint high = down ? a : b;
    const WidePoint low = down ? b : a;
    if (low.y <= first || high.y >= last)
      continue;
    edges[count++].Start(high, low, std::max(high.y, first), down ? 1 : -1);
  }
  // Bands of rows between the corners, in each of which the same edges cross every row.
  Wide row = first;
  while (row < last) {
    Wide bandEnd = last;
    std::array<EdgeWalk*, 4> crossing;
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      EdgeWalk& edge = edges[i];
      if (edge.top > row) {
        bandEnd = std::min(bandEnd, edge.top);
      } else if (edge.bottom > row) {
        bandEnd = std::min(bandEnd, edge.bottom);
        crossing[n++] = &edge;
      }
    }
    if (n == 2) {
      // Two edges of opposite windings: everything between them.
      EdgeWalk* left = crossing[0];
      EdgeWalk* right = crossing[1];
      if (turn != 0) {
        // Turning right on the screen, the edge going down is the right one.
        if ((left->winding > 0) == (turn > 0))
          std::swap(left, right);
        if (inColumns)
          FillBand<true, false>(target, clip, *left, *right, row, bandEnd, pixel);
        else
          FillBand<true, true>(target, clip, *left, *right, row, bandEnd, pixel);
      } else if (inColumns) {
        FillBand<false, false>(target, clip, *left, *right, row, bandEnd, pixel);
      } else {
        FillBand<false, true>(target, clip, *left, *right, row, bandEnd, pixel);
      }
      row = bandEnd;
    } else {
      for (; row < bandEnd; ++row) {
        FillCrossingRow(target, clip, row, crossing, n, pixel);
        for (std::size_t i = 0; i < n; ++i)
          crossing[i]->Step();
      }
    }
  }
}

// An s x s block of pixels with its top-left corner at (x, y), as far as it lies in the clip.
void Block(const PixelTarget& target, const Box& clip, Wide x, Wide y, Wide size,
           std::uint32_t pixel) {
  const Wide left = std::max(x, clip.left);
  const Wide right = std::min(x + size, clip.right);
  if (left >= right)
    return;
  for (Wide row = std::max(y, clip.top); row < std::min(y + size, clip.bottom); ++row)
    Span(target, row, left, right, pixel);
}

// The plain outline's edge: one block per step along the longer axis, the other coordinate
// rounded half up, which does not depend on the direction the edge is drawn in, so two faces
// sharing an edge draw the same pixels. Both ends included.
void Line(const PixelTarget& target, const Box& clip, WidePoint a, WidePoint b, Wide size,
          std::uint32_t pixel) {
  const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
  // (major, minor) coordinates and the clip's range of each.
  Wide major0 = alongX ? a.x : a.y;
  Wide minor0 = alongX ? a.y : a.x;
  Wide major1 = alongX ? b.x : b.y;
  Wide minor1 = alongX ? b.y : b.x;
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  const Wide majorLow = alongX ? clip.left : clip.top;
  const Wide majorHigh = alongX ? clip.right : clip.bottom;
  const Wide first = std::max(major0, majorLow - size + 1);
  const Wide last = std::min(major1, majorHigh - 1);
  const auto plot = [&](Wide major, Wide minor) {
    if (alongX)
      Block(target, clip, major, minor, size, pixel);
    else
      Block(target, clip, minor, major, size, pixel);
  };
  const Wide run = major1 - major0;
  if (run == 0) {
    if (first <= last)
      plot(major0, minor0);
    return;
  }
  if (first > last)
    return;
  // minor = floor(M / 2 run), M = 2 minor0 run + 2 (major - major0) rise + run.
  const Wide rise = minor1 - minor0;
  const Wide twiceRun = 2 * run;
  Wide minor = 0;
  Wide rest = 0;
  if (Small(2 * minor0 + 1) && Small(run) && Small(2 * (first - major0)) && Small(rise)) {
    const Division d = FloorDivide((2 * minor0 + 1) * run + 2 * (first - major0) * rise, twiceRun);
    minor = d.quotient;
    rest = d.rest;
  } else {
    const Wider m = Wider{2 * minor0 + 1} * run + Wider{2 * (first - major0)} * rise;
    minor = FloorDiv(m, twiceRun);
    rest = static_cast<Wide>(m - Wider{minor} * twiceRun);
  }
  const Division perStep = FloorDivide(2 * rise, twiceRun);
  const Wide wholeStep = perStep.quotient;
  const Wide partStep = perStep.rest;
  const auto step = [&] {
    minor += wholeStep;
    rest += partStep;
    if (rest >= twiceRun) {
      ++minor;
      rest -= twiceRun;
    }
  };
  if (size > 1) {
    for (Wide major = first;; ++major) {
      plot(major, minor);
      if (major == last)
        return;
      step();
    }
  }
  // One pixel a step, straight into the rows; the other coordinate moves one way only, so a
  // line whose ends lie inside the clip needs no test on the way.
  const Wide minorLow = alongX ? clip.top : clip.left;
  const Wide minorHigh = alongX ? clip.bottom : clip.right;
  const std::ptrdiff_t majorStride = alongX ? 1 : target.stride;
  const std::ptrdiff_t minorStride = alongX ? target.stride : 1;
  if (std::min(minor0, minor1) >= minorLow && std::max(minor0, minor1) < minorHigh) {
    // The longer axis bounds the rise, so the whole step is -1 or 0 and a carry adds one.
    std::uint32_t* at = target.pixels + first * majorStride + minor * minorStride;
    const std::ptrdiff_t stride = majorStride + wholeStep * minorStride;
    for (Wide steps = last - first;; --steps) {
      *at = pixel;
      if (steps == 0)
        return;
      at += stride;
      rest += partStep;
      if (rest >= twiceRun) {
        rest -= twiceRun;
        at += minorStride;
      }
    }
  }
  for (Wide major = first;; ++major) {
    if (minor >= minorLow && minor < minorHigh)
      target.pixels[major * majorStride + minor * minorStride] = pixel;
    if (major == last)
      return;
    step();
  }
}

// Blends the three colour bytes of `under` toward `over` by coverage (0..255), rounded to the
// nearest, two channels to a multiplication; the order of the channels does not matter.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
  const std::uint32_t rest = 255u - coverage;
  // (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded, for every x up to 255 * 255.
  std::uint32_t outer = (over & 0xff00ffu) * coverage + (under & 0xff00ffu) * rest + 0x800080u;
  outer = ((outer + (outer >> 8 & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t middle = (over & 0xff00u) * coverage + (under & 0xff00u) * rest + 0x8000u;
  middle = ((middle + (middle >> 8 & 0xff00u)) >> 8) & 0xff00u;
  return 0xff000000u | outer | middle;
}

// The contrasting outline's edge: a band `size` pixels wide across the longer axis through the
// centres of the corners' blocks. Along the shorter axis a pixel's share of the pen is the
// length of its span that the band covers: with the band starting f into pixel k, pixel k takes
// 1 - f, the next size - 1 pixels all of it and pixel k + size takes f.
void SmoothLine(const PixelTarget& target, const Box& clip, WidePoint a, WidePoint b, Wide size,
                std::uint32_t pixel) {
  const double half = static_cast<double>(size) / 2.0;
  const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
  double major0 = static_cast<double>(alongX ? a.x : a.y) + half;
  double minor0 = static_cast<double>(alongX ? a.y : a.x) + half;
  double major1 = static_cast<double>(alongX ? b.x : b.y) + half;
  double minor1 = static_cast<double>(alongX ? b.y : b.x) + half;
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  const double slope = major1 > major0 ? (minor1 - minor0) / (major1 - major0) : 0.0;
  const Wide majorLow = alongX ? clip.left : clip.top;
  const Wide majorHigh = alongX ? clip.right : clip.bottom;
  const Wide minorLow = alongX ? clip.top : clip.left;
  const Wide minorHigh = alongX ? clip.bottom : clip.right;
  const std::ptrdiff_t majorStride = alongX ? 1 : target.stride;
  const std::ptrdiff_t minorStride = alongX ? target.stride : 1;
  const auto blend = [&](Wide major, Wide minor, std::uint32_t coverage) {
    if (minor < minorLow || minor >= minorHigh || coverage == 0)
      return;
    std::uint32_t& p = target.pixels[major * majorStride + minor * minorStride];
    p = coverage == 255 ? pixel : Blend(p, pixel, coverage);
  };
  const double base = minor0 - half;
  // Pixels whose centres lie within half the width of the ends, along the longer axis.
  const Wide first = std::max(Ceil(major0 - half - 0.5), majorLow);
  const Wide last = std::min(Floor(major1 + half - 0.5), majorHigh - 1);
  if (size == 1 && first <= last && std::min(minor0, minor1) >= static_cast<double>(minorLow) + 1 &&
      std::max(minor0, minor1) <= static_cast<double>(minorHigh) - 1) {
    // One pixel wide with both ends inside the clip: the centres run from end to end, and both
    // pixels of every step lie inside.
    for (Wide major = first; major <= last; ++major) {
      // The same arithmetic as below, so that a clipped repaint gives the same pixels.
      const double start = base + (static_cast<double>(major) + 0.5 - major0) * slope;
      const Wide k = Floor(start);
      const auto share = static_cast<std::uint32_t>((start - static_cast<double>(k)) * 255.0 + 0.5);
      std::uint32_t* p = target.pixels + major * majorStride + k * minorStride;
      *p = Blend(*p, pixel, 255u - share);
      p[minorStride] = Blend(p[minorStride], pixel, share);
    }
    return;
  }
  for (Wide major = first; major <= last; ++major) {
    const double centre = std::clamp(static_cast<double>(major) + 0.5, major0, major1);
    // Where the band starts, in pixel indices along the shorter axis.
    const double start = base + (centre - major0) * slope;
    const Wide k = Floor(start);
    const auto share = static_cast<std::uint32_t>((start - static_cast<double>(k)) * 255.0 + 0.5);
    blend(major, k, 255u - share);
    for (Wide minor = k + 1; minor < k + size; ++minor)
      blend(major, minor, 255u);
    blend(major, k + size, share);
  }
}

}  // namespace

std::uint32_t PackPixel(Color color, PixelOrder order) {
  const std::uint32_t red = static_cast<std::uint32_t>(Channel(color.red));
  const std::uint32_t green = static_cast<std::uint32_t>(Channel(color.green));
  const std::uint32_t blue = static_cast<std::uint32_t>(Channel(color.blue));
  if (order == PixelOrder::Argb)
    return 0xff000000u | red << 16 | green << 8 | blue;
  return 0xff000000u | blue << 16 | green << 8 | red;
}

namespace {

// An erase's long rows: where the machine may lack them, 256-bit stores are chosen when the
// program starts, which takes a third off the instructions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KUBRIX_WIDE_STORES [[gnu::target_clones("avx2", "default")]]
#else
#define KUBRIX_WIDE_STORES
#endif

KUBRIX_WIDE_STORES void FillRows(const PixelTarget& target, Wide left, Wide right, Wide top,
                                 Wide bottom, std::uint32_t pixel) {
  for (Wide row = top; row < bottom; ++row)
    Span(target, row, left, right, pixel);
}

}  // namespace

void FillPixels(const PixelTarget& target, const Rect& rect, Color color) {
  const Wide left = std::max<Wide>(rect.left, 0);
  const Wide right = std::min<Wide>(rect.right, target.width);
  if (left < right)
    FillRows(target, left, right, std::max<Wide>(rect.top, 0),
             std::min<Wide>(rect.bottom, target.height), PackPixel(color, target.order));
}

PixelCanvas::PixelCanvas(const PixelTarget& target, const Rect& clip, Canvas& other, int scale)
    : target_(target),
      clip_{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target.width),
            std::min(clip.bottom, target.height)},
      other_(other),
      scale_(std::max(scale, 1)) {}

Rect PixelCanvas::ClipBounds() const {
  const Wide s = scale_;
  const auto down = [s](int v) { return static_cast<int>(FloorDivide(v, s).quotient); };
  const auto up = [s](int v) { return static_cast<int>(-FloorDivide(-Wide{v}, s).quotient); };
  return {down(clip_.left), down(clip_.top), up(clip_.right), up(clip_.bottom)};
}

namespace {

std::array<WidePoint, 4> Scaled(const std::array<Point, 4>& corners, Wide scale) {
  std::array<WidePoint, 4> scaled;
  for (std::size_t i = 0; i < 4; ++i)
    scaled[i] = {Wide{corners[i].x} * scale, Wide{corners[i].y} * scale};
  return scaled;
}

Box BoxOf(const Rect& clip) {
  return {clip.left, clip.top, clip.right, clip.bottom};
}

}  // namespace

void PixelCanvas::FillPolygon(Color fill, const std::array<Point, 4>& corners) {
  const std::array<WidePoint, 4> p = Scaled(corners, scale_);
  const Box clip = BoxOf(clip_);
  FillQuad(target_, clip, p, PackPixel(fill, target_.order));
  const std::uint32_t black = PackPixel({0, 0, 0}, target_.order);
  for (std::size_t i = 0; i < 4; ++i)
    Line(target_, clip, p[i], p[(i + 1) % 4], scale_, black);
}

void PixelCanvas::FillPolygonOutlined(Color fill, Color outline,
                                      const std::array<Point, 4>& corners) {
  const std::array<WidePoint, 4> p = Scaled(corners, scale_);
  const Box clip = BoxOf(clip_);
  FillQuad(target_, clip, p, PackPixel(fill, target_.order));
  const std::uint32_t pen = PackPixel(outline, target_.order);
  for (std::size_t i = 0; i < 4; ++i)
    SmoothLine(target_, clip, p[i], p[(i + 1) % 4], scale_, pen);
}

}  // namespace kubrix
