/*
 * Works out the end of a set from its facts and the player's record: the pace in seconds per box
 * decides the level step, and a copy of the record takes the new totals. The inputs stay
 * unchanged. The facts must count at least one box, since the pace divides by them.
 */
#include "app/set_outcome.h"

#include "app/course_dialog.h"
#include "game/answer.h"
#include "game/level_rule.h"

namespace kubrix {

SetOutcome FinishSet(const SetFacts& facts, const UserRecord& record) {
  SetOutcome out;
  out.problems = facts.problems;
  out.boxes = facts.boxes;
  out.misses = facts.misses;
  out.skips = facts.skips;
  out.seconds = SetSeconds(facts.startTicks, facts.endTicks);
  out.secondsPerBox = out.seconds / facts.boxes;
  const LevelStep step =
      LevelRule(record.level, facts.levelUpThreshold, out.secondsPerBox, facts.levelFixed);
  out.levelBefore = record.level;
  out.levelAfter = step.level;
  out.text = SetResultText(facts.problems, out.seconds, facts.boxes) + step.text;

  UserRecord& r = out.record;
  r = record;
  r.level = step.level;
  r.faviTheta = facts.view.theta;
  r.faviPhi = facts.view.phi;
  r.totalTime += out.seconds;
  r.totalBox = AddCount(r.totalBox, facts.boxes);
  r.bestPractice = BestPractice(r.bestPractice, out.secondsPerBox);
  r.game = AddCount(r.game, 1);
  // CountCourseStage runs only when the level step makes one due, because && skips it otherwise.
  out.courseChoiceDue =
      step.courseStepDue && CountCourseStage(r.quantitySteps, r.speedSteps, r.mode);
  return out;
}

}  // namespace kubrix
