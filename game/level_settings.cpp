/*
 * Derives everything a problem needs from a level and its course stages, or from the free-mode
 * choice. Below level 30 tables and simple steps decide; from 30 on a base range of 11 to 29 is
 * widened and shifted stage by stage. maxCount is exclusive throughout, so maxCount - minCount is
 * how many different counts can be asked.
 */
#include "game/level_settings.h"

#include <algorithm>
#include <array>

namespace kubrix {
namespace {

// Indexed by level - 1.
constexpr std::array<int, 29> kUpperBound = {5,  6,  7,  8,  9,  10, 10, 10, 10, 11,
                                             12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 28, 29, 30};
// Indexed by level - 1 too, for levels 1 to 9.
constexpr std::array<double, 9> kThreshold = {1.5, 1.5, 1.5, 1.5, 1.5, 1.35, 1.2, 1.05, 0.9};

constexpr int kFirstCheckpoint = 30;

// One single widening step: the top grows, the bottom follows once the range is too wide.
void WidenOnce(GameSettings& s, bool always) {
  ++s.maxCount;
  // Up to 40 numbers only the top moves; beyond that both ends move and the width stays 40.
  if (always || s.maxCount - s.minCount > kMaxCountWidth)
    ++s.minCount;
}

// A width equal to a button count already takes the next size: 10 numbers get 20 buttons.
int ButtonsForWidth(int width) {
  if (width >= 30)
    return 40;
  if (width >= 20)
    return 30;
  if (width >= 10)
    return 20;
  return 10;
}

}  // namespace

GameSettings LevelSettings(int level, int quantitySteps, int speedSteps, int mode) {
  const int L = std::max(level, 1);
  GameSettings s;
  s.problemsPerSet = 5;
  if (L < kFirstCheckpoint) {
    // Level 20 gives minCount 2 and maxCount 21: counts 2 to 20, 19 numbers on 20 buttons.
    s.minCount = std::max(L - 18, 1);
    s.maxCount = kUpperBound[static_cast<std::size_t>(L - 1)];
    s.pileSize = L < 10 ? 3 : L < 20 ? 4 : 5;
    s.levelUpThreshold = L < 10 ? kThreshold[static_cast<std::size_t>(L - 1)] : L < 20 ? 0.75 : 0.6;
  } else {
    // Levels gained since the last checkpoint; the course in play turns them into difficulty
    // below.
    const int r = L % 10;
    s.problemsPerSet = r == 0 ? 10 : 7;
    s.pileSize = L < 60 ? 6 : L < 90 ? 7 : 8;
    s.levelUpThreshold = 0.6 - 0.09 * speedSteps;
    if (mode == kCourseSpeed)
      s.levelUpThreshold -= 0.009 * r;
    s.minCount = 11;
    s.maxCount = 30;
    const int stages = std::clamp(quantitySteps, 0, kMaxQuantityStages);
    for (int stage = 0; stage < stages; ++stage) {
      // One stage takes 11 and 30 to 11 and 35 by single steps, then to 15 and 39.
      for (int step = 0; step < 5; ++step)
        WidenOnce(s, false);
      s.maxCount += 4;
      s.minCount += 4;
    }
    if (mode == kCourseQuantity) {
      // The single levels walk through the next stage: steps 1 to 5 widen, 6 to 9 shift both ends.
      // At r = 9 the range equals that of one more full stage, so completing the stage causes no
      // jump.
      for (int step = 1; step <= r; ++step)
        WidenOnce(s, step > 5);
    }
  }
  s.buttonCount = ButtonsForWidth(s.maxCount - s.minCount);
  if (L < 50) {
    s.complexAbove = 100;
    s.complexTail = 8;
  } else {
    s.complexAbove = 15;
    s.complexTail = 5;
  }
  return s;
}

GameSettings FreeModeSettings(GameSettings chosen) {
  GameSettings& s = chosen;
  if (s.freeMode == kFreeModeComplex) {
    // maxCount 100 applies the complex rule to counts above 50, for their last 24 boxes.
    s.complexAbove = s.maxCount / 2;
    s.complexTail = s.maxCount / 4;
  } else {
    s.complexTail = 0;
    // Above every count that can be asked, so the complex rule never applies.
    s.complexAbove = s.maxCount + 5;
  }
  // Keeps the range within the buttons: maxCount 50 with 20 buttons asks 31 to 49.
  s.minCount = s.buttonCount < s.maxCount ? s.maxCount - s.buttonCount + 1 : 1;
  const int m = s.maxCount;
  s.pileSize = m >= 300 ? 8 : m >= 150 ? 7 : m >= 75 ? 6 : m >= 30 ? 5 : m >= 15 ? 4 : 3;
  s.problemsPerSet = 10;
  return s;
}

}  // namespace kubrix
