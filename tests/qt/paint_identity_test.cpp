// The window's paint leaves out what cannot change a pixel: cubes outside the painted area, and
// faces that a neighbour drawn later paints over, each kind of face where it is thick enough. The
// pixels must stay those of the paint that draws every face of every cube, for any pile, view,
// colour scheme, window and painted area.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <sstream>
#include <vector>

#include "game/level_settings.h"
#include "game/pile.h"
#include "platform/qt/painter_canvas.h"
#include "render/paint.h"

namespace kubrix {
namespace {

// Paints through a PainterCanvas but, like a canvas that keeps every call, asks for everything.
class EveryFaceCanvas : public Canvas {
 public:
  explicit EveryFaceCanvas(PainterCanvas& pixels) : pixels_(pixels) {}
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    pixels_.FillPolygon(fill, corners);
  }
  void DrawIcon(int x, int y) override { pixels_.DrawIcon(x, y); }
  Size IconSize() const override { return pixels_.IconSize(); }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    pixels_.DrawText(x, y, size, color, text);
  }

 private:
  PainterCanvas& pixels_;
};

struct PaintCase {
  PileGrid grid;
  int buttonCount;
  int pileSize;
  ViewAngles view;
  QSize window;
  QRect area;
  int colorScheme;
};

std::string Describe(const PaintCase& c) {
  std::ostringstream text;
  text << "view " << c.view.theta << "/" << c.view.phi << ", window " << c.window.width() << "x"
       << c.window.height() << ", area " << c.area.x() << "," << c.area.y() << " " << c.area.width()
       << "x" << c.area.height() << ", scheme " << c.colorScheme << ", buttons " << c.buttonCount
       << ", pile size " << c.pileSize;
  return text.str();
}

QImage Paint(const PaintCase& c, bool everyFace) {
  QImage image(c.window, QImage::Format_RGB32);
  image.fill(QColor(239, 239, 239));
  QPainter painter(&image);
  PainterCanvas pixels(painter, c.area);
  EveryFaceCanvas every(pixels);
  Canvas& canvas = everyFace ? static_cast<Canvas&>(every) : pixels;
  // The outer window is a little larger than its client area.
  const Rect outer{0, 0, c.window.width() + 16, c.window.height() + 39};
  PaintPile(canvas, c.grid, c.buttonCount, c.pileSize, c.view, outer, c.colorScheme);
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

class PaintCases {
 public:
  explicit PaintCases(unsigned seed) : generator_(seed) {
    for (int level : {1, 9, 15, 25, 35, 55, 75, 95, 300})
      settings_.push_back(LevelSettings(level, (level - 30) / 10, 0, kCourseQuantity));
    for (int maxCount : {30, 150, 300}) {
      GameSettings chosen;
      chosen.freeMode = kFreeModeComplex;
      chosen.maxCount = maxCount;
      chosen.buttonCount = 40;
      settings_.push_back(FreeModeSettings(chosen));
    }
  }

  PaintCase Make(const ViewAngles& view, int k) {
    const GameSettings& s = settings_[Below(settings_.size())];
    const Problem problem = MakeProblem(s, [&] { return static_cast<int>(Below(32768)); });
    PaintCase c{problem.grid, s.buttonCount, s.pileSize, view, windows[k % 5], {}, k % 8};
    ChooseArea(c, k);
    return c;
  }

  // A pile far denser than a problem's, cells filled at random, some nearly all, so that many
  // faces lie behind full blocks of cubes.
  PaintCase Dense(const ViewAngles& view, int k) {
    static const double fills[] = {0.6, 0.85, 0.97};
    std::bernoulli_distribution filled(fills[k % 3]);
    PaintCase c{{}, 40, 8, view, windows[k % 5], {}, k % 8};
    for (int& cell : c.grid)
      cell = filled(generator_) ? 1 : 0;
    ChooseArea(c, k);
    return c;
  }

  double Angle() { return std::uniform_real_distribution<double>(10.0, 80.0)(generator_); }

 private:
  static constexpr QSize windows[] = {
      {800, 600}, {1920, 1080}, {478, 357}, {1200, 900}, {300, 200}};

  void ChooseArea(PaintCase& c, int k) {
    c.area = QRect(QPoint(0, 0), c.window);
    // Every third paint covers part of the window only: a button's rectangle or any other.
    if (k % 3 == 1) {
      const int x = static_cast<int>(Below(static_cast<unsigned>(c.window.width())));
      const int y = static_cast<int>(Below(static_cast<unsigned>(c.window.height())));
      const QSize size = k % 2 == 0 ? QSize(75, 41)
                                    : QSize(1 + static_cast<int>(Below(c.window.width())),
                                            1 + static_cast<int>(Below(c.window.height())));
      c.area = QRect(QPoint(x, y), size).intersected(QRect(QPoint(0, 0), c.window));
    }
  }

  std::size_t Below(std::size_t n) { return generator_() % n; }
  std::mt19937 generator_;
  std::vector<GameSettings> settings_;
};

void ExpectSamePixels(const PaintCase& c) {
  const QImage expected = Paint(c, true);
  const QImage actual = Paint(c, false);
  if (actual != expected)
    ADD_FAILURE() << Describe(c) << ": " << DifferingPixels(actual, expected) << " pixels differ";
}

// Every view the view buttons can reach, the limits 10 and 80 included, each with a seeded
// pile; then views at any angle in between, as a record may hold them.
TEST(PaintIdentity, SamePixelsAsDrawingEveryFace) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  PaintCases cases(seed);
  int k = 0;
  for (int theta = 10; theta <= 80; theta += 5)
    for (int phi = 10; phi <= 80; phi += 5)
      ExpectSamePixels(cases.Make({double(theta), double(phi)}, k++));
  for (int n = 0; n < 100; ++n) {
    const ViewAngles view{cases.Angle(), cases.Angle()};
    ExpectSamePixels(cases.Make(view, k++));
  }
}

// A covered face is left out behind its neighbour only where it is thick enough: top faces from a
// tilt of 20 degrees, left faces from a turn of 20, right faces up to 70; a thinner one could
// show a pixel of outline, and is left out only behind a full block of cubes. Views on both sides
// of those bounds and near the view limits.
TEST(PaintIdentity, SamePixelsAboutWhereFacesAreLeftOut) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  PaintCases cases(seed);
  std::mt19937 generator(seed);
  const auto nearBounds = [&generator] {
    const double u = std::uniform_real_distribution<double>(0.0, 30.0)(generator);
    return u < 15.0 ? 10.0 + u : 55.0 + u;
  };
  for (int k = 0; k < 300; ++k) {
    const double any = std::uniform_real_distribution<double>(10.0, 80.0)(generator);
    const ViewAngles view = k % 3 == 0   ? ViewAngles{nearBounds(), nearBounds()}
                            : k % 3 == 1 ? ViewAngles{any, nearBounds()}
                                         : ViewAngles{nearBounds(), any};
    ExpectSamePixels(cases.Make(view, k));
  }
}

// Dense piles put most thin faces behind full blocks, where they are left out too: views across
// the whole range, most of them where some kind of face is thin, several seeds.
TEST(PaintIdentity, SamePixelsBehindFullBlocksOfCubes) {
  for (int round = 0; round < 4; ++round) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    PaintCases cases(seed);
    std::mt19937 generator(seed);
    const auto thin = [&generator] {
      const double u = std::uniform_real_distribution<double>(0.0, 20.0)(generator);
      return u < 10.0 ? 10.0 + u : 60.0 + u;
    };
    for (int k = 0; k < 100; ++k) {
      const ViewAngles view = k % 4 == 0   ? ViewAngles{cases.Angle(), cases.Angle()}
                              : k % 4 == 1 ? ViewAngles{thin(), thin()}
                              : k % 4 == 2 ? ViewAngles{cases.Angle(), thin()}
                                           : ViewAngles{thin(), cases.Angle()};
      ExpectSamePixels(cases.Dense(view, k));
    }
  }
}

}  // namespace
}  // namespace kubrix
