// The end of a set without a window: what it says, the level step, the record after it and the
// course choice that follows.
#include "app/set_outcome.h"

#include <gtest/gtest.h>

#include "game/game_settings.h"

namespace kubrix {
namespace {

UserRecord Player(int level, int mode, int quantitySteps, int speedSteps) {
  UserRecord r;
  r.InitNew("taro", "pw", "2026/12/20 09:00:00");
  r.level = level;
  r.mode = mode;
  r.quantitySteps = quantitySteps;
  r.speedSteps = speedSteps;
  r.totalBox = 100;
  r.totalTime = 50.0;
  r.game = 3;
  return r;
}

TEST(FinishSet, ReportsTheSetAndStepsTheLevel) {
  struct Case {
    const char* name;
    SetFacts facts;
    UserRecord before;
    int levelAfter;
    const char* text;
    bool courseChoiceDue;
    int mode, quantitySteps, speedSteps;  // after the set
  };
  const Case cases[] = {
      {"level up",
       {5, 1000, 9500, 10, 2, 1, 1.5, false, {30.0, 60.0}},
       Player(5, kCourseNone, 0, 0),
       11,
       "5 問で 8.500 s (10)  [ 0.850 s/box ]\n  レベルアップ ( 5 -> 11 )",
       false,
       kCourseNone,
       0,
       0},
      {"checkpoint passed in the quantity course",
       {10, 0, 7000, 20, 0, 0, 0.6, false, {45.0, 45.0}},
       Player(30, kCourseQuantity, 2, 0),
       32,
       "10 問で 7.000 s (20)  [ 0.350 s/box ]\n  レベルアップ ( 30 -> 32 )",
       true,
       kCourseQuantity,
       3,
       0},
      {"the speed course runs out: quantity follows unasked",
       {10, 0, 7000, 20, 0, 0, 0.6, false, {45.0, 45.0}},
       Player(30, kCourseSpeed, 0, 6),
       32,
       "10 問で 7.000 s (20)  [ 0.350 s/box ]\n  レベルアップ ( 30 -> 32 )",
       false,
       kCourseQuantity,
       0,
       7},
      {"free mode keeps the level",
       {7, 2000, 5000, 30, 4, 3, 0.0, true, {10.0, 80.0}},
       Player(1, kCourseNone, 0, 0),
       1,
       "7 問で 3.000 s (30)  [ 0.100 s/box ]\n",
       false,
       kCourseNone,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SetOutcome out = FinishSet(c.facts, c.before);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.problems, c.facts.problems);
    EXPECT_EQ(out.boxes, c.facts.boxes);
    EXPECT_EQ(out.misses, c.facts.misses);
    EXPECT_EQ(out.skips, c.facts.skips);
    const double seconds = (c.facts.endTicks - c.facts.startTicks) / 1000.0;
    EXPECT_DOUBLE_EQ(out.seconds, seconds);
    EXPECT_DOUBLE_EQ(out.secondsPerBox, seconds / c.facts.boxes);
    EXPECT_EQ(out.levelBefore, c.before.level);
    EXPECT_EQ(out.levelAfter, c.levelAfter);
    EXPECT_EQ(out.courseChoiceDue, c.courseChoiceDue);

    UserRecord expected = c.before;
    expected.level = c.levelAfter;
    expected.mode = c.mode;
    expected.quantitySteps = c.quantitySteps;
    expected.speedSteps = c.speedSteps;
    expected.totalBox = c.before.totalBox + c.facts.boxes;
    expected.totalTime = c.before.totalTime + seconds;
    expected.bestPractice = seconds / c.facts.boxes;  // the first set replaces "none yet"
    expected.game = c.before.game + 1;
    expected.faviTheta = c.facts.view.theta;
    expected.faviPhi = c.facts.view.phi;
    EXPECT_EQ(out.record, expected);
  }
}

}  // namespace
}  // namespace kubrix
