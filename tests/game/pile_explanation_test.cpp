/*
 * Checks the figures that ExplainPile gives for each column and each layer of a pile. Listed draws
 * go through MakeProblem to build small piles whose figures are written out by hand, among them an
 * overhang and a column with a gap. A second test takes random draws and compares the figures with
 * a plain count over the grid. In both, the total must equal the answer that MakeProblem gave.
 */
#include "game/pile_explanation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/level_settings.h"
#include "game/pile.h"

namespace kubrix {
namespace {

// The position lives in the closure, so each call moves on by one. Once the list runs out the
// draws are 0, which picks the first candidate.
RandomDraw Listed(std::vector<int> values) {
  return [values = std::move(values), next = std::size_t{0}]() mutable {
    return next < values.size() ? values[next++] : 0;
  };
}

struct ColumnCount {
  int x, y, boxes;
};

struct ExplainCase {
  const char* name;
  GameSettings settings;
  std::vector<int> draws;
  std::vector<ColumnCount> columns;  // every occupied column
  const char* layers;
};

// maxCount is exclusive, so the count is fixed whatever the first draw is. That draw is still
// taken: four boxes need five values. With count 4, complexAbove 0 and complexTail 3, the complex
// rule starts once two boxes stand, as 4 - 2 < 3.
GameSettings Settings(int count, int complexAbove, int complexTail) {
  GameSettings s;
  s.pileSize = 6;
  s.minCount = count;
  s.maxCount = count + 1;
  s.complexAbove = complexAbove;
  s.complexTail = complexTail;
  return s;
}

TEST(PileExplanation, ColumnsAndLayersOfDrawnPiles) {
  const ExplainCase cases[] = {
      // (0,0,0) (1,0,0) (0,1,0) (0,0,1): the corner rule.
      {"normal",
       Settings(4, 100, 0),
       {0, 0, 0, 1, 3},
       {{0, 0, 2}, {1, 0, 1}, {0, 1, 1}},
       "1段目 3 / 2段目 1"},
      // (0,0,0) (0,0,1), then (1,0,1) and (2,0,1) over empty floor.
      {"complex, overhanging",
       Settings(4, 0, 3),
       {0, 0, 2, 2, 4},
       {{0, 0, 2}, {1, 0, 1}, {2, 0, 1}},
       "1段目 1 / 2段目 3"},
      // (0,0,0) (1,0,0) (0,0,1) (0,0,2) (1,0,2): column (1, 0) has a gap at layer 2.
      {"complex, gap in a column",
       Settings(5, 0, 4),
       {0, 0, 0, 1, 6, 6},
       {{0, 0, 3}, {1, 0, 2}},
       "1段目 2 / 2段目 1 / 3段目 2"},
  };
  for (const ExplainCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Problem problem = MakeProblem(c.settings, Listed(c.draws));
    const PileExplanation explanation = ExplainPile(problem.grid);
    // Columns that a case does not list stay 0, so comparing the whole array also catches a figure
    // in a column that should be empty.
    std::array<int, 64> expected{};
    for (const ColumnCount& column : c.columns)
      expected[static_cast<std::size_t>(column.y * 8 + column.x)] = column.boxes;
    EXPECT_EQ(explanation.columns, expected);
    std::string layers;
    for (const std::string& text : LayerCountTexts(explanation))
      layers += (layers.empty() ? "" : " / ") + text;
    EXPECT_EQ(layers, c.layers);
    EXPECT_EQ(explanation.total, problem.answer);
  }
}

// Whatever the pile, the column figures and the layer figures each sum to the answer, and every
// column figure is the number of boxes standing in that column.
TEST(PileExplanation, FiguresSumToTheAnswerOfSeededPiles) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 generator(seed);
  const RandomDraw draw = [&] { return static_cast<int>(generator() % 32768); };
  GameSettings complex;
  complex.freeMode = kFreeModeComplex;
  complex.buttonCount = 40;
  complex.maxCount = 300;
  const GameSettings kinds[] = {LevelSettings(1, 0, 0, kCourseNone),
                                LevelSettings(55, 3, 0, kCourseQuantity),
                                FreeModeSettings(complex)};
  for (const GameSettings& settings : kinds) {
    for (int n = 0; n < 200; ++n) {
      const Problem problem = MakeProblem(settings, draw);
      const PileExplanation explanation = ExplainPile(problem.grid);
      int columnSum = 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          int standing = 0;
          for (int z = 0; z < 8; ++z)
            standing += problem.grid[static_cast<std::size_t>(CellIndex(x, y, z))];
          ASSERT_EQ(explanation.Column(x, y), standing) << x << "," << y;
          columnSum += standing;
        }
      }
      int layerSum = 0;
      // Adds only the first layerCount entries, so a layerCount that stops below the highest box
      // leaves the sum short of the answer.
      for (int z = 0; z < explanation.layerCount; ++z)
        layerSum += explanation.layers[static_cast<std::size_t>(z)];
      ASSERT_EQ(columnSum, problem.answer);
      ASSERT_EQ(layerSum, problem.answer);
      ASSERT_EQ(explanation.total, problem.answer);
    }
  }
}

}  // namespace
}  // namespace kubrix
