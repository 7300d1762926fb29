// The end of a set as a pure function: everything the set changes and says, decided before the
// window shows any of it.
#pragma once

#include <string>

#include "records/user_record.h"
#include "render/view_angles.h"

namespace kubrix {

// What the window knows of a set when its last problem is answered right.
struct SetFacts {
  int problems = 0;    // problems per set
  int startTicks = 0;  // the set clock at the set's start and now, in milliseconds
  int endTicks = 0;
  int boxes = 0;                  // boxes of the piles answered right
  int misses = 0;                 // wrong answers during the set
  int skips = 0;                  // piles skipped during the set
  double levelUpThreshold = 0.0;  // seconds per box
  bool levelFixed = false;        // free mode without a record: the level stays
  ViewAngles view;                // the view at the end, remembered for the next start
};

struct SetOutcome {
  int problems = 0;
  int boxes = 0;
  int misses = 0;
  int skips = 0;
  double seconds = 0.0;
  double secondsPerBox = 0.0;
  int levelBefore = 0;
  int levelAfter = 0;
  // The result message: the result line, then the level step.
  std::string text;
  // A checkpoint was passed and the player now chooses the next course.
  bool courseChoiceDue = false;
  // The record after the set, course stages counted; the chosen course is not yet in it.
  UserRecord record;
};

SetOutcome FinishSet(const SetFacts& facts, const UserRecord& record);

}  // namespace kubrix
