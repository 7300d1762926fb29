// The level rule: after a set, the seconds per box move the level up, keep it or move it down.
#pragma once

#include <string>

namespace kubrix {

struct LevelStep {
  int level = 1;
  std::string text;            // starts with two blanks, or is empty
  bool courseStepDue = false;  // a checkpoint was left upward
};

// Up by one level per full tenth of a second per box below threshold - 0.1, up to 30 below
// level 30 and up to the next checkpoint above; down by one above threshold + 0.1, except from
// levels ending in 1. freeMode: a kept level has no text. A level below 1 (a damaged record)
// counts as 1, and the level never passes the largest int.
LevelStep LevelRule(int level, double threshold, double secondsPerBox, bool freeMode);

}  // namespace kubrix
