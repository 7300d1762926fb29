/*
 * Checks how a set's seconds per box move the level. A table runs the rule on ordinary, free-mode
 * and damaged input and compares the new level, the message and the course flag together. A loop
 * over levels 1 to 199 then shows where a slow set cannot lower the level.
 */
#include "game/level_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kubrix {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

struct RuleCase {
  int level;
  double threshold;
  double secondsPerBox;
  bool freeMode;
  int newLevel;
  const char* text;
  // Expected true in the rows that climb from a multiple of ten at 30 or above, such as 30 to 32;
  // falling from 40 to 39 leaves it false.
  bool courseStepDue;
};

TEST(LevelRule, MovesTheLevelBySecondsPerBox) {
  const double inf = std::numeric_limits<double>::infinity();
  // The first row is 0.65 s under its threshold, six full tenths, so 5 becomes 11. From 27, five
  // tenths would give 32, but the climb stops at the checkpoint 30.
  const RuleCase cases[] = {
      {5, 1.5, 0.85, false, 11, "  レベルアップ ( 5 -> 11 )", false},
      {27, 0.6, 0.05, false, 30, "  レベルアップ ( 27 -> 30 )", false},
      {30, 0.6, 0.35, false, 32, "  レベルアップ ( 30 -> 32 )", true},
      {38, 0.6, 0.15, false, 40, "  レベルアップ ( 38 -> 40 )", false},
      {40, 0.6, 0.0, false, 46, "  レベルアップ ( 40 -> 46 )", true},
      {40, 0.6, 0.9, false, 39, "  レベルダウン ( 40 -> 39 )", false},
      {31, 0.6, 0.9, false, 31, "  現レベル維持 ( 31 )", false},
      {1, 1.5, 9.0, false, 1, "  現レベル維持 ( 1 )", false},
      {5, 1.5, 1.5 - 0.1, false, 5, "  現レベル維持 ( 5 )", false},
      {5, 1.5, 1.5 + 0.1, false, 5, "  現レベル維持 ( 5 )", false},
      // Free mode: threshold 0.0, the level stays 1 without a text.
      {1, 0.0, 0.05, true, 1, "", false},
      {1, 0.0, 3.0, true, 1, "", false},
      // Damaged records and thresholds: no overflow, no out-of-range conversion.
      {0, 1.5, 9.0, false, 1, "  現レベル維持 ( 1 )", false},
      {-40, 1.5, 0.0, false, 16, "  レベルアップ ( 1 -> 16 )", false},
      {35, 1.9e8, 0.0, false, 40, "  レベルアップ ( 35 -> 40 )", false},
      {35, inf, 0.0, false, 40, "  レベルアップ ( 35 -> 40 )", false},
      {35, std::nan(""), 0.0, false, 35, "  現レベル維持 ( 35 )", false},
      {2147483640, 100.0, 0.0, false, kMaxInt, "  レベルアップ ( 2147483640 -> 2147483647 )", true},
      {kMaxInt, 0.6, 0.0, false, kMaxInt, "  レベルアップ ( 2147483647 -> 2147483647 )", false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.threshold << " " << c.secondsPerBox);
    const LevelStep step = LevelRule(c.level, c.threshold, c.secondsPerBox, c.freeMode);
    EXPECT_EQ(step.level, c.newLevel);
    EXPECT_EQ(step.text, c.text);
    EXPECT_EQ(step.courseStepDue, c.courseStepDue);
  }
}

TEST(LevelRule, LevelsEndingInOneNeverGoDown) {
  for (int level = 1; level < 200; ++level) {
    const LevelStep step = LevelRule(level, 0.6, 5.0, false);
    // 5.0 is far slower than 0.6, so 12 falls to 11 while 11 stays.
    EXPECT_EQ(step.level, level % 10 == 1 ? level : level - 1) << level;
  }
}

}  // namespace
}  // namespace kubrix
