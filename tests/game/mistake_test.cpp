#include "game/mistake.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubrix {
namespace {

PileGrid GridOf(const std::vector<std::array<int, 3>>& boxes) {
  PileGrid grid{};
  for (const auto& b : boxes)
    grid[static_cast<std::size_t>(CellIndex(b[0], b[1], b[2]))] = 1;
  return grid;
}

// A 2 x 2 floor with a tower of three at the corner: the tower's foot is hidden at 45°, 45°.
const std::vector<std::array<int, 3>> kTower = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                                {1, 1, 0}, {0, 0, 1}, {0, 0, 2}};
// A box on the floor, one on it and one beside that over the gap.
const std::vector<std::array<int, 3>> kOverhang = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
// Two layers of 3 x 3 and a box on top in the far corner, which hides the box under it.
const std::vector<std::array<int, 3>> kBlock = [] {
  std::vector<std::array<int, 3>> boxes;
  for (int z = 0; z < 2; ++z)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        boxes.push_back({x, y, z});
  boxes.push_back({0, 0, 2});
  return boxes;
}();

TEST(Mistake, WrongWaysOfCounting) {
  const ViewDirection middle = DirectionToViewer(45, 45);
  struct Case {
    const char* name;
    const std::vector<std::array<int, 3>>& pile;
    WrongCounts counts;
  };
  const Case cases[] = {
      {"tower", kTower, {4, 4, 5, 12}},
      {"overhang", kOverhang, {2, 1, 3, 4}},
      {"block", kBlock, {9, 9, 14, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WrongCounts counts = CountWrongWays(GridOf(c.pile), middle);
    EXPECT_EQ(counts.columns, c.counts.columns);
    EXPECT_EQ(counts.bottomLayer, c.counts.bottomLayer);
    EXPECT_EQ(counts.seenOnly, c.counts.seenOnly);
    EXPECT_EQ(counts.boundingBox, c.counts.boundingBox);
  }
  EXPECT_EQ(CountWrongWays(PileGrid{}, middle).boundingBox, 0);
}

TEST(Mistake, TheFirstMatchingWayIsNamed) {
  struct Case {
    const std::vector<std::array<int, 3>>& pile;
    int answered;
    Mistake named;
  };
  const Case cases[] = {
      // Columns and the bottom layer give 4: the columns come first.
      {kTower, 4, Mistake::Columns},
      {kTower, 5, Mistake::SeenOnly},
      {kTower, 12, Mistake::BoundingBox},
      {kTower, 6, Mistake::None},  // the right count
      {kTower, 7, Mistake::None},
      {kTower, 0, Mistake::None},
      {kOverhang, 2, Mistake::Columns},
      {kOverhang, 1, Mistake::BottomLayer},
      // Every box shows a face: counting what is seen is counting right.
      {kOverhang, 3, Mistake::None},
      {kOverhang, 4, Mistake::BoundingBox},
      {kBlock, 9, Mistake::Columns},
      {kBlock, 14, Mistake::SeenOnly},
      {kBlock, 27, Mistake::BoundingBox},
      {kBlock, 18, Mistake::None},
      {kBlock, 19, Mistake::None},
  };
  const ViewDirection middle = DirectionToViewer(45, 45);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answered " << c.answered);
    EXPECT_EQ(NameMistake(GridOf(c.pile), middle, c.answered), c.named);
  }
}

TEST(Mistake, CodesForFiles) {
  EXPECT_EQ(MistakeCode(Mistake::None), "");
  EXPECT_EQ(MistakeCode(Mistake::Columns), "columns");
  EXPECT_EQ(MistakeCode(Mistake::BottomLayer), "bottom_layer");
  EXPECT_EQ(MistakeCode(Mistake::SeenOnly), "seen_only");
  EXPECT_EQ(MistakeCode(Mistake::BoundingBox), "bounding_box");
}

}  // namespace
}  // namespace kubrix
