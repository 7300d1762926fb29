#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "render/cube.h"
#include "render/paint.h"
#include "render/projection.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Cell {
  int x, y, z;
};

PileGrid GridOf(const std::vector<Cell>& cells) {
  PileGrid grid{};
  for (const Cell& c : cells)
    grid[static_cast<std::size_t>(CellIndex(c.x, c.y, c.z))] = 1;
  return grid;
}

TEST(Projection, SaturatesWhatAnIntCannotHold) {
  struct Case {
    const char* name;
    ViewAngles view;
    int originX, originY;
    double px, py, pz;
    Point expected;
  };
  const Case cases[] = {
      {"far beyond the right", {45, 45}, 300, 200, -1e300, 0, 0, {kIntMax, kIntMax}},
      {"far beyond the left", {45, 45}, 300, 200, 1e300, 0, 0, {kIntMin, kIntMin}},
      {"origin at the edge of the range",
       {45, 45},
       kIntMax,
       kIntMin,
       0,
       100,
       0,
       {kIntMax, kIntMin}},
      {"theta not a number", {kNaN, 45}, 300, 200, 120, 100, 140, {300, 200}},
      {"phi not a number", {45, kNaN}, 300, 200, 120, 100, 140, {286, 200}},
      {"infinite theta", {kInfinity, 45}, 300, 200, 120, 100, 140, {300, 200}},
      {"point not a number", {45, 45}, 300, 200, kNaN, 100, 140, {300, 200}},
  };
  for (const Case& c : cases) {
    const Projection projection(c.view, c.originX, c.originY);
    EXPECT_EQ(projection.ProjectPoint(c.px, c.py, c.pz), c.expected) << c.name;
  }
}

// The pixel of a projected offset, as the drawing has always taken it: truncated toward zero in
// doubles, not a number on the origin, saturated at the ends of the int range.
int PixelOf(double offset, int origin) {
  double whole = std::trunc(offset);
  if (std::isnan(whole))
    whole = 0.0;
  const double pixel = whole + origin;
  if (pixel >= kIntMax)
    return kIntMax;
  if (pixel <= kIntMin)
    return kIntMin;
  return static_cast<int>(pixel);
}

// Points of every size, fractions and negative ones near zero among them, about origins in the
// middle and at the ends of the int range.
TEST(Projection, TruncatesTowardZeroAndSaturatesAtEveryMagnitude) {
  std::mt19937 generator(5);
  const int origins[] = {0, 300, -2000, kIntMax, kIntMin, kIntMax - 5, kIntMin + 5};
  for (int n = 0; n < 100000; ++n) {
    const double magnitude =
        std::pow(10.0, std::uniform_real_distribution<double>(-3, 20)(generator));
    const double px = std::uniform_real_distribution<double>(-magnitude, magnitude)(generator);
    const double py = std::uniform_real_distribution<double>(-magnitude, magnitude)(generator);
    const double pz = std::uniform_real_distribution<double>(-magnitude, magnitude)(generator);
    const ViewAngles view{std::uniform_real_distribution<double>(0, 90)(generator),
                          std::uniform_real_distribution<double>(0, 90)(generator)};
    const int ox = origins[n % std::size(origins)];
    const int oy = origins[(n / 7) % std::size(origins)];
    const Projection projection(view, ox, oy);
    const double t = view.theta * kRadiansPerDegree, p = view.phi * kRadiansPerDegree;
    const double u = std::cos(t) * py - std::sin(t) * px;
    const double v = std::cos(p) * pz - std::sin(p) * (std::cos(t) * px + std::sin(t) * py);
    ASSERT_EQ(projection.ProjectPoint(px, py, pz), (Point{PixelOf(u, ox), PixelOf(v, oy)}))
        << px << " " << py << " " << pz << " at " << ox << "," << oy;
  }
}

// The rectangle over every corner but the hidden one, as the drawing has always taken it.
Rect SevenCornerBounds(const Projection& projection, double edge, int x, int y, int z) {
  Rect bounds{kIntMax, kIntMax, kIntMin, kIntMin};
  for (int corner = 0; corner < 7; ++corner) {
    const int i = corner & 1, j = (corner >> 1) & 1, k = corner >> 2;
    const Point p = projection.ProjectPoint((8 - x) * edge + i * edge, (8 - y) * edge + j * edge,
                                            (8 - z) * edge + k * edge);
    bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
              std::max(bounds.bottom, p.y)};
  }
  return bounds;
}

// Inside the view limits the bounds come from four corners; they must be those of the seven, to
// the pixel, for any angle, edge and origin, also where the angles or the edge leave the limits.
TEST(CubeBounds, SameAsTheSevenCorners) {
  std::mt19937 generator(7);
  const auto uniform = [&generator](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(generator);
  };
  const double edges[] = {0.0, 1.0, 2.0, 17.0, 48.0, 61.0, 1e6, -3.0};
  for (int n = 0; n < 20000; ++n) {
    const ViewAngles view = n % 4 == 3 ? ViewAngles{uniform(-360.0, 360.0), uniform(-360.0, 360.0)}
                                       : ViewAngles{uniform(10.0, 80.0), uniform(10.0, 80.0)};
    const Projection projection(view, static_cast<int>(uniform(-2000.0, 2000.0)),
                                static_cast<int>(uniform(-2000.0, 2000.0)));
    const double edge = edges[static_cast<std::size_t>(n) % std::size(edges)];
    const int x = n % 8, y = (n / 8) % 8, z = (n / 64) % 8;
    ASSERT_EQ(CubeBounds(projection, edge, x, y, z), SevenCornerBounds(projection, edge, x, y, z))
        << "view " << view.theta << "/" << view.phi << ", edge " << edge;
  }
  for (const double theta : {0.0, 90.0, 10.0, 80.0}) {
    const Projection projection({theta, 45.0}, 300, 200);
    EXPECT_EQ(CubeBounds(projection, 20.0, 2, 3, 1), SevenCornerBounds(projection, 20.0, 2, 3, 1));
  }
}

// The table of lattice points must give every corner of every cell exactly as projecting the
// corner does, at every view and whole edge, and fall back to projecting for any other edge.
TEST(CubeCorners, SameAsProjectingEachCorner) {
  std::mt19937 generator(11);
  const auto uniform = [&generator](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(generator);
  };
  const double edges[] = {0.0,   1.0, 2.0, 17.0, 47.0, 61.0, 143.0, 1e6,       1e15,       -3.0,
                          18.75, 0.5, 0.1, 17.3, 48.7, 1e16, kNaN,  kInfinity, -kInfinity, 5e-324};
  std::vector<ViewAngles> views;
  for (int theta = 10; theta <= 80; theta += 5)
    for (int phi = 10; phi <= 80; phi += 5)
      views.push_back({double(theta), double(phi)});
  for (int n = 0; n < 200; ++n)
    views.push_back(n % 4 == 3 ? ViewAngles{uniform(-360.0, 360.0), uniform(-360.0, 360.0)}
                               : ViewAngles{uniform(10.0, 80.0), uniform(10.0, 80.0)});
  int mismatches = 0;
  for (std::size_t v = 0; v < views.size(); ++v) {
    const Projection projection(views[v], static_cast<int>(uniform(-3000.0, 3000.0)),
                                static_cast<int>(uniform(-3000.0, 3000.0)));
    // A few edges a view, every edge over all views; whole edges of a real window besides.
    std::vector<double> chosen = {edges[v % std::size(edges)], edges[(v + 7) % std::size(edges)],
                                  std::trunc(uniform(2.0, 400.0))};
    for (const double edge : chosen) {
      const CubeCorners corners(projection, edge);
      for (int cell = 0; cell < 512; ++cell) {
        const int x = cell & 7, y = (cell >> 3) & 7, z = cell >> 6;
        for (int corner = 0; corner < 8; ++corner) {
          const int i = corner & 1, j = (corner >> 1) & 1, k = corner >> 2;
          const Point expected = projection.ProjectPoint(
              (8 - x) * edge + i * edge, (8 - y) * edge + j * edge, (8 - z) * edge + k * edge);
          if (corners(x, y, z, i, j, k) != expected && ++mismatches <= 5)
            ADD_FAILURE() << "view " << views[v].theta << "/" << views[v].phi << ", edge " << edge
                          << ", cell " << x << "," << y << "," << z << ", corner " << i << j << k;
        }
        if (CubeBounds(corners, x, y, z) != CubeBounds(projection, edge, x, y, z) &&
            ++mismatches <= 5)
          ADD_FAILURE() << "bounds at view " << views[v].theta << "/" << views[v].phi << ", edge "
                        << edge;
      }
      RecordingCanvas fromTable;
      RecordingCanvas projected;
      DrawCube(fromTable, corners, 3, 2, 5, 1, {}, true);
      DrawCube(projected, projection, edge, 3, 2, 5, 1, {}, true);
      EXPECT_EQ(fromTable.polygons, projected.polygons);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PaintLayout, FitsTheCubeEdgeAndOriginToTheWindow) {
  struct Case {
    Rect window;
    int buttonCount, pileSize;
    double cubeEdge;
    int originX, originY;
  };
  const Case cases[] = {
      {{0, 0, 800, 600}, 10, 3, 62, 400, 265},    {{0, 0, 800, 600}, 40, 8, 28, 400, 205},
      {{0, 0, 800, 600}, 20, 5, 42, 400, 250},    {{0, 0, 800, 600}, 30, 4, 48, 400, 226},
      {{100, 50, 900, 650}, 10, 3, 62, 400, 265},  // only the size counts
      {{0, 0, 800, 600}, 0, 0, 112, 400, 295},     // before any problem set the settings
  };
  for (const Case& c : cases) {
    const DrawingValues fitted = FitToWindow(c.window, c.buttonCount, c.pileSize);
    EXPECT_EQ(fitted.cubeEdge, c.cubeEdge) << c.buttonCount << " buttons";
    EXPECT_EQ(fitted.originX, c.originX) << c.buttonCount << " buttons";
    EXPECT_EQ(fitted.originY, c.originY) << c.buttonCount << " buttons";
  }
}

// Whatever the pile and the view, the pile's rectangle at the fitted edge ends up centred 10
// pixels above the fitted origin, and the cubes are drawn back to front.
TEST(Paint, CentresThePileAndDrawsBackToFront) {
  struct Case {
    const char* name;
    ViewAngles view;
    std::vector<Cell> backToFront;
  };
  const Case cases[] = {
      {"corner box", {45, 45}, {{0, 0, 0}}},
      {"no box: the corner cell still places the origin", {45, 45}, {}},
      {"corner cell counts though empty", {45, 45}, {{7, 7, 7}}},
      {"layers outermost, x innermost", {45, 45}, {{7, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"wide and tall", {30, 60}, {{0, 0, 0}, {7, 0, 0}, {0, 7, 0}, {0, 0, 7}}},
      {"flat view", {80, 10}, {{0, 0, 0}, {3, 0, 0}, {0, 5, 2}, {6, 6, 6}}},
      {"steep view", {10, 80}, {{0, 0, 0}, {1, 1, 0}, {7, 7, 0}, {2, 2, 4}}},
  };
  const Rect window{0, 0, 800, 600};
  const DrawingValues fitted = FitToWindow(window, 10, 3);
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    const DrawingValues drawn = PaintPile(canvas, GridOf(c.backToFront), 10, 3, c.view, window, 1);
    EXPECT_EQ(drawn.cubeEdge, fitted.cubeEdge - 1.0) << c.name;

    const Projection shifted(c.view, drawn.originX, drawn.originY);
    Rect pile = CubeBounds(shifted, fitted.cubeEdge, 0, 0, 0);
    RecordingCanvas expected;
    for (const Cell& cell : c.backToFront) {
      const Rect cube = CubeBounds(shifted, fitted.cubeEdge, cell.x, cell.y, cell.z);
      pile = {std::min(pile.left, cube.left), std::min(pile.top, cube.top),
              std::max(pile.right, cube.right), std::max(pile.bottom, cube.bottom)};
      DrawCube(expected, shifted, drawn.cubeEdge, 1, cell.x, cell.y, cell.z);
    }
    EXPECT_NEAR((pile.left + pile.right) / 2, fitted.originX, 1) << c.name;
    EXPECT_NEAR((pile.top + pile.bottom) / 2, fitted.originY - 10, 1) << c.name;
    EXPECT_EQ(canvas.polygons, expected.polygons) << c.name;
  }
}

// Window rectangles and angles from outside: degenerate, huge or not numbers. The paint must
// neither overflow nor convert an out-of-range value, and still draws every box.
TEST(Paint, KeepsDrawingWhateverTheWindowAndAngles) {
  struct Case {
    const char* name;
    Rect window;
    int buttonCount, pileSize;
    ViewAngles view;
  };
  const Case cases[] = {
      {"minimised size", {0, 0, 0, 0}, 10, 3, {45, 45}},
      {"upside down", {800, 600, 0, 0}, 40, 8, {45, 45}},
      {"whole int range", {kIntMin, kIntMin, kIntMax, kIntMax}, 40, 8, {45, 45}},
      {"huge and unset", {0, 0, kIntMax, kIntMax}, 0, 0, {45, 45}},
      {"odd button count", {kIntMin, kIntMin, kIntMax, kIntMax}, kIntMax, kIntMin, {45, 45}},
      {"angles not numbers", {0, 0, 800, 600}, 10, 3, {kNaN, kNaN}},
      {"huge angles", {0, 0, 800, 600}, 10, 3, {1e300, -1e300}},
      {"infinite angles", {kIntMin, kIntMin, kIntMax, kIntMax}, 20, 5, {kInfinity, -kInfinity}},
  };
  const std::vector<Cell> pile = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {7, 7, 7}};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    PaintPile(canvas, GridOf(pile), c.buttonCount, c.pileSize, c.view, c.window, 1);
    EXPECT_EQ(canvas.polygons.size(), 3 * pile.size()) << c.name;
  }
}

// The compact layout's area holds the fullest pile of each size at every view the buttons reach,
// drawn about the area's centre.
TEST(Paint, AFittedPileStaysInsideItsArea) {
  for (const Rect area : {Rect{0, 129, 360, 337}, Rect{149, 5, 791, 289}, Rect{0, 129, 320, 200}}) {
    for (int pileSize = 3; pileSize <= 8; ++pileSize) {
      std::vector<Cell> block;
      for (int z = 0; z < pileSize; ++z)
        for (int y = 0; y < pileSize; ++y)
          for (int x = 0; x < pileSize; ++x)
            block.push_back({x, y, z});
      for (const double theta : {10.0, 45.0, 80.0}) {
        for (const double phi : {10.0, 45.0, 80.0}) {
          SCOPED_TRACE(testing::Message() << area.right << " x " << area.bottom << ", " << pileSize
                                          << ", " << theta << "/" << phi);
          RecordingCanvas canvas;
          const ViewAngles view{theta, phi};
          const PileGrid grid = GridOf(block);
          const DrawingValues drawn =
              PaintFittedPile(canvas, grid, FitToArea(area, pileSize), view, 1);
          const Rect pile = DrawnPileBounds(grid, view, drawn);
          EXPECT_GE(pile.left, area.left);
          EXPECT_GE(pile.top, area.top);
          EXPECT_LE(pile.right, area.right);
          EXPECT_LE(pile.bottom, area.bottom);
        }
      }
    }
  }
}

// A canvas that keeps only pixels may be spared faces that cubes drawn later paint over: a thick
// face behind its neighbour, a thin one (flat tilts, turns near the limits, and every face with
// contrasting outlines) only behind the full 2 x 2 block of cubes in front of it, as every face
// is where the cubes' hidden corners lie close to their outlines (with contrasting outlines,
// none there, but for a face that a block of boxes in front holds all round). The pixel canvas,
// whose fill keeps within its outline, is spared every covered face of a plain paint, and with
// contrasting outlines the fill of every face with a box across it, at every view. The pixels
// themselves are compared in the pixel identity tests (tests/render/pixel_identity_test.cpp, and
// the Qt platform's for QPainter).
TEST(Paint, LeavesOutCoveredFacesWhereTheyCannotShow) {
  struct PixelsCanvas : RecordingCanvas {
    bool exactFills = false;
    std::size_t fills = 0;
    bool KeepsOnlyPixels() const override { return true; }
    bool FillsWithinOutlines() const override { return exactFills; }
    void FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                          FaceParts parts) override {
      fills += parts.fill ? 1 : 0;
      FillPolygonOutlined(fill, outline, corners);
    }
  };
  std::vector<Cell> block;
  for (int z = 0; z < 2; ++z)
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        block.push_back({x, y, z});
  std::vector<Cell> whole;
  for (int z = 0; z < 8; ++z)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        whole.push_back({x, y, z});
  struct Case {
    const char* name;
    ViewAngles view;
    const std::vector<Cell>& cells;
    std::size_t drawnFaces;
    bool sharp = false;
  };
  const Case cases[] = {
      {"thick faces behind each neighbour", {45, 45}, block, 24 - 12},
      {"thin top and left faces behind a full block only", {10, 10}, block, 24 - 4 - 2},
      {"thin top and right faces behind a full block only", {80, 10}, block, 24 - 4 - 2},
      {"hidden corners close to the outlines: every face thin", {80, 80}, block, 24 - 3},
      {"the whole grid, thin faces", {10, 10}, whole, 1536 - 7 * 64 - 2 * 7 * 7 * 7},
      {"contrasting outlines: every face thin", {45, 45}, block, 24 - 3, true},
      {"contrasting outlines, hidden corners close: all but the face the block holds all round",
       {80, 80},
       block,
       24 - 1,
       true},
  };
  const Rect window{0, 0, 800, 600};
  for (const Case& c : cases) {
    PixelsCanvas canvas;
    PaintPile(canvas, GridOf(c.cells), 10, 3, c.view, window, 1, c.sharp);
    EXPECT_EQ(canvas.polygons.size(), c.drawnFaces) << c.name;
  }
  struct FillCase {
    const char* name;
    ViewAngles view;
    const std::vector<Cell>& cells;
    std::size_t drawnFills;
  };
  const FillCase fillCases[] = {
      {"the block's outer faces", {45, 45}, block, 12},
      {"flat: the same", {10, 10}, block, 12},
      {"the grid's outer faces", {45, 45}, whole, 3 * 64},
      {"hidden corners close: the same", {80, 80}, block, 12},
      {"hidden corners close, the whole grid: the same", {80, 80}, whole, 3 * 64},
      {"turned to one side, the whole grid: the same", {10, 80}, whole, 3 * 64},
  };
  for (const FillCase& c : fillCases) {
    PixelsCanvas canvas;
    canvas.exactFills = true;
    PaintPile(canvas, GridOf(c.cells), 10, 3, c.view, window, 1, true);
    EXPECT_EQ(canvas.fills, c.drawnFills) << c.name;
  }
}

TEST(Paint, CentresTheIconOfAMinimisedWindow) {
  struct Case {
    Rect client;
    Size icon;
    Point expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {32, 32}, {-15, -15}},  // truncated toward zero, not down
      {{0, 0, 100, 80}, {32, 32}, {34, 24}},
      {{0, 0, 101, 81}, {32, 16}, {35, 33}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(c.icon);
    PaintIcon(canvas, c.client);
    EXPECT_EQ(canvas.icons, std::vector<Point>{c.expected});
    EXPECT_TRUE(canvas.polygons.empty());
  }
}

}  // namespace
}  // namespace kubrix
