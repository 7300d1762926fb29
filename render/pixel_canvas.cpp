#include "render/pixel_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// 64 and then 16 pixels a turn, and the last 16 (or 8, 4, 2) again from the end: storing a pixel
// twice costs less than a test for each binary digit of a face's short rows. Inlined, so that a
// face's walk along its edges stays in registers across it.
[[gnu::always_inline]] inline void Run(std::uint32_t* from, Wide count, std::uint32_t pixel) {
  std::uint32_t* const end = from + count;
  if (count >= 16) {
    for (; end - from > 64; from += 64)
      Store<64>(from, pixel);
    for (; end - from > 16; from += 16)
      Store<16>(from, pixel);
    Store<16>(end - 16, pixel);
  } else if (count >= 8) {
    Store<8>(from, pixel);
    Store<8>(end - 8, pixel);
  } else if (count >= 4) {
    Store<4>(from, pixel);
    Store<4>(end - 4, pixel);
  } else if (count >= 2) {
    Store<2>(from, pixel);
    Store<2>(end - 2, pixel);
  } else if (count == 1) {
    *from = pixel;
  }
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

#if defined(__wasm__) && !defined(__wasm_simd128__)
// A page's wasm without SIMD would take vectors apart lane by lane. A colour's three bytes spread
// to 16 bits each instead, so that one 64-bit multiplication weighs them all: blue at bit 0, red
// at bit 16, green at bit 32; the order of the channels does not matter.
struct Pen {
  std::uint64_t spread;
};

std::uint64_t Spread(std::uint32_t pixel) {
  return (pixel & 0xff00ffu) | std::uint64_t{pixel & 0xff00u} << 24;
}

Pen PenOf(std::uint32_t pixel) {
  return {Spread(pixel)};
}

// Pixel `under` toward the pen by coverage (1..255), each byte rounded to the nearest:
// (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded, for every x up to 255 * 255, and a
// lane's sum stays below 2^16.
std::uint32_t BlendOne(std::uint32_t under, std::uint32_t coverage, const Pen& pen) {
  constexpr std::uint64_t lanes = 0x000000ff00ff00ffu;
  std::uint64_t sum =
      pen.spread * coverage + Spread(under) * (255u - coverage) + 0x0000008000800080u;
  sum = ((sum + (sum >> 8 & lanes)) >> 8) & lanes;
  return 0xff000000u | static_cast<std::uint32_t>(sum) | static_cast<std::uint32_t>(sum >> 24);
}

// Pixel `first` takes 255 - share of the pen and `second` the share.
void BlendPair(std::uint32_t* first, std::uint32_t* second, std::uint32_t share, const Pen& pen) {
  *first = BlendOne(*first, 255u - share, pen);
  *second = BlendOne(*second, share, pen);
}
#else
// Two pixels' bytes, 16 bits each, the first pixel's in lanes 0 to 3: a step of the band blends
// both of its pixels at once (SSE2 on x86-64, NEON on ARM). The lanes are laid out as on a
// little-endian machine, alpha in lanes 3 and 7.
typedef std::uint16_t Lanes __attribute__((vector_size(16)));
typedef std::uint8_t PairBytes __attribute__((vector_size(8)));
typedef std::uint32_t Pair __attribute__((vector_size(8)));
static_assert(std::endian::native == std::endian::little);

// Interleaving the bytes with zeros: one unpack, where GCC converts eight bytes in five steps.
Lanes Widen(std::uint32_t first, std::uint32_t second) {
  const PairBytes bytes = __builtin_bit_cast(PairBytes, Pair{first, second});
  return __builtin_bit_cast(Lanes, __builtin_shufflevector(bytes, PairBytes{}, 0, 8, 1, 9, 2, 10, 3,
                                                           11, 4, 12, 5, 13, 6, 14, 7, 15));
}

// An edge's pen in both pixels, and 255 times it plus the rounding's 128.
struct Pen {
  Lanes bytes;
  Lanes rounded;
};

Pen PenOf(std::uint32_t pixel) {
  const Lanes bytes = Widen(pixel, pixel);
  return {bytes, bytes * 255 + 128};
}

// How much of each byte a step with this share keeps of the pixels under the band: the first
// pixel the share, the second 255 - share; nothing of the alpha, so that it comes out as the
// pen's, 255.
constexpr std::array<Lanes, 255> kKept = [] {
  std::array<Lanes, 255> kept{};
  for (std::uint16_t share = 0; share < 255; ++share) {
    const auto rest = static_cast<std::uint16_t>(255 - share);
    kept[share] = Lanes{share, share, share, 0, rest, rest, rest, 0};
  }
  return kept;
}();

// Blends the bytes of `under` toward the pen, keeping `kept` 255ths of each, rounded to the
// nearest: pen (255 - kept) + under kept = 255 pen + (under - pen) kept, which may wrap on the
// way but ends below 2^16, and (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded for every x
// up to 255 * 255, the lane's sum staying below 2^16.
Pair Blend(Lanes under, Lanes kept, const Pen& pen) {
  const Lanes x = pen.rounded + (under - pen.bytes) * kept;
  return __builtin_bit_cast(Pair, __builtin_convertvector((x + (x >> 8)) >> 8, PairBytes));
}

// Pixel `first` takes 255 - share of the pen and `second` the share.
void BlendPair(std::uint32_t* first, std::uint32_t* second, std::uint32_t share, const Pen& pen) {
  const Pair blended = Blend(Widen(*first, *second), kKept[share], pen);
  *first = blended[0];
  *second = blended[1];
}

// Pixel `under` takes coverage (1..255) of the pen.
std::uint32_t BlendOne(std::uint32_t under, std::uint32_t coverage, const Pen& pen) {
  return Blend(Widen(under, under), kKept[255u - coverage], pen)[0];
}
#endif

// An edge of the contrasting outline in (major, minor) device pixels, major1 >= major0, |rise| <=
// run; its line in doubles, for the starts that fall half way (HalfWay).
struct BandEdge {
  Wide major0;
  Wide minor0;
  Wide run;
  Wide rise;
  Wide size;
  double lineMajor0 = 0.0;  // the ends' centres along the longer axis
  double lineMajor1 = 0.0;
  double slope = 0.0;

  BandEdge(Wide major0In, Wide minor0In, Wide runIn, Wide riseIn, Wide sizeIn)
      : major0(major0In), minor0(minor0In), run(runIn), rise(riseIn), size(sizeIn) {
    const double half = static_cast<double>(size) / 2.0;
    lineMajor0 = static_cast<double>(major0) + half;
    lineMajor1 = static_cast<double>(major0 + run) + half;
    slope = static_cast<double>(rise) / static_cast<double>(run);
  }
};

// Where the band starts across the longer axis, at step t of 2 run (the pixel centres along the
// edge, both ends clamped): minor0 + t rise / (2 run) in 255ths, rounded half up, as the pixel k
// it starts in, the share (0..254) it leaves to pixel k + size, and the rest of the rounding's
// division, for stepping on exactly.
struct BandStart {
  Wide k;
  std::uint32_t share;
  Wide rest;
};

// Small enough that 255 t rise stays within 64 bits.
bool Fits(Wide a) {
  return a > -(Wide{1} << 26) && a < (Wide{1} << 26);
}

BandStart BandAt(const BandEdge& edge, Wide t) {
  const Wide twiceRun = 2 * edge.run;
  Division u;
  if (Fits(t) && Fits(edge.rise) && Fits(edge.run)) {
    u = FloorDivide(255 * t * edge.rise + edge.run, twiceRun);
  } else {
    const Wider m = Wider{255} * t * edge.rise + edge.run;
    const Wide q = FloorDiv(m, twiceRun);
    u = {q, static_cast<Wide>(m - Wider{q} * twiceRun)};
  }
  const Division pixel = FloorDivide(u.quotient, 255);
  return {edge.minor0 + pixel.quotient, static_cast<std::uint32_t>(pixel.rest), u.rest};
}

// A start exactly half way between two 255ths (rest 0) rounds as the band's line in doubles does,
// so that the pixels stay those of the double-precision band: minor0 + (c - major0 - size / 2)
// (rise / run), c the pixel centre clamped to the ends' centres, the share the fraction times 255
// rounded. Anywhere else the two agree. The start as pixel and share, from the exact one at
// pixel centre `major`.
BandStart HalfWay(const BandEdge& edge, Wide major, BandStart exact) {
  if (exact.rest != 0)
    return exact;
  const double centre =
      std::clamp(static_cast<double>(major) + 0.5, edge.lineMajor0, edge.lineMajor1);
  const double start = static_cast<double>(edge.minor0) + (centre - edge.lineMajor0) * edge.slope;
  // Floor without a library call: the start lies well inside 64 bits.
  auto whole = static_cast<Wide>(start);
  if (static_cast<double>(whole) > start)
    --whole;
  const auto share = static_cast<std::uint32_t>((start - static_cast<double>(whole)) * 255.0 + 0.5);
  if (share >= 255)
    return {whole + 1, share - 255, 0};
  return {whole, share, 0};
}

// One step of the band: pixel k (at) takes 255 - share of the pen, the next size - 1 pixels all
// of it and pixel k + size the share; `one` for a band one pixel wide, the common case.
template <bool one>
void PlotBand(std::uint32_t* at, std::ptrdiff_t minorStride, Wide size, std::uint32_t share,
              std::uint32_t pixel, const Pen& pen) {
  if constexpr (one) {
    if (share == 0) {
      *at = pixel;
      return;
    }
    BlendPair(at, at + minorStride, share, pen);
    return;
  }
  if (share == 0) {
    for (Wide j = 0; j < size; ++j)
      at[j * minorStride] = pixel;
    return;
  }
  for (Wide j = 1; j < size; ++j)
    at[j * minorStride] = pixel;
  BlendPair(at, at + size * minorStride, share, pen);
}

// The band's steps between its clamped ends, from the first one's start on, exactly: the start
// in 255ths grows by wholeStep and partStep / twiceRun a step.
struct BandSteps {
  const BandEdge& edge;
  std::uint32_t* at;
  std::ptrdiff_t majorStride;
  std::ptrdiff_t minorStride;
  Wide major;  // the first step's
  Wide count;  // steps after the first
  BandStart start;
  std::int32_t wholeStep;
  Wide partStep;
  std::uint32_t pixel;
  Pen pen;

  template <bool one>
  void Draw() {
    const Wide twiceRun = 2 * edge.run;
    Wide k = start.k;
    auto share = static_cast<std::int32_t>(start.share);
    Wide rest = start.rest;
    for (Wide n = 0;; ++n) {
      std::uint32_t* plotAt = at;
      auto plotShare = static_cast<std::uint32_t>(share);
      if (rest == 0) {
        const BandStart halfWay = HalfWay(edge, major + n, {k, plotShare, 0});
        plotAt += (halfWay.k - k) * minorStride;
        plotShare = halfWay.share;
      }
      PlotBand<one>(plotAt, minorStride, edge.size, plotShare, pixel, pen);
      if (n == count)
        return;
      share += wholeStep;
      rest += partStep;
      if (rest >= twiceRun) {
        ++share;
        rest -= twiceRun;
      }
      at += majorStride;
      if (share >= 255) {
        share -= 255;
        at += minorStride;
        ++k;
      } else if (share < 0) {
        share += 255;
        at -= minorStride;
        --k;
      }
    }
  }
};

// The contrasting outline's edge: a band `size` pixels wide across the longer axis through the
// centres of the corners' blocks. Along the shorter axis a pixel's share of the pen is the
// length of its span that the band covers: with the band starting f into pixel k, pixel k takes
// 1 - f, the next size - 1 pixels all of it and pixel k + size takes f. Exact in whole numbers,
// so that a clipped repaint gives the same pixels however far along it starts.
void SmoothLine(const PixelTarget& target, const Box& clip, WidePoint a, WidePoint b, Wide size,
                std::uint32_t pixel) {
  const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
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
  const Wide minorLow = alongX ? clip.top : clip.left;
  const Wide minorHigh = alongX ? clip.bottom : clip.right;
  const std::ptrdiff_t majorStride = alongX ? 1 : target.stride;
  const std::ptrdiff_t minorStride = alongX ? target.stride : 1;
  // Pixels whose centres lie within half the width of the ends, along the longer axis.
  const Wide first = std::max(major0, majorLow);
  const Wide last = std::min(major1 + size - 1, majorHigh - 1);
  if (first > last)
    return;
  const Wide run = major1 - major0;
  const Wide rise = minor1 - minor0;
  if (rise == 0) {
    // Along an axis the band covers whole pixels: `size` solid lines.
    for (Wide minor = std::max(minor0, minorLow); minor < std::min(minor0 + size, minorHigh);
         ++minor) {
      if (alongX) {
        Span(target, minor, first, last + 1, pixel);
      } else {
        std::uint32_t* at = target.pixels + first * majorStride + minor;
        for (Wide major = first; major <= last; ++major, at += majorStride)
          *at = pixel;
      }
    }
    return;
  }
  const Pen pen = PenOf(pixel);
  const BandEdge edge{major0, minor0, run, rise, size};
  // Pixel centre m lies at step 2 (m - major0) + 1 - size, which the ends clamp to 0 and 2 run.
  const auto exactAt = [&](Wide major) {
    return BandAt(edge, std::clamp(2 * (major - major0) + 1 - size, Wide{0}, 2 * run));
  };
  const auto bandAt = [&](Wide major) { return HalfWay(edge, major, exactAt(major)); };
  if (std::min(minor0, minor1) < minorLow || std::max(minor0, minor1) + size > minorHigh) {
    // The band crosses the clip's sides: each pixel on its own.
    const auto blend = [&](Wide major, Wide minor, std::uint32_t coverage) {
      if (minor < minorLow || minor >= minorHigh || coverage == 0)
        return;
      std::uint32_t& p = target.pixels[major * majorStride + minor * minorStride];
      p = coverage == 255 ? pixel : BlendOne(p, coverage, pen);
    };
    for (Wide major = first; major <= last; ++major) {
      const BandStart band = bandAt(major);
      blend(major, band.k, 255u - band.share);
      for (Wide minor = band.k + 1; minor < band.k + size; ++minor)
        blend(major, minor, 255u);
      blend(major, band.k + size, band.share);
    }
    return;
  }
  // Both ends inside the clip across the longer axis, so every pixel of the band is; the ends'
  // clamped steps on their own, the steps between them one after the other.
  const Wide unclampedFirst = std::max(first, major0 + size / 2);
  const Wide unclampedLast = std::min(last, major1 + (size - 1) / 2);
  const auto plotAlone = [&](Wide major) {
    const BandStart band = bandAt(major);
    PlotBand<false>(target.pixels + major * majorStride + band.k * minorStride, minorStride, size,
                    band.share, pixel, pen);
  };
  for (Wide major = first; major < unclampedFirst && major <= last; ++major)
    plotAlone(major);
  if (unclampedFirst <= unclampedLast) {
    // Each step moves the start by 510 rise / (2 run) 255ths: less than a pixel either way.
    const Division perStep = FloorDivide(510 * rise, 2 * run);
    const BandStart start = exactAt(unclampedFirst);
    BandSteps steps{edge,
                    target.pixels + unclampedFirst * majorStride + start.k * minorStride,
                    majorStride,
                    minorStride,
                    unclampedFirst,
                    unclampedLast - unclampedFirst,
                    start,
                    static_cast<std::int32_t>(perStep.quotient),
                    perStep.rest,
                    pixel,
                    pen};
    if (size == 1)
      steps.Draw<true>();
    else
      steps.Draw<false>();
  }
  for (Wide major = std::max({first, unclampedFirst, unclampedLast + 1}); major <= last; ++major)
    plotAlone(major);
}

// SmoothLine but for the steps along the longer axis whose points of the edge lie within
// `covered`, less the band's width at each end: the rest drawn in two clips, which give the
// pixels of the whole line there. One call of SmoothLine, which is large to inline.
void SmoothLineBut(const PixelTarget& target, const Box& clip, WidePoint a, WidePoint b, Wide size,
                   std::uint32_t pixel, EdgeStretch covered) {
  const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
  const auto from = static_cast<double>(alongX ? a.x : a.y);
  const auto to = static_cast<double>(alongX ? b.x : b.y);
  const double start = from + covered.from * (to - from);
  const double end = from + covered.to * (to - from);
  const double low = std::ceil(std::min(start, end)) + static_cast<double>(size);
  const double high = std::floor(std::max(start, end)) - static_cast<double>(size);
  std::array<Box, 2> pieces{clip, clip};
  std::size_t count = 1;
  if (covered.from < covered.to && low <= high) {
    Wide& beforeEnd = alongX ? pieces[0].right : pieces[0].bottom;
    Wide& afterStart = alongX ? pieces[1].left : pieces[1].top;
    beforeEnd = std::min(beforeEnd, static_cast<Wide>(low));
    afterStart = std::max(afterStart, static_cast<Wide>(high) + 1);
    count = 2;
  }
  for (std::size_t i = 0; i < count; ++i)
    SmoothLine(target, pieces[i], a, b, size, pixel);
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
  FillPolygonParts(fill, outline, corners, {});
}

void PixelCanvas::FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                                   FaceParts parts) {
  const std::array<WidePoint, 4> p = Scaled(corners, scale_);
  const Box clip = BoxOf(clip_);
  if (parts.fill)
    FillQuad(target_, clip, p, PackPixel(fill, target_.order));
  const std::uint32_t pen = PackPixel(outline, target_.order);
  for (std::size_t i = 0; i < 4; ++i)
    if ((parts.edges >> i & 1u) != 0)
      SmoothLineBut(target_, clip, p[i], p[(i + 1) % 4], scale_, pen, parts.covered[i]);
}

}  // namespace kubrix
