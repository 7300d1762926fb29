// MakeProblem keeps its candidates up to date box by box; it must build the very piles of the
// plain algorithm that rescans the extent for every box, for every sequence of draws, except the
// complex free-mode piles that hold a hole no view shows, which it draws again.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/level_settings.h"
#include "game/pile.h"
#include "game/pile_visibility.h"

namespace kubrix {
namespace {

// The plain algorithm: the candidate list rebuilt from a full scan of the extent for each box.
Problem RescanningMakeProblem(const GameSettings& settings, const RandomDraw& draw) {
  Problem problem;
  problem.answer = settings.minCount + draw() % (settings.maxCount - settings.minCount);
  PileGrid& grid = problem.grid;
  const int e = PileExtent(settings.pileSize);
  std::vector<CellPosition> candidates;
  for (int placed = 0; placed < problem.answer; ++placed) {
    candidates.clear();
    const bool complex =
        problem.answer > settings.complexAbove && problem.answer - placed < settings.complexTail;
    for (int z = 0; z < e; ++z) {
      for (int y = 0; y < e; ++y) {
        for (int x = 0; x < e; ++x) {
          const int i = CellIndex(x, y, z);
          if (complex) {
            if (grid[i] != 1)
              continue;
            if (x != 7 && grid[i + 1] != 1)
              candidates.push_back({x + 1, y, z});
            if (y != 7 && grid[i + 8] != 1)
              candidates.push_back({x, y + 1, z});
            if (z != 7 && grid[i + 64] != 1)
              candidates.push_back({x, y, z + 1});
          } else if (grid[i] != 1 && (x == 0 || grid[i - 1] == 1) && (y == 0 || grid[i - 8] == 1) &&
                     (z == 0 || grid[i - 64] == 1)) {
            candidates.push_back({x, y, z});
          }
        }
      }
    }
    const CellPosition& cell = candidates[static_cast<std::size_t>(draw()) % candidates.size()];
    grid[CellIndex(cell.x, cell.y, cell.z)] = 1;
  }
  return problem;
}

std::vector<GameSettings> EverySettingsBand() {
  std::vector<GameSettings> bands;
  for (int level = 1; level <= 569; level += level < 100 ? 1 : 7) {
    const int stages = std::min((level - 30) / 10, kMaxQuantityStages);
    bands.push_back(LevelSettings(level, 0, 0, kCourseNone));
    bands.push_back(LevelSettings(level, stages, 0, kCourseQuantity));
    bands.push_back(LevelSettings(level, 0, stages, kCourseSpeed));
  }
  for (int freeMode : {kFreeModePlain, kFreeModeComplex}) {
    for (int maxCount : {5, 7, 8, 14, 15, 29, 30, 74, 75, 149, 150, 299, 300}) {
      for (int buttonCount : {10, 20, 30, 40}) {
        GameSettings chosen;
        chosen.freeMode = freeMode;
        chosen.maxCount = maxCount;
        chosen.buttonCount = buttonCount;
        bands.push_back(FreeModeSettings(chosen));
      }
    }
  }
  return bands;
}

TEST(PileReference, SameDrawsGiveTheSamePileAsTheRescanningAlgorithm) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 generator(seed);
  const std::vector<GameSettings> bands = EverySettingsBand();
  constexpr int kPiles = 100'000;
  std::vector<int> draws;
  int mendedPiles = 0;
  for (int pile = 0; pile < kPiles; ++pile) {
    const GameSettings& settings = bands[static_cast<std::size_t>(pile) % bands.size()];
    draws.clear();
    std::size_t taken = 0;
    const Problem expected = RescanningMakeProblem(settings, [&] {
      draws.push_back(static_cast<int>(generator() % 32768));
      return draws.back();
    });
    // A complex free-mode pile with a hole that no view shows is drawn again with more draws.
    const bool mended =
        settings.freeMode == kFreeModeComplex && !UnseenHoles(expected.grid).empty();
    const Problem actual = MakeProblem(settings, [&] {
      if (mended && taken == draws.size())
        draws.push_back(static_cast<int>(generator() % 32768));
      return draws.at(taken++);
    });
    ASSERT_EQ(actual.answer, expected.answer) << "pile " << pile;
    if (mended) {
      ASSERT_TRUE(UnseenHoles(actual.grid).empty()) << "pile " << pile;
      ++mendedPiles;
      continue;
    }
    ASSERT_EQ(taken, draws.size()) << "pile " << pile;
    ASSERT_EQ(actual.grid, expected.grid) << "pile " << pile;
  }
  // The mend is rare across the bands: most piles stay as they were.
  EXPECT_LT(mendedPiles, kPiles / 20);
}

}  // namespace
}  // namespace kubrix
