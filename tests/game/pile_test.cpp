#include "game/pile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "game/level_settings.h"

namespace kubrix {
namespace {

using Cells = std::vector<std::array<int, 3>>;

// The candidates of a pile whose boxes were placed in this order, as the given rule lists them.
Cells CandidatesAfter(const Cells& boxes, int pileSize, bool complex) {
  PileCandidates candidates(PileExtent(pileSize));
  for (const auto& b : boxes)
    candidates.Place({b[0], b[1], b[2]});
  Cells cells;
  for (int k = 0; k < candidates.Count(complex); ++k) {
    const CellPosition p = candidates.At(complex, k);
    cells.push_back({p.x, p.y, p.z});
  }
  return cells;
}

Cells BoxesOf(const PileGrid& grid) {
  Cells cells;
  for (int z = 0; z < 8; ++z)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (grid[CellIndex(x, y, z)] == 1)
          cells.push_back({x, y, z});
  return cells;
}

// Draws taken in order from a list, then zeros; counts every draw.
struct ListedDraws {
  std::vector<int> values;
  std::size_t taken = 0;
  int operator()() {
    const int value = taken < values.size() ? values[taken] : 0;
    ++taken;
    return value;
  }
};

struct CandidateCase {
  const char* name;
  Cells boxes;
  int pileSize;
  bool complex;
  Cells expected;
};

TEST(Pile, CandidatesInScanAndNeighbourOrder) {
  const CandidateCase cases[] = {
      {"empty grid", {}, 6, false, {{0, 0, 0}}},
      {"two boxes, corner rule",
       {{0, 0, 0}, {1, 0, 0}},
       6,
       false,
       {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"two boxes, neighbours +x +y +z",
       {{0, 0, 0}, {1, 0, 0}},
       6,
       true,
       {{0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {1, 1, 0}, {1, 0, 1}}},
      {"a cell beside two boxes stands twice",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       6,
       true,
       {{0, 0, 1}, {2, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 0}, {0, 2, 0}, {0, 1, 1}}},
      {"a neighbour one cell beyond the extent",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
       3,
       true,
       {{0, 1, 0},
        {0, 0, 1},
        {1, 1, 0},
        {1, 0, 1},
        {2, 1, 0},
        {2, 0, 1},
        {3, 1, 0},
        {3, 0, 1},
        {5, 0, 0},
        {4, 1, 0},
        {4, 0, 1}}},
      {"no neighbour beyond the grid", {{7, 7, 7}}, 6, true, {}},
      {"the corner rule needs support on every axis",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}},
       6,
       false,
       {{2, 0, 0}, {0, 2, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 2}}},
  };
  for (const CandidateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CandidatesAfter(c.boxes, c.pileSize, c.complex), c.expected);
  }
}

TEST(Pile, ComplexRuleOnlyForLargePilesNearTheirEnd) {
  const GameSettings s = LevelSettings(50, 0, 0, kCourseSpeed);  // above 15, tail 5
  const struct {
    int count;
    int remaining;
    bool complex;
  } cases[] = {{16, 4, true}, {16, 5, false}, {15, 1, false}, {29, 1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ComplexRuleApplies(s, c.count, c.remaining), c.complex)
        << c.count << " " << c.remaining;
}

// Level 50 (counts 11..29): with every box drawn at index 0 the corner rule fills row y = 0 and
// then row y = 1; from level 50 the last 4 boxes of a pile of 16 follow the complex rule and
// climb onto row y = 0 instead.
TEST(Pile, FromLevel50TheLastFourBoxesAreComplex) {
  const struct {
    int level;
    int countDraw;
    Cells top;  // the boxes beyond the first 12
  } cases[] = {
      {50, 5, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}}},
      {49, 5, {{4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}},
      {50, 4, {{4, 1, 0}, {5, 1, 0}, {6, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ListedDraws draws{{c.countDraw}};
    const Problem p = MakeProblem(LevelSettings(c.level, 0, 0, kCourseSpeed), std::ref(draws));
    Cells expected;
    for (int x = 0; x < 8; ++x)
      expected.push_back({x, 0, 0});
    for (int x = 0; x < 4; ++x)
      expected.push_back({x, 1, 0});
    for (const auto& cell : c.top)
      expected.push_back(cell);
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
      return std::tie(a[2], a[1], a[0]) < std::tie(b[2], b[1], b[0]);
    });
    EXPECT_EQ(p.answer, static_cast<int>(expected.size()));
    EXPECT_EQ(BoxesOf(p.grid), expected);
  }
}

TEST(Pile, CountFromTheFirstDrawAndBoxesFromTheRest) {
  GameSettings s = LevelSettings(1, 0, 0, kCourseNone);  // counts 1..4, extent 5
  // 32767 mod 4 = 3: four boxes; then the candidates 0 of 1, 2 of 3, 7 mod 3 = 1, 5 mod 4 = 1.
  ListedDraws draws{{32767, 0, 2, 7, 5}};
  const Problem p = MakeProblem(s, std::ref(draws));
  EXPECT_EQ(p.answer, 4);
  EXPECT_EQ(draws.taken, 5u);
  EXPECT_EQ(BoxesOf(p.grid), (Cells{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1}}));
}

// The corner property of normal placement, the first box at the origin, exactly answer boxes
// and exactly 1 + answer draws, over seeded piles of every level band and of free mode.
TEST(Pile, SeededPilesKeepToTheCorner) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 generator(seed);
  std::vector<GameSettings> settings;
  for (int level = 1; level < 50; ++level)
    settings.push_back(LevelSettings(level, level / 10, 0, kCourseQuantity));
  for (int maxCount : {5, 14, 29, 74, 149, 300}) {
    GameSettings chosen;
    chosen.freeMode = kFreeModePlain;
    chosen.maxCount = maxCount;
    chosen.buttonCount = 40;
    settings.push_back(FreeModeSettings(chosen));
  }
  for (const GameSettings& s : settings) {
    for (int round = 0; round < 20; ++round) {
      int taken = 0;
      const Problem p = MakeProblem(s, [&] {
        ++taken;
        return static_cast<int>(generator() % 32768);
      });
      ASSERT_GE(p.answer, s.minCount);
      ASSERT_LT(p.answer, s.maxCount);
      ASSERT_EQ(taken, 1 + p.answer);
      ASSERT_EQ(p.grid[0], 1);
      const Cells boxes = BoxesOf(p.grid);
      ASSERT_EQ(static_cast<int>(boxes.size()), p.answer);
      for (const auto& b : boxes) {
        ASSERT_TRUE(b[0] == 0 || p.grid[CellIndex(b[0] - 1, b[1], b[2])] == 1);
        ASSERT_TRUE(b[1] == 0 || p.grid[CellIndex(b[0], b[1] - 1, b[2])] == 1);
        ASSERT_TRUE(b[2] == 0 || p.grid[CellIndex(b[0], b[1], b[2] - 1)] == 1);
      }
    }
  }
}

// The largest piles of both rules fill the grid as far as the settings allow.
TEST(Pile, LargestPilesAreBuilt) {
  GameSettings complex;
  complex.freeMode = kFreeModeComplex;
  complex.maxCount = 300;
  complex.buttonCount = 40;
  const struct {
    GameSettings settings;
    int countDraw;
    int answer;
  } cases[] = {
      {FreeModeSettings(complex), 38, 299},
      {LevelSettings(569, kMaxQuantityStages, 0, kCourseQuantity), 39, 506},
  };
  std::mt19937 generator(7);
  for (const auto& c : cases) {
    bool first = true;
    const Problem p = MakeProblem(c.settings, [&] {
      const int value = first ? c.countDraw : static_cast<int>(generator() % 32768);
      first = false;
      return value;
    });
    EXPECT_EQ(p.answer, c.answer);
    EXPECT_EQ(static_cast<int>(BoxesOf(p.grid).size()), c.answer);
  }
}

}  // namespace
}  // namespace kubrix
