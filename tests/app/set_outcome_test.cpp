// The end of a set without a window: what it says, the level step, the record after it and the
// course choice that follows.
#include "app/set_outcome.h"

#include <gtest/gtest.h>

#include "game/game_settings.h"

namespace kubrix {
namespace {

// Runs FinishSet on the facts of a finished set and the player's record before it, then checks the
// message, the figures and the record that come back. Each case starts from a record built by
// Player and lists the outcome in full. Whatever a case does not list must come back unchanged,
// which the last comparison checks on the whole record.
UserRecord Player(int level, int mode, int quantitySteps, int speedSteps) {
  UserRecord r;
  r.InitNew("taro", "pw", "2026/12/20 09:00:00");
  r.level = level;
  r.mode = mode;
  r.quantitySteps = quantitySteps;
  r.speedSteps = speedSteps;
  // Totals other than zero tell adding from overwriting: 10 boxes more must give 110, not 10.
  r.totalBox = 100;
  r.totalTime = 50.0;
  r.game = 3;
  return r;
}

TEST(FinishSet, ReportsTheSetAndStepsTheLevel) {
  // The record before every set: 100 boxes in 50 s over 3 games, no best speed yet.
  struct After {
    int level, mode, quantitySteps, speedSteps;
    int totalBox;
    double totalTime, bestPractice;
    int game;
    double faviTheta, faviPhi;
  };
  struct Case {
    const char* name;
    SetFacts facts;
    UserRecord before;
    const char* text;
    double seconds, secondsPerBox;
    bool courseChoiceDue;
    After after;
  };
  // In the first case 9500 - 1000 ms is 8.5 s, and over 10 boxes that is 0.850 s/box; the totals
  // become 110 boxes, 58.5 s and 4 games. In the speed course the step from 6 to 7 uses it up, so
  // the mode turns to quantity and no choice is due. Free mode adds to the totals as well, but its
  // text has no level line.
  const Case cases[] = {
      {"level up",
       {5, 1000, 9500, 10, 2, 1, 1.5, false, {30.0, 60.0}},
       Player(5, kCourseNone, 0, 0),
       "5 問で 8.500 s (10)  [ 0.850 s/box ]\n  レベルアップ ( 5 -> 11 )",
       8.5,
       0.85,
       false,
       {11, kCourseNone, 0, 0, 110, 58.5, 0.85, 4, 30.0, 60.0}},
      {"checkpoint passed in the quantity course",
       {10, 0, 7000, 20, 0, 0, 0.6, false, {45.0, 45.0}},
       Player(30, kCourseQuantity, 2, 0),
       "10 問で 7.000 s (20)  [ 0.350 s/box ]\n  レベルアップ ( 30 -> 32 )",
       7.0,
       0.35,
       true,
       {32, kCourseQuantity, 3, 0, 120, 57.0, 0.35, 4, 45.0, 45.0}},
      {"the speed course runs out: quantity follows unasked",
       {10, 0, 7000, 20, 0, 0, 0.6, false, {45.0, 45.0}},
       Player(30, kCourseSpeed, 0, 6),
       "10 問で 7.000 s (20)  [ 0.350 s/box ]\n  レベルアップ ( 30 -> 32 )",
       7.0,
       0.35,
       false,
       {32, kCourseQuantity, 0, 7, 120, 57.0, 0.35, 4, 45.0, 45.0}},
      {"free mode keeps the level",
       {7, 2000, 5000, 30, 4, 3, 0.0, true, {10.0, 80.0}},
       Player(1, kCourseNone, 0, 0),
       "7 問で 3.000 s (30)  [ 0.100 s/box ]\n",
       3.0,
       0.1,
       false,
       {1, kCourseNone, 0, 0, 130, 53.0, 0.1, 4, 10.0, 80.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SetOutcome out = FinishSet(c.facts, c.before);
    EXPECT_EQ(out.text, c.text);
    // The set's own counts go through as the window gave them.
    EXPECT_EQ(out.problems, c.facts.problems);
    EXPECT_EQ(out.boxes, c.facts.boxes);
    EXPECT_EQ(out.misses, c.facts.misses);
    EXPECT_EQ(out.skips, c.facts.skips);
    EXPECT_DOUBLE_EQ(out.seconds, c.seconds);
    EXPECT_DOUBLE_EQ(out.secondsPerBox, c.secondsPerBox);
    EXPECT_EQ(out.levelBefore, c.before.level);
    EXPECT_EQ(out.levelAfter, c.after.level);
    EXPECT_EQ(out.courseChoiceDue, c.courseChoiceDue);

    const UserRecord& r = out.record;
    EXPECT_EQ(r.level, c.after.level);
    EXPECT_EQ(r.mode, c.after.mode);
    EXPECT_EQ(r.quantitySteps, c.after.quantitySteps);
    EXPECT_EQ(r.speedSteps, c.after.speedSteps);
    EXPECT_EQ(r.totalBox, c.after.totalBox);
    EXPECT_DOUBLE_EQ(r.totalTime, c.after.totalTime);
    EXPECT_DOUBLE_EQ(r.bestPractice, c.after.bestPractice);  // the first set replaces "none yet"
    EXPECT_EQ(r.game, c.after.game);
    EXPECT_EQ(r.faviTheta, c.after.faviTheta);
    EXPECT_EQ(r.faviPhi, c.after.faviPhi);
    // Nothing else of the record moves.
    UserRecord unmoved = r;
    // Puts back the ten fields a set may change, so that the comparison of whole records catches a
    // change in any other. A field added to After has to be put back here too, or this check fails
    // as soon as a set changes it.
    unmoved.level = c.before.level;
    unmoved.mode = c.before.mode;
    unmoved.quantitySteps = c.before.quantitySteps;
    unmoved.speedSteps = c.before.speedSteps;
    unmoved.totalBox = c.before.totalBox;
    unmoved.totalTime = c.before.totalTime;
    unmoved.bestPractice = c.before.bestPractice;
    unmoved.game = c.before.game;
    unmoved.faviTheta = c.before.faviTheta;
    unmoved.faviPhi = c.before.faviPhi;
    EXPECT_EQ(unmoved, c.before);
  }
}

}  // namespace
}  // namespace kubrix
