/*
 * Compares UnseenHoles and BoxesSeen with a slow ray cast written here, which treats a pile as a
 * plain list of solid blocks. One blocked-or-free test for a single ray carries the whole check: a
 * cell is seen if a ray from one of its sample points gets out, and a hole is an empty cell that
 * no reachable view sees. Hand-made piles hold both ways to known results, then drawn piles hold
 * them to each other. The last test uses the ray cast alone on finished complex free-mode piles.
 */
#include "game/pile_visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "game/level_settings.h"
#include "game/pile.h"

namespace kubrix {
namespace {

// The independent check: every ray is tested against every box as a solid block, with no grid
// walk and no shortcut; a ray that only grazes a block's surface passes.
bool RayBlockedBySomeBox(const std::vector<std::array<int, 3>>& boxes, const FacePoint& p,
                         const ViewDirection& d) {
  const double from[3] = {p.x, p.y, p.z};
  const double dir[3] = {d.x, d.y, d.z};
  for (const auto& box : boxes) {
    // enter and leave bound the stretch of the ray inside the block, in multiples of dir. Starting
    // enter at 0 leaves out blocks behind the point.
    double enter = 0.0;
    double leave = 1e300;
    for (int a = 0; a < 3; ++a) {
      // Where the ray meets the block's two planes on this axis; min and max below put them in
      // order for either sign of dir. The division needs a component other than 0 on every axis.
      const double t0 = (box[a] - from[a]) / dir[a];
      const double t1 = (box[a] + 1 - from[a]) / dir[a];
      enter = std::max(enter, std::min(t0, t1));
      leave = std::min(leave, std::max(t0, t1));
    }
    // The strict comparison keeps a box from blocking its own face. For a box at x = 0, a point at
    // x = 1 and a dir of 0.5 on x, t0 is -2 and t1 is 0, so leave is at most 0 and enter at least
    // 0.
    if (enter < leave)
      return true;
  }
  return false;
}

std::vector<std::array<int, 3>> Boxes(const PileGrid& grid) {
  std::vector<std::array<int, 3>> boxes;
  // The index is x + 8y + 64z, three bits an axis: 149 gives 5, 2 and 2.
  for (int i = 0; i < 512; ++i)
    if (grid[static_cast<std::size_t>(i)] == 1)
      boxes.push_back({i & 7, (i >> 3) & 7, i >> 6});
  return boxes;
}

bool SeenByRayCast(const std::vector<std::array<int, 3>>& boxes, int i, const ViewDirection& d) {
  for (const FacePoint& p : FaceSamplePoints(i & 7, (i >> 3) & 7, i >> 6))
    if (!RayBlockedBySomeBox(boxes, p, d))
      return true;
  return false;
}

std::vector<int> UnseenHolesByRayCast(const PileGrid& grid) {
  const auto boxes = Boxes(grid);
  std::vector<int> holes;
  // Holes are listed by ascending index, and the tests compare the lists element by element, so
  // UnseenHoles has to keep the same order.
  for (int i = 0; i < 512; ++i) {
    if (grid[static_cast<std::size_t>(i)] == 1)
      continue;
    bool seen = false;
    // The condition assigns seen and tests it, so the search ends at the first view that sees the
    // cell.
    for (const ViewDirection& view : ReachableViews())
      if ((seen = SeenByRayCast(boxes, i, view)))
        break;
    if (!seen)
      holes.push_back(i);
  }
  return holes;
}

PileGrid GridOf(const std::vector<std::array<int, 3>>& boxes) {
  PileGrid grid{};
  for (const auto& b : boxes)
    grid[static_cast<std::size_t>(CellIndex(b[0], b[1], b[2]))] = 1;
  return grid;
}

GameSettings ComplexFreeMode(int maxCount) {
  GameSettings chosen;
  chosen.freeMode = kFreeModeComplex;
  chosen.maxCount = maxCount;
  chosen.buttonCount = 40;
  return FreeModeSettings(chosen);
}

TEST(PileVisibility, HandMadePiles) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 3>> boxes;
    std::vector<int> holes;
  };
  // A 3 x 3 x 2 block with one cell left out.
  auto block = [](std::array<int, 3> without) {
    std::vector<std::array<int, 3>> boxes;
    for (int z = 0; z < 2; ++z)
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          if (std::array<int, 3>{x, y, z} != without)
            boxes.push_back({x, y, z});
    return boxes;
  };
  const Case cases[] = {
      {"empty grid", {}, {}},
      {"corner block, top corner missing", block({2, 2, 1}), {}},
      {"closed in on the floor", block({1, 1, 0}), {CellIndex(1, 1, 0)}},
      {"open toward +x", block({2, 1, 0}), {}},
      {"a box on a stilt: the cell under it is seen", {{0, 0, 1}}, {}},
      // Its three seen faces covered, the cell across the corner open: no line of sight passes
      // through a corner.
      {"only the corner open",
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}},
       {0}},
      {"two faces covered", {{1, 0, 0}, {0, 1, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PileGrid grid = GridOf(c.boxes);
    EXPECT_EQ(UnseenHoles(grid), c.holes);
    EXPECT_EQ(UnseenHolesByRayCast(grid), c.holes);
  }
}

TEST(PileVisibility, AgreesWithTheRayCastOnUnmendedComplexPiles) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 generator(seed);
  int withHoles = 0;
  for (int maxCount : {50, 150, 300}) {
    // The same rules without the mend: a level-play pile is never drawn again.
    GameSettings settings = ComplexFreeMode(maxCount);
    settings.freeMode = kFreeModeOff;
    for (int pile = 0; pile < 100; ++pile) {
      const Problem p =
          MakeProblem(settings, [&] { return static_cast<int>(generator() % 32768); });
      const std::vector<int> holes = UnseenHoles(p.grid);
      ASSERT_EQ(holes, UnseenHolesByRayCast(p.grid)) << "max " << maxCount << " pile " << pile;
      // Two empty lists agree without proving much, so the piles with a hole are counted; more
      // than 20 of the 300 must have one.
      withHoles += !holes.empty();
    }
  }
  // Without the mend about a third of these piles hold one.
  EXPECT_GT(withHoles, 20);
}

TEST(PileVisibility, BoxesSeenAgreesWithTheRayCast) {
  std::mt19937 generator(7);
  for (int pile = 0; pile < 40; ++pile) {
    const Problem p =
        MakeProblem(ComplexFreeMode(150), [&] { return static_cast<int>(generator() % 32768); });
    const auto boxes = Boxes(p.grid);
    for (const auto& [theta, phi] :
         {std::pair{45.0, 45.0}, {10.0, 80.0}, {80.0, 10.0}, {25.0, 60.0}}) {
      const ViewDirection view = DirectionToViewer(theta, phi);
      int seen = 0;
      for (int i = 0; i < 512; ++i)
        seen += p.grid[static_cast<std::size_t>(i)] == 1 && SeenByRayCast(boxes, i, view);
      ASSERT_EQ(BoxesSeen(p.grid, view), seen) << pile << " at " << theta << ", " << phi;
    }
  }
}

TEST(PileVisibility, ViewsFromOutsideTheRangeLookFromItsEdge) {
  for (const auto& [theta, phi, inTheta, inPhi] :
       {std::tuple{0.0, 90.0, 10.0, 80.0}, {-400.0, 1e9, 10.0, 80.0}, {NAN, NAN, 10.0, 10.0}}) {
    // The comparisons below are exact, so an angle outside 10 to 80 must give the very direction
    // of the nearer edge. NaN is taken as 10; a NaN left in the result would fail, as it equals
    // nothing.
    const ViewDirection d = DirectionToViewer(theta, phi);
    const ViewDirection in = DirectionToViewer(inTheta, inPhi);
    EXPECT_EQ(d.x, in.x);
    EXPECT_EQ(d.y, in.y);
    EXPECT_EQ(d.z, in.z);
  }
}

TEST(PileVisibility, ComplexFreeModePilesHaveNoUnseenHole) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 generator(seed);
  for (int maxCount : {50, 150, 300}) {
    const GameSettings settings = ComplexFreeMode(maxCount);
    for (int pile = 0; pile < 1000; ++pile) {
      const Problem p =
          MakeProblem(settings, [&] { return static_cast<int>(generator() % 32768); });
      // A pile that was drawn again must still hold exactly as many boxes as its answer says. The
      // holes are then judged by the ray cast, so an error in UnseenHoles cannot make this test
      // pass.
      int boxes = 0;
      for (int cell : p.grid)
        boxes += cell;
      ASSERT_EQ(boxes, p.answer);
      ASSERT_EQ(UnseenHolesByRayCast(p.grid), std::vector<int>{})
          << "max " << maxCount << " pile " << pile;
    }
  }
}

}  // namespace
}  // namespace kubrix
