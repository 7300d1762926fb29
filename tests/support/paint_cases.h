// Paints for the tests that leaving faces out changes no pixel: real problems of every level and
// of the largest free mode, and piles far denser than a problem's, in windows of several sizes,
// over the whole window or part of it (a button's rectangle or any other), every colour scheme.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/grid.h"
#include "game/level_settings.h"
#include "game/pile.h"
#include "render/view_angles.h"

namespace kubrix {

struct PaintCase {
  PileGrid grid;
  int buttonCount;
  int pileSize;
  ViewAngles view;
  Size window;
  Rect area;  // right and bottom exclusive
  int colorScheme;
};

inline std::string Describe(const PaintCase& c) {
  std::ostringstream text;
  text << "view " << c.view.theta << "/" << c.view.phi << ", window " << c.window.cx << "x"
       << c.window.cy << ", area " << c.area.left << "," << c.area.top << " "
       << c.area.right - c.area.left << "x" << c.area.bottom - c.area.top << ", scheme "
       << c.colorScheme << ", buttons " << c.buttonCount << ", pile size " << c.pileSize;
  return text.str();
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
    PaintCase c{problem.grid, s.buttonCount, s.pileSize, view, kWindows[k % 5], {}, k % 8};
    ChooseArea(c, k);
    return c;
  }

  // A pile far denser than a problem's, cells filled at random, some nearly all, so that many
  // faces lie behind full blocks of cubes.
  PaintCase Dense(const ViewAngles& view, int k) {
    static const double fills[] = {0.6, 0.85, 0.97};
    std::bernoulli_distribution filled(fills[k % 3]);
    PaintCase c{{}, 40, 8, view, kWindows[k % 5], {}, k % 8};
    for (int& cell : c.grid)
      cell = filled(generator_) ? 1 : 0;
    ChooseArea(c, k);
    return c;
  }

  double Angle() { return std::uniform_real_distribution<double>(10.0, 80.0)(generator_); }

 private:
  static constexpr Size kWindows[] = {
      {800, 600}, {1920, 1080}, {478, 357}, {1200, 900}, {300, 200}};

  void ChooseArea(PaintCase& c, int k) {
    c.area = {0, 0, c.window.cx, c.window.cy};
    // Every third paint covers part of the window only: a button's rectangle or any other.
    if (k % 3 == 1) {
      const int x = static_cast<int>(Below(static_cast<std::size_t>(c.window.cx)));
      const int y = static_cast<int>(Below(static_cast<std::size_t>(c.window.cy)));
      const int w =
          k % 2 == 0 ? 75 : 1 + static_cast<int>(Below(static_cast<std::size_t>(c.window.cx)));
      const int h =
          k % 2 == 0 ? 41 : 1 + static_cast<int>(Below(static_cast<std::size_t>(c.window.cy)));
      c.area = {x, y, std::min(c.window.cx, x + w), std::min(c.window.cy, y + h)};
    }
  }

  std::size_t Below(std::size_t n) { return generator_() % n; }
  std::mt19937 generator_;
  std::vector<GameSettings> settings_;
};

// Every view the view buttons reach, the limits 10 and 80 included, each with a seeded pile;
// then views at any angle in between, as a record may hold them.
inline std::vector<PaintCase> CasesOverTheViews(unsigned seed) {
  PaintCases cases(seed);
  std::vector<PaintCase> all;
  int k = 0;
  for (int theta = 10; theta <= 80; theta += 5)
    for (int phi = 10; phi <= 80; phi += 5)
      all.push_back(cases.Make({double(theta), double(phi)}, k++));
  for (int n = 0; n < 100; ++n) {
    const ViewAngles view{cases.Angle(), cases.Angle()};
    all.push_back(cases.Make(view, k++));
  }
  return all;
}

// A covered face is left out behind its neighbour only where it is thick enough: top faces from
// a tilt of 20 degrees, left faces from a turn of 20, right faces up to 70; a thinner one could
// show a pixel of outline, and is left out only behind a full block of cubes. Views on both
// sides of those bounds and near the view limits.
inline std::vector<PaintCase> CasesAboutWhereFacesAreLeftOut(unsigned seed) {
  PaintCases cases(seed);
  std::mt19937 generator(seed);
  const auto nearBounds = [&generator] {
    const double u = std::uniform_real_distribution<double>(0.0, 30.0)(generator);
    return u < 15.0 ? 10.0 + u : 55.0 + u;
  };
  std::vector<PaintCase> all;
  for (int k = 0; k < 300; ++k) {
    const double any = std::uniform_real_distribution<double>(10.0, 80.0)(generator);
    const ViewAngles view = k % 3 == 0   ? ViewAngles{nearBounds(), nearBounds()}
                            : k % 3 == 1 ? ViewAngles{any, nearBounds()}
                                         : ViewAngles{nearBounds(), any};
    all.push_back(cases.Make(view, k));
  }
  return all;
}

// Dense piles put most thin faces behind full blocks, where they are left out too: views across
// the whole range, most of them where some kind of face is thin.
inline std::vector<PaintCase> CasesBehindFullBlocks(unsigned seed) {
  PaintCases cases(seed);
  std::mt19937 generator(seed);
  const auto thin = [&generator] {
    const double u = std::uniform_real_distribution<double>(0.0, 20.0)(generator);
    return u < 10.0 ? 10.0 + u : 60.0 + u;
  };
  std::vector<PaintCase> all;
  for (int k = 0; k < 100; ++k) {
    const ViewAngles view = k % 4 == 0   ? ViewAngles{cases.Angle(), cases.Angle()}
                            : k % 4 == 1 ? ViewAngles{thin(), thin()}
                            : k % 4 == 2 ? ViewAngles{cases.Angle(), thin()}
                                         : ViewAngles{thin(), cases.Angle()};
    all.push_back(cases.Dense(view, k));
  }
  return all;
}

// Runs check(case, k) over the cases that make gives for a new seed each round, the seed in the
// trace of a failure so that the run can be made again.
template <typename Make, typename Check>
void ForCasesOfNewSeeds(Make make, Check check, int rounds = 1) {
  for (int round = 0; round < rounds; ++round) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    int k = 0;
    for (const PaintCase& c : make(seed))
      check(c, k++);
  }
}

}  // namespace kubrix
