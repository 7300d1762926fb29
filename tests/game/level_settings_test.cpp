/*
 * Checks the settings derived from a level with its course and stages, and those completed from a
 * free-mode choice. Tables pin exact values at the borders where a setting changes. Wide loops,
 * damaged values included, then check what play relies on: there is a count to ask, it has a
 * button, and the pile's cells can hold it.
 */
#include "game/level_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/pile.h"

namespace kubrix {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// The first four fields are the input to LevelSettings, the others the expected settings. The
// highest count is one below maxCount, which is an exclusive bound.
struct LevelRow {
  int level;
  int quantitySteps;
  int speedSteps;
  int mode;
  int lowest;   // minCount
  int highest;  // maxCount - 1
  int buttons;
  int problems;
  int pileSize;
  double threshold;
};

TEST(LevelSettings, FollowLevelCourseAndStages) {
  // In the quantity rows from level 31 the highest count is 29, plus 9 a stage, plus the level's
  // last digit: level 61 with 3 stages gives 29 + 27 + 1 = 57. The speed rows keep 11 to 29 and
  // lower the threshold instead: level 49 with 1 stage gives 0.6 - 0.09 - 0.081 = 0.429.
  const LevelRow rows[] = {
      {1, 0, 0, kCourseNone, 1, 4, 10, 5, 3, 1.5},
      {9, 0, 0, kCourseNone, 1, 9, 10, 5, 3, 0.9},
      {10, 0, 0, kCourseNone, 1, 10, 20, 5, 4, 0.75},
      {19, 0, 0, kCourseNone, 1, 19, 20, 5, 4, 0.75},
      {20, 0, 0, kCourseNone, 2, 20, 20, 5, 5, 0.6},
      {29, 0, 0, kCourseNone, 11, 29, 20, 5, 5, 0.6},
      {30, 0, 0, kCourseNone, 11, 29, 20, 10, 6, 0.6},
      {31, 0, 0, kCourseQuantity, 11, 30, 30, 7, 6, 0.6},
      {39, 0, 0, kCourseQuantity, 15, 38, 30, 7, 6, 0.6},
      {40, 0, 0, kCourseQuantity, 11, 29, 20, 10, 6, 0.6},
      {41, 1, 0, kCourseQuantity, 15, 39, 30, 7, 6, 0.6},
      {51, 2, 0, kCourseQuantity, 19, 48, 40, 7, 6, 0.6},
      {31, 0, 0, kCourseSpeed, 11, 29, 20, 7, 6, 0.591},
      {49, 0, 1, kCourseSpeed, 11, 29, 20, 7, 6, 0.429},
      {50, 0, 1, kCourseSpeed, 11, 29, 20, 10, 6, 0.51},
      // Higher stages of both courses.
      {60, 2, 0, kCourseQuantity, 19, 47, 30, 10, 7, 0.6},
      {61, 3, 0, kCourseQuantity, 23, 57, 40, 7, 7, 0.6},
      {91, 6, 0, kCourseQuantity, 45, 84, 40, 7, 8, 0.6},
      {99, 6, 0, kCourseQuantity, 53, 92, 40, 7, 8, 0.6},
      {91, 0, 6, kCourseSpeed, 11, 29, 20, 7, 8, 0.051},
      // Damaged records: a level below 1 plays as level 1, stages beyond 52 count as 52.
      {0, 0, 0, kCourseNone, 1, 4, 10, 5, 3, 1.5},
      {kMinInt, -3, 0, kCourseQuantity, 1, 4, 10, 5, 3, 1.5},
      {41, -5, 0, kCourseQuantity, 11, 30, 30, 7, 6, 0.6},
      {569, 1000, 0, kCourseQuantity, 467, 506, 40, 7, 8, 0.6},
      {kMaxInt, kMaxInt, 0, kCourseQuantity, 465, 504, 40, 7, 8, 0.6},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "level " << row.level << " mode " << row.mode << " steps "
                                    << row.quantitySteps << "/" << row.speedSteps);
    const GameSettings s = LevelSettings(row.level, row.quantitySteps, row.speedSteps, row.mode);
    EXPECT_EQ(s.minCount, row.lowest);
    EXPECT_EQ(s.maxCount - 1, row.highest);
    EXPECT_EQ(s.buttonCount, row.buttons);
    EXPECT_EQ(s.problemsPerSet, row.problems);
    EXPECT_EQ(s.pileSize, row.pileSize);
    // Compared with a tolerance, since decimal fractions such as 0.429 have no exact double and a
    // computed one may differ in its last bits.
    EXPECT_NEAR(s.levelUpThreshold, row.threshold, 1e-12);
    EXPECT_EQ(s.freeMode, kFreeModeOff);
  }
}

TEST(LevelSettings, ComplexPlacementFromLevel50) {
  // 49 and 50 are the two sides of the border; 1 and 200 show that the values hold well away from
  // it.
  for (int level : {1, 30, 49, 50, 51, 200}) {
    const GameSettings s = LevelSettings(level, 0, 0, kCourseNone);
    EXPECT_EQ(s.complexAbove, level < 50 ? 100 : 15) << level;
    EXPECT_EQ(s.complexTail, level < 50 ? 8 : 5) << level;
  }
}

TEST(LevelSettings, BelowThirtyTheCourseDoesNotMatter) {
  for (int level = 1; level < 30; ++level) {
    const GameSettings plain = LevelSettings(level, 0, 0, kCourseNone);
    for (int mode : {kCourseQuantity, kCourseSpeed}) {
      // The stages 7 and 5 are far from zero, so a course taking effect too early would show up as
      // a difference from the plain settings.
      const GameSettings s = LevelSettings(level, 7, 5, mode);
      EXPECT_EQ(s.minCount, plain.minCount) << level;
      EXPECT_EQ(s.maxCount, plain.maxCount) << level;
      EXPECT_EQ(s.levelUpThreshold, plain.levelUpThreshold) << level;
    }
  }
}

// Every count that can be asked has a button and fits the scanned cells, whatever a record holds.
void ExpectPlayable(const GameSettings& s) {
  // The extent cubed is the number of cells a pile of this size can use.
  const int extent = PileExtent(s.pileSize);
  EXPECT_GE(s.minCount, 1);
  EXPECT_GE(s.maxCount - s.minCount, 1);
  EXPECT_LE(s.maxCount - s.minCount, kMaxCountWidth);
  // The last button reads minCount + buttonCount - 1. At level 1 that is 10, above the highest
  // count 4, so spare buttons are allowed but an unanswerable count is not.
  EXPECT_LE(s.maxCount - 1, s.minCount + s.buttonCount - 1);
  EXPECT_LT(s.maxCount - 1, extent * extent * extent);
}

TEST(LevelSettings, EveryCountIsAnsweredAndFits) {
  const int levels[] = {1, 9, 10, 29, 30, 35, 49, 50, 99, 567, 569, 1000, kMaxInt, -1, kMinInt};
  // 52 and 53 lie on both sides of the stage limit; the extremes of int would overflow if they
  // were multiplied before being limited.
  const int steps[] = {0, 1, 5, 52, 53, 60, 1000, kMaxInt, -1, kMinInt};
  for (int level : levels) {
    for (int quantity : steps) {
      for (int mode : {kCourseNone, kCourseQuantity, kCourseSpeed, 0}) {
        SCOPED_TRACE(testing::Message() << level << " " << quantity << " " << mode);
        ExpectPlayable(LevelSettings(level, quantity, quantity, mode));
      }
    }
  }
  for (int level = 1; level < 700; ++level) {
    SCOPED_TRACE(level);
    // One stage for every ten levels outruns the table, which has 1 at level 41 where this gives
    // 4, and it passes the limit of 52 from level 530.
    ExpectPlayable(LevelSettings(level, level / 10, 0, kCourseQuantity));
  }
}

// The mode, highest count and button count are the dialog's choice; the remaining fields are what
// FreeModeSettings must fill in.
struct FreeRow {
  int freeMode;
  int maxCount;
  int buttons;
  int lowest;
  int pileSize;
  int complexAbove;
  int complexTail;
};

TEST(FreeModeSettings, CompleteTheDialogsChoice) {
  // The lowest count is maxCount - buttons + 1, but at least 1: 300 with 40 buttons gives 261, and
  // 5 with 40 gives 1. Plain rows place complexAbove 5 over maxCount, out of reach of any count
  // asked; complex rows use half and a quarter rounded down, as 75 gives 37 and 18.
  const FreeRow rows[] = {
      {kFreeModePlain, 10, 10, 1, 3, 15, 0},        {kFreeModePlain, 300, 40, 261, 8, 305, 0},
      {kFreeModePlain, 5, 40, 1, 3, 10, 0},         {kFreeModePlain, 14, 10, 5, 3, 19, 0},
      {kFreeModePlain, 15, 20, 1, 4, 20, 0},        {kFreeModePlain, 29, 20, 10, 4, 34, 0},
      {kFreeModePlain, 30, 10, 21, 5, 35, 0},       {kFreeModeComplex, 50, 20, 31, 5, 25, 12},
      {kFreeModeComplex, 75, 10, 66, 6, 37, 18},    {kFreeModeComplex, 150, 30, 121, 7, 75, 37},
      {kFreeModeComplex, 299, 40, 260, 7, 149, 74}, {kFreeModeComplex, 7, 10, 1, 3, 3, 1},
  };
  for (const FreeRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.freeMode << " " << row.maxCount << " " << row.buttons);
    GameSettings chosen;
    chosen.freeMode = row.freeMode;
    chosen.maxCount = row.maxCount;
    chosen.buttonCount = row.buttons;
    // An arbitrary value that must come back untouched, as free mode leaves the threshold alone.
    chosen.levelUpThreshold = 0.25;
    const GameSettings s = FreeModeSettings(chosen);
    EXPECT_EQ(s.minCount, row.lowest);
    EXPECT_EQ(s.pileSize, row.pileSize);
    EXPECT_EQ(s.complexAbove, row.complexAbove);
    EXPECT_EQ(s.complexTail, row.complexTail);
    EXPECT_EQ(s.problemsPerSet, 10);
    EXPECT_EQ(s.maxCount, row.maxCount);
    EXPECT_EQ(s.buttonCount, row.buttons);
    EXPECT_EQ(s.levelUpThreshold, 0.25);
  }
}

TEST(FreeModeSettings, EveryChoiceIsPlayable) {
  for (int freeMode : {kFreeModePlain, kFreeModeComplex}) {
    for (int maxCount = 5; maxCount <= 300; ++maxCount) {
      for (int buttons : {10, 20, 30, 40}) {
        GameSettings chosen;
        chosen.freeMode = freeMode;
        chosen.maxCount = maxCount;
        chosen.buttonCount = buttons;
        const GameSettings s = FreeModeSettings(chosen);
        const int extent = PileExtent(s.pileSize);
        // ASSERT ends the test at the first bad choice instead of reporting hundreds of the 2368
        // combinations.
        ASSERT_GE(s.maxCount - s.minCount, 1) << maxCount << " " << buttons;
        // The same rule as for levels, that the highest count maxCount - 1 is at most the last
        // button's number, with the 1 moved across.
        ASSERT_LE(s.maxCount, s.minCount + s.buttonCount) << maxCount << " " << buttons;
        ASSERT_LT(s.maxCount - 1, extent * extent * extent) << maxCount;
      }
    }
  }
}

}  // namespace
}  // namespace kubrix
